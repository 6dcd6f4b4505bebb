// Fighter 7's long strike (NaemorSkill1, on the skill-1 buttons): from StartLongAttack to
// FinishLongAttack every enemy within skillAttackLength ahead of the fighter dies, frame after frame,
// while a blade of light (reach) shows how far it goes.
#pragma once

#include "platform/reflection.h"
#include "skills/directional_strike.h"
#include "skills/skill_slots.h"

namespace game {

class NaemorSkill1 : public Skill1 {
    GAME_COMPONENT(NaemorSkill1)
public:
    bool isLongAttack = false;
    int hits = 0; // enemies struck by the last probe
    float skillAttackLength = 2.5f;
    engine::Ref<engine::GameObject> reach; // the blade of light along the probe

    void Start() override;
    void Update() override;
    void StartLongAttack();
    void FinishLongAttack();
    void MakeMissSound();

private:
    LongStrike window() { return {isLongAttack, reach, "NaemorSkill1"}; }
};

} // namespace game
