// Fighter 7's centre skill, the slow-motion bombardment: the game slows to a fifth for
// skillCenterTime real seconds while the fighter, unhittable and steered by taps, throws a mini
// bomb at each beat of its loop; "Skill3End" brings time back and the fighter can be hit again
// delayBeforeCanGetHit seconds later.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"
#include "skills/skill_time.h"

namespace game {

class NaemorSkillCenter : public SkillCenter {
    GAME_COMPONENT(NaemorSkillCenter)
public:
    bool isUsingSkill = false;
    float skillCenterTime = 2.5f;
    engine::TemplateRef miniBomb;                      // a MiniBomb, copied at each beat
    engine::Ref<engine::GameObject> miniBombTransform; // where the bombs leave the hand
    float delayBeforeCanGetHit = 0.5f;

    void Start() override;
    void Update() override;

    void UseSkill() override;
    void AutoReturnIdleAfterSkillCenter() override;
    void SetNonUsingSkill();
    void SetCanGetHit();
    void SumonMiniBomb();

private:
    engine::Routine FinishSKillCenterThread();
    void releaseOnDefeat();
    RealTimeAnimation realTime_;
    bool refused_ = false;    // the bomb's template failed its check (reported at the start)
    bool holdsNoHit_ = false; // canGetHit is false because of this skill
};

} // namespace game
