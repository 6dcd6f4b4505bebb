// A ball that flies along its own axes (a slant down, as a rain of light) and explodes when it
// falls below `explosionY`, with or without an enemy near. From then on its blast probes every
// frame across `length` centred on the ball, whatever its facing, and kills every enemy on it
// until the ball is removed; its contact kills only while exploded and before Dissapear. One that
// never explodes is gone once it leaves the view, or after `lifeTime` seconds.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/ball_life.h"
#include "skills/ray_blast.h"

namespace game {

class LumoraBall : public engine::Component {
    GAME_COMPONENT(LumoraBall)
public:
    std::string direction;
    float moveSpeed = 0, moveSpeedY = 0;
    bool hasExplosion = false;
    bool hasFinishExplosion = false; // Dissapear came: no more contact kills (the blast goes on)
    std::string name = "Explosion";
    float explosionY = 0;
    engine::Ref<engine::GameObject> rayOrigion; // shown where the blast starts; may be absent
    float length = 0;
    float lifeTime = 4;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Dissapear() { hasFinishExplosion = true; }
    void Remove() { life_.end(*this, "removed"); }
    void RemoveObject() { life_.end(*this, "removed"); }
    void MakeExplosionSound();
    void MakeBlastSound();

private:
    void Explode();
    void Blast();
    BallLife life_;
    RayBlast blast_;
};

} // namespace game
