// Fighter 12's centre skill: a great sword (its reusable child `effect`, a VelkanSwordObject)
// appears at the spawn point ahead and sweeps from behind over the fighter's head down in front,
// killing what it touches; its own animation hides it for the next cast.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class VelkanSkillCenter : public SkillCenter {
    GAME_COMPONENT(VelkanSkillCenter)
public:
    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::GameObject> skillTransform; // where it appears (the fighter itself when unset)

    void Start() override;
    void SumonEffect();

private:
    bool refused_ = false; // `effect` failed its check at the start (reported once there)
};

} // namespace game
