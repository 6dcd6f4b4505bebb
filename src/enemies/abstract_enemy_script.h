// What every enemy answers to. The fighter's strike, thrown weapons and skill objects hurt an
// enemy only through Die(), Die(damage) and DieBySkill(), without knowing its kind.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/physics.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
} // namespace engine

namespace game {

class DetectorCollision;

class AbstractEnemyScript : public engine::Component {
    GAME_COMPONENT(AbstractEnemyScript)
public:
    engine::Ref<engine::Rigidbody2D> rig2D;
    engine::Ref<engine::Animator> animator;
    // The latest probe's hits on the fighter's layer, nearest first: the crowd around the enemy,
    // its own box included, is not looked at, so no crowd can crowd the fighter out of the list.
    std::vector<engine::Ref<engine::Collider2D>> hits;
    engine::Ref<DetectorCollision> detector;
    float time_remove = 1;

    void Awake() override;

    // Shows a hit effect on the enemy; the forces are not used.
    virtual void Die(float xForce, float yForce);
    virtual void Die() = 0;
    virtual void Die(int damage) = 0;
    virtual void DieBySkill() = 0;
    // Destroys the object time_remove seconds from now (the end of its "Dying" animation).
    virtual void Remove();

    // Reports the death to the spawner and the score, and traces it. However many causes reach
    // one enemy (a strike, a skill and a throw in the same frame), only the first call counts:
    // a wave ends by counting kills, so a double report would end it one enemy early.
    void RealDie(const char* cause = "hit");
    // Speed factors come from the spawner; kinds that walk replace this with their own.
    void MulSpeed(float ratio);

    bool deathReported() const { return deathReported_; }

protected:
    // Casts the probe for the fighter through `detector` and copies its hits into `hits`.
    // Returns their number.
    // Every collider of the layers in `layers` along the ray, nearest first, into `hits` (the
    // enemy's own box is on the enemy layer, so it is not among them).
    int Probe(engine::Vec3 origin, float direction, float length,
              engine::LayerMask layers = engine::layerBit(engine::Layer::Fighter));

private:
    // Messages and animation events reach Die by one name: no argument costs one hit point, a
    // number costs that many.
    void DieByMessage(const engine::Arg& arg);
    bool deathReported_ = false;
};

} // namespace game
