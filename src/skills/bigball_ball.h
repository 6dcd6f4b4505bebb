// Fighter 18's big ball, a spawned copy: it rolls along its own axes until it first meets a live
// enemy, where it stops and explodes (its state `name`, the explosion sound, a wider blast box).
// Every enemy it touches from that first contact on is killed, until its animation calls
// Dissapear; its animation then removes it (Remove / RemoveObject). A ball that never meets
// anything is destroyed once it has left the view, or `lifeTime` seconds after it was thrown.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/reflection.h"
#include "skills/ball_life.h"

namespace engine {
class Animator;
class BoxCollider2D;
} // namespace engine

namespace game {

class BigballBall : public engine::Component {
    GAME_COMPONENT(BigballBall)
public:
    std::string direction; // the fighter's at the throw; the roll follows the ball's own facing
    float moveSpeed = 0, moveSpeedY = 0;
    bool hasExplosion = false;
    bool hasFinishExplosion = false; // set by Dissapear: no more kills
    std::string name = "Explosion";
    float lifeTime = 4;           // seconds a ball that meets nothing may roll
    engine::Vec2 blastSize{0, 0}; // the box of the blast; 0 keeps the ball's own

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Dissapear();
    void MakeExplosionSound();
    void MakeBlastSound();
    void Remove();
    void RemoveObject() { Remove(); }

private:
    void explode();
    BallLife life_;
    SkillContact contact_{SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::RandomHit, true};
};

} // namespace game
