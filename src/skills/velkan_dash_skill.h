// Fighter 12's skill 2, the time-stop dash: EffectBeforeSkill stops the world and shows the aura
// (the state plays on real time, and its NormalTimeScale event starts time again), GenDustEffect
// kicks up dust, and from StartMove to FinishMove the fighter runs its facing, cutting what its
// probe meets. No steering.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"
#include "skills/skill_time.h"

namespace game {

class DetectorCollision;

class VelkanDashSkill : public Skill2 {
    GAME_COMPONENT(VelkanDashSkill)
public:
    bool isSkillMoving = false;
    float skillMoveSpeed = 16;
    int hits = 0; // enemies struck by the last probe
    engine::Ref<DetectorCollision> detector;
    float skillAttackLength = 1.4f;
    engine::Ref<engine::GameObject> dustTransform; // where the dust rises
    engine::Ref<engine::GameObject> effect;        // the aura of stopped time

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    void EffectBeforeSkill();
    void GenDustEffect();
    void StartMove();
    void FinishMove();

private:
    RealTimeAnimation realTime_;
};

} // namespace game
