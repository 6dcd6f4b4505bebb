/*
 * Carries what the enemy kinds share. Awake looks up the body, animator and detector on the
 * enemy's own object, Probe turns a ray cast into the list in hits, and RealDie passes a death on
 * to the run's counters. The damage rules belong to the derived kinds: they fill in the pure Die
 * overloads and must call RealDie themselves, since nothing here does.
 */
#include "enemies/abstract_enemy_script.h"

#include <variant>

#include "core/data_script.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"
#include "presentation/effects_helper.h"
#include "spawning/spawner.h"

namespace game {

void AbstractEnemyScript::describe(engine::TypeBuilder<AbstractEnemyScript>& t) {
    t.base<engine::Component>()
        .field("time_remove", &AbstractEnemyScript::time_remove)
        .op("Die", &AbstractEnemyScript::DieByMessage)
        .op("DieBySkill", &AbstractEnemyScript::DieBySkill)
        .op("Remove", &AbstractEnemyScript::Remove)
        .op("MulSpeed", &AbstractEnemyScript::MulSpeed);
}

void AbstractEnemyScript::Awake() {
    rig2D = gameObject().GetComponent<engine::Rigidbody2D>();
    animator = gameObject().GetComponent<engine::Animator>();
    detector = gameObject().GetComponent<DetectorCollision>();
    // Once, so that no probe allocates.
    hits.reserve(DetectorCollision::kMaxHits);
}

void AbstractEnemyScript::Die(float /*xForce*/, float /*yForce*/) {
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get()) fx->GenRandomEffect(&gameObject());
}

void AbstractEnemyScript::DieByMessage(const engine::Arg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return Die();
    int damage = 0;
    // Text and object references are refused before argToInt is asked, so neither can turn into
    // damage whatever it would make of them. A refused message is reported and costs no hit point.
    if (std::holds_alternative<std::string>(arg) ||
        std::holds_alternative<engine::Ref<engine::GameObject>>(arg) || !engine::argToInt(arg, damage))
        return engine::reportBadArg(*this, "Die", arg, "nothing or a whole number of hit points");
    Die(damage);
}

void AbstractEnemyScript::Remove() { engine().destroy(&gameObject(), time_remove); }

void AbstractEnemyScript::RealDie(const char* cause) {
    if (deathReported_) return;
    // Set before anyone is told, so a second report made while the first is still being handled
    // stops at the check above.
    deathReported_ = true;
    // The run's summary counts kills, traced or not.
    engine().countEvent("kill", [&](engine::TraceLine& line) {
        line.text("name", gameObject().name)
            .text("cause", cause)
            .integer("id", (long long)gameObject().serial());
    });
    if (Spawner* spawner = Spawner::instance.get()) spawner->KillEnemy();
    if (DataScript* data = DataScript::Instance.get()) {
        data->AddScore();
        data->AddKill();
    }
}

void AbstractEnemyScript::MulSpeed(float /*ratio*/) {}

int AbstractEnemyScript::Probe(engine::Vec3 origin, float direction, float length, engine::LayerMask layers) {
    hits.clear();
    DetectorCollision* d = detector.get();
    // The list is already cleared here, so an enemy without a detector sees no hits instead of
    // those of an earlier ray.
    if (!d) return 0;
    int n = d->DetectedCollision(origin, {direction, 0, 0}, length, layers);
    // Bounded by both counts: if the cast returned 9 and the detector held 6, 6 would be copied,
    // and that is the number returned.
    for (int i = 0; i < n && i < d->hitCount(); ++i) hits.emplace_back(d->hitCollider(i));
    return int(hits.size());
}

} // namespace game
