// A big ball thrown along the fighter's facing (world axes: right unturned, left turned). From
// its first enemy on it kills every enemy it touches, and it explodes `delayExplosionTime`
// seconds after that first touch, wherever it is by then; exploded, it stops. Its animation ends
// the kills (Dissapear) and removes it (Remove / RemoveObject); one that never meets an enemy is
// gone once it leaves the view, or after `lifeTime` seconds.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/ball_life.h"

namespace game {

class HadroBigbangBall : public engine::Component {
    GAME_COMPONENT(HadroBigbangBall)
public:
    std::string direction;
    float moveSpeed = 0, moveSpeedY = 0;
    bool hasExplosion = false;
    bool hasFinishExplosion = false; // Dissapear came: no more kills
    std::string name = "Explosion";
    float delayExplosionTime = 0;
    bool check = false; // its first enemy has been met
    float lifeTime = 4;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Dissapear() { hasFinishExplosion = true; }
    void Remove() { life_.end(*this, "removed"); }
    void RemoveObject() { life_.end(*this, "removed"); }
    virtual void MakeExplosionSound();
    virtual void MakeBlastSound();

private:
    void Explode();
    BallLife life_;
    double firstContactAt_ = 0;
};

} // namespace game
