// The directional skills' gallery: every fighter of the roster (or the chosen one alone) casts its
// skills 1, 2 and 3 each to the left and then to the right, against a standing crowd on both sides
// stood afresh for every cast, with the fighter's name, the button and the skill's class on screen.
// It only presses the HUD's buttons, so it shows whatever each button casts. Fighters come in as
// in the centre-skill gallery (where the last one stood, with their own HUD pictures).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/common/game_module.h"
#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace game {

class DirectionalGallery : public engine::Component {
    GAME_COMPONENT(DirectionalGallery)
public:
    engine::Ref<engine::Text> caption; // the fighter, the button and the skill, at the top
    int first = 0;                     // the fighter on the field when it starts
    bool onlyFirst = false;            // that fighter alone, not the rest of the roster after it
    float waitBeforeCast = 0.6f;       // real seconds to see the crowd before the press
    float waitAfterSkill = 0.5f;       // real seconds to see the skill's end
    float longestSkill = 8;            // real seconds; a skill still running then is left behind

    void Start() override;

private:
    engine::Routine playEveryFighter();
    void standFreshCrowd();
    void cast(int id, int pair, bool right);
    bool skillOver() const;
    int count_ = 0;
};

// `startMatch` brings up the match scene with the chosen fighter and no waves.
void addDirectionalGallery(std::vector<Scenario>& scenarios,
                           std::function<bool(engine::Engine&, std::string&)> startMatch);

} // namespace game
