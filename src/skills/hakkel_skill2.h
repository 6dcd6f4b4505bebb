// Fighter 11's skill 2, the sealed dash: the press stops the world and shows the seal (the state
// plays on real time, and its NormalTimeScale event starts time again), GenDust kicks up dust, and
// from StartMove to FinishMove the fighter runs its facing, cutting what its probe meets. It is
// of the overridable family: the skill-2 buttons turn it and call UseSkill.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_slots.h"
#include "skills/skill_time.h"

namespace game {

class DetectorCollision;

class HakkelSkill2 : public AbstractSkill2 {
    GAME_COMPONENT(HakkelSkill2)
public:
    std::string name = "Skill2";
    bool isSkillMoving = false;
    float skillMoveSpeed = 15;
    int hits = 0; // enemies struck by the last probe
    engine::Ref<DetectorCollision> detector;
    float skillAttackLength = 1.4f;
    engine::Ref<engine::GameObject> dustTransform; // where the dust rises
    engine::Ref<engine::GameObject> effect;        // the seal shown while time stands still

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    void UseSkill() override;
    void GenDust();
    void StartMove();
    void FinishMove();

private:
    RealTimeAnimation realTime_;
};

} // namespace game
