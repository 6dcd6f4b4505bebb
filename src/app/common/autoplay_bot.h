// The autoplay bot: plays a match through taps only, reading the field the way a player reads the
// screen. It taps towards the nearest enemy within a dash and a strike of the fighter, first
// towards one that is winding up a blow, after a short human reaction time; it never taps into
// empty air, so it rarely misses. It casts skills too (see bot_skills.h), and uses its consumables
// as a good player does, by pressing their HUD buttons where a thumb would: a health item on its
// last health point and a mana item when its skills are spent (all but one side pair cooling down)
// and a crowd is near (each one a minute at most, so a match still ends), and a throw at an enemy
// beyond its reach.
// In the tutorial it taps where the hand points.
#pragma once

#include <vector>

#include "app/bot_skills.h"
#include "app/common/game_module.h"
#include "platform/ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class TutorialControler;

class AutoplayBot : public Bot {
public:
    // Frames an enemy must have been in reach before the bot reacts (6 frames: 0.1 s).
    static constexpr int kReactionFrames = 6;
    void think(engine::Engine& engine) override;

    // Enemies within this many units of the fighter make a crowd worth a mana item.
    static constexpr float kCrowdDistance = 6;
    static constexpr int kCrowdSize = 4;
    static constexpr float kThrowRange = 9; // about the half width of the view
    // How far beyond its reach the bot still taps towards an enemy whose blow is on its way.
    static constexpr float kThreatMargin = 0.5f;
    // A health item is kept for the last health point, as a careful player keeps it; healing at
    // every blow, with the drops coming in, would make a match endless.
    static constexpr int kHealAtHealth = 1;

private:
    static constexpr int kMenuLookFrames = 30;
    static constexpr int kItemPauseFrames = 60;      // a second between two presses of the HUD's items
    static constexpr int kHealPauseFrames = 60 * 60; // at most one health item a minute
    // At most one mana item a minute too: spent at every crowd, the drops kept the skills coming
    // without end and the late game never beat the bot.
    static constexpr int kManaPauseFrames = 60 * 60;
    static constexpr int kReadyButtonsForMana = 2; // one side pair
    // Each presses at most one HUD button and says whether it did.
    bool useItems(engine::Engine& e);
    bool throwAtFarEnemy(engine::Engine& e);
    // The tutorial: a tap where the hand points, or on the skill button once it is uncovered,
    // after the same reaction time as in a match.
    void thinkTutorial(engine::Engine& e, TutorialControler& tutorial);
    // The HUD button at `path`, found once per scene; null while it is not there or not on.
    engine::Button* findButton(engine::Engine& e, engine::Ref<engine::Button>& button, const char* path);
    bool tap(engine::Engine& e, engine::Button* button);
    engine::Ref<engine::Button> healthButton_, manaButton_, throwLeft_, throwRight_;
    int itemPause_ = 0;
    int healPause_ = 0;
    int manaPause_ = 0;
    int menuFrames_ = 0;
    int seenFor_ = 0;
    int lastSide_ = 0;
    BotSkills skills_;
    std::vector<engine::GameObject*> enemies_; // kept from frame to frame so a look allocates nothing
};

} // namespace game
