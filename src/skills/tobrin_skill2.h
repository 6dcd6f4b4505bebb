// Fighter 13's long strike (TobrinSkill2, on the skill-2 buttons): from StartLongAttack2 to
// FinishLongAttack2 every enemy within skillAttackLength ahead of the fighter dies, frame after frame,
// while a blade of light (reach) shows how far it goes.
#pragma once

#include "platform/reflection.h"
#include "skills/directional_strike.h"
#include "skills/skill_slots.h"

namespace game {

class TobrinSkill2 : public Skill2 {
    GAME_COMPONENT(TobrinSkill2)
public:
    bool isLongAttack = false;
    int hits = 0; // enemies struck by the last probe
    float skillAttackLength = 2.5f;
    engine::Ref<engine::GameObject> reach; // the blade of light along the probe

    void Start() override;
    void Update() override;
    void StartLongAttack2();
    void FinishLongAttack2();

private:
    LongStrike window() { return {isLongAttack, reach, "TobrinSkill2"}; }
};

} // namespace game
