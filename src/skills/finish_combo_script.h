// The last blow of a combo: an animation event spawns the skill's effect at its spawn point, turned
// as the point is, and tells the copy which way the fighter faces.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class FinishComboScript : public engine::Component {
    GAME_COMPONENT(FinishComboScript)
public:
    engine::TemplateRef skillEffect;                // a spawned copy: its skill objects destroy themselves
    engine::Ref<engine::GameObject> skillTransform; // where it appears (the fighter itself when unset)

    void Start() override;
    void GenFinishComboSkillEffect();

private:
    bool refused_ = false; // the template failed its check at the start (reported once there)
};

} // namespace game
