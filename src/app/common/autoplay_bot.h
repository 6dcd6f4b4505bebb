// The autoplay bot: plays a match through taps only, reading the field the way a player reads the
// screen. It taps towards the nearest enemy within a dash and a strike of the fighter, first
// towards one that is winding up a blow, after a short human reaction time; it never taps into
// empty air, so it rarely misses. It casts skills too (see bot_skills.h).
#pragma once

#include <vector>

#include "app/bot_skills.h"
#include "app/common/game_module.h"

namespace engine {
class GameObject;
}

namespace game {

class AutoplayBot : public Bot {
public:
    // Frames an enemy must have been in reach before the bot reacts (6 frames: 0.1 s).
    static constexpr int kReactionFrames = 6;
    void think(engine::Engine& engine) override;

private:
    static constexpr int kMenuLookFrames = 30;
    int menuFrames_ = 0;
    int seenFor_ = 0;
    int lastSide_ = 0;
    BotSkills skills_;
    std::vector<engine::GameObject*> enemies_; // kept from frame to frame so a look allocates nothing
};

} // namespace game
