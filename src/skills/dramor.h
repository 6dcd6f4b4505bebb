// Fighter 1's centre skill: an aura around the fighter while, for skillTime, every enemy on the
// probe ahead is killed outright, frame after frame; taps turn the fighter. The aura's ops leave the
// strike alone: the animation turns it on and off with SetIsUsingSkill (on through "Loop", off at
// "End"). It probes with the fighter's own detector: DetectorCollision::Instance names whichever
// detector woke last, an enemy's as soon as one has come.
#pragma once

#include "platform/reflection.h"
#include "skills/looping_skill_center.h"

namespace game {

class Dramor : public LoopingSkillCenter {
    GAME_COMPONENT(Dramor)
public:
    engine::Ref<engine::GameObject> saura; // the aura

    void SumonCircle() override;
    void HideCircle() override;
    void SetIsUsingSkill(bool on);

protected:
    const char* kind() const override { return typeName; }
    DetectorCollision* probe() override;
    void blow(AbstractEnemyScript& enemy) override;
};

} // namespace game
