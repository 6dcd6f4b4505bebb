// The blast of fighter 10's explosion, a reusable child of the fighter shown by
// ZanthExplosion.StartExplosion. Its own animation calls Explosion, FinishExplosion and Destroy;
// while the blast is on it probes every frame from rayOrigion along its facing for `length`, and
// every enemy met is killed by the skill.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"
#include "skills/ray_blast.h"

namespace game {

class ZanthExplosionBomb : public engine::Component {
    GAME_COMPONENT(ZanthExplosionBomb)
public:
    bool hasExplosion = false;
    engine::Ref<engine::GameObject> rayOrigion; // the object itself when unset
    float length = 8;

    void OnEnable() override;
    void Update() override;

    void Explosion();
    void FinishExplosion();
    void Destroy();

private:
    RayBlast blast_;
};

} // namespace game
