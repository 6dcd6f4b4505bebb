/*
 * Flies thrown weapons, turns their contacts with enemies into strikes and ends them. A contact
 * enters through OnTriggerEnter, which drops whatever is not a living enemy, and goes on to the
 * virtual HitEnemy, where plain and strong weapons part ways. Both deal damage through strike and
 * share explode for the blast. The blast's end is signalled from outside the hit code, through the
 * methods registered as ops.
 */
#include "player/throw_item.h"

#include "enemies/abstract_enemy_script.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"

namespace game {

void ThrowItem::describe(engine::TypeBuilder<ThrowItem>& t) {
    t.base<engine::Component>()
        .field("moveSpeedX", &ThrowItem::moveSpeedX)
        .field("moveSpeedY", &ThrowItem::moveSpeedY)
        .field("hasExplosionEffect", &ThrowItem::hasExplosionEffect)
        .field("lifetime", &ThrowItem::lifetime)
        .field("explosion", &ThrowItem::explosion)
        .field("sprite", &ThrowItem::sprite)
        .op("RemoveObject", &ThrowItem::RemoveObject);
}

void StrongThrowItem::describe(engine::TypeBuilder<StrongThrowItem>& t) {
    t.base<ThrowItem>()
        .field("hasExplosion", &StrongThrowItem::hasExplosion)
        .field("hasFinishExplosion", &StrongThrowItem::hasFinishExplosion)
        .op("Dissapear", &StrongThrowItem::Dissapear)
        .op("Remove", &StrongThrowItem::Remove);
}

namespace {
SoundManager* sound() { return SoundManager::Instance.get(); }
} // namespace

void ThrowItem::Awake() {
    animator = gameObject().GetComponent<engine::Animator>();
    engine().destroyWhenInvisible(&gameObject());
    // The delay is passed on once, here, so lifetime has to hold its final value before Awake
    // runs.
    engine().destroy(&gameObject(), lifetime);
}

void ThrowItem::Update() {
    const float dt = engine().time.deltaTime;
    // Scaled by the frame time: at speed 14 a frame of 0.02 s moves the weapon 0.28 units. Once
    // explode has zeroed both speeds, the weapon stays put.
    if (moveSpeedX != 0 || moveSpeedY != 0) transform().translate({moveSpeedX * dt, moveSpeedY * dt, 0});
}

void ThrowItem::OnTriggerEnter(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag != "Enemy") return;
    // One already dead (flung through the blast, struck down in the same step) is no target: it
    // neither takes a strike nor uses up a strong weapon's one.
    if (auto* enemy = o.GetComponent<AbstractEnemyScript>(); enemy && !enemy->deathReported())
        HitEnemy(o, *enemy);
}

void ThrowItem::strike(engine::GameObject& enemyObject, AbstractEnemyScript& enemy, int damage) {
    engine::Engine& e = engine();
    e.traceLine("weaponHit")
        .text("enemy", enemyObject.name)
        .text("weapon", gameObject().name)
        .integer("damage", damage);
    // Die comes after the trace, so the weaponHit line precedes anything that Die itself records.
    enemy.Die(damage);
}

void ThrowItem::HitEnemy(engine::GameObject& enemyObject, AbstractEnemyScript& enemy) {
    strike(enemyObject, enemy, 1);
    if (SoundManager* s = sound()) s->MakeRandomHitSound();
    // An exploding weapon is not destroyed here, so enemies that touch it later come through this
    // method again and are struck for 1 each.
    if (hasExplosionEffect) {
        explode();
        return;
    }
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get()) fx->GenRandomEffect(&enemyObject);
    engine().destroy(&gameObject());
}

void ThrowItem::explode() {
    moveSpeedX = moveSpeedY = 0;
    if (exploding_) return;
    // Set before the pictures change, so later hits leave the running blast and its animation
    // alone.
    exploding_ = true;
    if (engine::GameObject* s = sprite.get()) s->setActive(false);
    if (engine::GameObject* x = explosion.get()) x->setActive(true);
    if (engine::Animator* a = animator.get())
        a->Play("Explosion");
    else
        RemoveObject(); // nothing would ever end the explosion
}

void ThrowItem::RemoveObject() { engine().destroy(&gameObject()); }

void StrongThrowItem::HitEnemy(engine::GameObject& enemyObject, AbstractEnemyScript& enemy) {
    // The first hit sets hasExplosion, and from then on contacts end here: a second enemy touching
    // the blast takes no damage.
    if (hasExplosion) return;
    if (!hasFinishExplosion) strike(enemyObject, enemy, 2);
    hasExplosion = true;
    if (hasExplosionEffect) {
        if (SoundManager* s = sound()) s->MakeNormalSound(s->explosion);
        explode();
        return;
    }
    if (SoundManager* s = sound()) s->MakeRandomHitSound();
    engine().destroy(&gameObject());
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get()) fx->GenRandomEffect(&enemyObject);
}

void StrongThrowItem::Dissapear() {
    // Hides the blast but keeps the object, which goes only when Remove is called. With this flag
    // set, HitEnemy skips its strike.
    hasFinishExplosion = true;
    if (engine::GameObject* x = explosion.get()) x->setActive(false);
}

void StrongThrowItem::Remove() { RemoveObject(); }

} // namespace game
