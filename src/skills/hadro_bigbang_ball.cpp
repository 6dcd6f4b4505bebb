/*
 * Flies a ball in a straight line, kills what it touches and sets it off a fixed delay after its
 * first kill. OnTriggerEnter only records the moment of contact; Update moves the ball, watches
 * the clock and calls Explode. Two flags mark the later stages: hasExplosion stops the motion,
 * hasFinishExplosion stops the kills.
 */
#include "skills/hadro_bigbang_ball.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

void HadroBigbangBall::describe(engine::TypeBuilder<HadroBigbangBall>& t) {
    t.base<engine::Component>()
        .field("direction", &HadroBigbangBall::direction)
        .field("moveSpeed", &HadroBigbangBall::moveSpeed)
        .field("moveSpeedY", &HadroBigbangBall::moveSpeedY)
        .field("hasExplosion", &HadroBigbangBall::hasExplosion)
        .field("hasFinishExplosion", &HadroBigbangBall::hasFinishExplosion)
        .field("name", &HadroBigbangBall::name)
        .field("delayExplosionTime", &HadroBigbangBall::delayExplosionTime)
        .field("check", &HadroBigbangBall::check)
        .field("lifeTime", &HadroBigbangBall::lifeTime)
        .op("SetDirection", &HadroBigbangBall::SetDirection)
        .op("Dissapear", &HadroBigbangBall::Dissapear)
        .op("Remove", &HadroBigbangBall::Remove)
        .op("RemoveObject", &HadroBigbangBall::RemoveObject)
        .op("MakeExplosionSound", &HadroBigbangBall::MakeExplosionSound)
        .op("MakeBlastSound", &HadroBigbangBall::MakeBlastSound);
}

void HadroBigbangBall::Start() { life_.start(*this); }

void HadroBigbangBall::Update() {
    // The lifetime is for a ball that never met anything: once one is met, the delay explodes it.
    if (life_.endIfOutOfPlay(*this, check && !hasExplosion ? 0 : lifeTime)) return;
    if (hasExplosion) return;
    const float dt = engine().time.deltaTime;
    // The way comes from the rotation, not from `direction`: at moveSpeed 10 and a frame of 0.02 s
    // the ball moves +0.2 in x unturned, -0.2 otherwise.
    const float sign = transform().eulerAngles().y == 0 ? 1.0f : -1.0f;
    engine::Vec3 p = transform().position();
    transform().setPosition({p.x + moveSpeed * sign * dt, p.y + moveSpeedY * dt, p.z});
    // Tested after the step, so the ball explodes where this frame took it. With a delay of 0 that
    // is the first Update after the contact.
    if (check && engine().time.time - firstContactAt_ >= delayExplosionTime) Explode();
}

void HadroBigbangBall::OnTriggerEnter(engine::Collider2D& other) {
    // killOnContact must stay ahead of `check`: later enemies are then still killed, while only
    // the first one sets the clock. hasExplosion is not tested, so the blast kills too.
    if (hasFinishExplosion || life_.ended() || !killOnContact(*this, other) || check) return;
    check = true;
    firstContactAt_ = engine().time.time;
}

void HadroBigbangBall::Explode() {
    hasExplosion = true;
    life_.explode(*this, name);
    MakeExplosionSound();
}

void HadroBigbangBall::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->explosion);
}

void HadroBigbangBall::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->blast);
}

} // namespace game
