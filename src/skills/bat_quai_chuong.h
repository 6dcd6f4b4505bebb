// Fighter 0's centre skill: a turning circle of light around the fighter and a tint over the world
// while, for skillTime, every enemy on the probe ahead loses 2 health points a frame; taps turn the
// fighter, and the strike follows its facing.
#pragma once

#include "platform/reflection.h"
#include "player/detector_collision.h"
#include "skills/looping_skill_center.h"

namespace game {

class BatQuaiChuong : public LoopingSkillCenter {
    GAME_COMPONENT(BatQuaiChuong)
public:
    engine::Ref<engine::GameObject> circle;           // shown while the skill strikes
    engine::Ref<engine::GameObject> solidColorObject; // the tint over the world during the skill
    engine::Ref<DetectorCollision> detector;          // the fighter's own probe, looked up on creation

    void Awake() override;

    // Showing the circle turns the strike and the steering on; hiding it turns them off.
    void SumonCircle() override;
    void HideCircle() override;
    void EnableSolidColor();
    void HideSolidColor();
    void HideEffectWhenDie() override;

protected:
    const char* kind() const override { return typeName; }
    DetectorCollision* probe() override { return detector.get(); }
    void blow(AbstractEnemyScript& enemy) override;
};

} // namespace game
