// Fighter 0's skill 1, the steerable dash: unhittable from StartPoltSkill1, it runs along its
// facing from StartMove2 on, striking what its probe meets and turned by taps; FinishDoubleHead
// lets it run skillTime seconds more, then FinishMove2 stops it and "Skill2End" ends the skill.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class DetectorCollision;
class PlayerController;

class PoltSkill1 : public Skill1 {
    GAME_COMPONENT(PoltSkill1)
public:
    bool isSkillMoving = false;
    float skillMoveSpeed = 12;
    int hits = 0; // enemies struck by the last probe
    engine::Ref<DetectorCollision> detector;
    float skillAttackLength = 1.2f;
    float skillTime = 0.6f;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::GameObject> trail; // the streak drawn behind the dash

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;

    void StartPoltSkill1();
    void StartMove2();
    void FinishMove2();
    void FinishDoubleHead();

private:
    engine::Routine secondPhase();
    void releaseOnDefeat();
    bool holdsNoHit_ = false;
};

} // namespace game
