// Fighter 13's centre skill: a wall of lightning (its reusable child `lighting`, a
// LightingDefendObject) comes down at the spawn point ahead, turned the way the fighter faces, and
// kills what it touches until its own animation hides it for the next cast.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class LightingDefend : public SkillCenter {
    GAME_COMPONENT(LightingDefend)
public:
    engine::Ref<engine::GameObject> lighting;
    engine::Ref<engine::GameObject> skillTransform; // where it comes down (the fighter itself when unset)

    void Start() override;
    void SumonLighting();

private:
    bool refused_ = false; // `lighting` failed its check at the start (reported once there)
};

} // namespace game
