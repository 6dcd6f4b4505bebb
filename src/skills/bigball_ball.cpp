/*
 * Rolls a ball, turns its first successful strike into an explosion and ends it through BallLife.
 * Three states steer it: hasExplosion stops the roll, hasFinishExplosion stops the strikes, and
 * life_.ended() stops both. Update drives the motion and the watch, OnTriggerEnter the blows.
 */
#include "skills/bigball_ball.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_kinds.h"

namespace game {

void BigballBall::describe(engine::TypeBuilder<BigballBall>& t) {
    t.base<engine::Component>()
        .field("direction", &BigballBall::direction)
        .field("moveSpeed", &BigballBall::moveSpeed)
        .field("moveSpeedY", &BigballBall::moveSpeedY)
        .field("hasExplosion", &BigballBall::hasExplosion)
        .field("hasFinishExplosion", &BigballBall::hasFinishExplosion)
        .field("name", &BigballBall::name)
        .field("lifeTime", &BigballBall::lifeTime)
        .field("blastSize", &BigballBall::blastSize)
        .op("SetDirection", &BigballBall::SetDirection)
        .op("Dissapear", &BigballBall::Dissapear)
        .op("MakeExplosionSound", &BigballBall::MakeExplosionSound)
        .op("MakeBlastSound", &BigballBall::MakeBlastSound)
        .op("Remove", &BigballBall::Remove)
        .op("RemoveObject", &BigballBall::RemoveObject);
}

// Without a lifetime a ball thrown where no view ever shows it would roll on for ever.
void BigballBall::Start() {
    // Written as a negation so that a NaN, which compares false with everything, is caught along
    // with 0 and negative values.
    if (!(lifeTime > 0)) {
        engine().reportDataError({templateFileOf(gameObject()), gameObject().path(), "BigballBall.lifeTime",
                                  "must be above 0 seconds: a ball that meets nothing has to go; "
                                  "4 seconds are used"});
        // Replaced as well as reported, because endIfOutOfPlay reads a lifetime of 0 as no time
        // limit.
        lifeTime = 4;
    }
    life_.start(*this);
}

// Once exploded it stays where it burst, and its own animation ends it: the lifetime is only for a
// ball still rolling, so it never cuts a blast short.
void BigballBall::Update() {
    if (life_.ended()) return;
    if (!hasExplosion) {
        const float dt = engine().time.deltaTime;
        // Scaled by the frame time: a moveSpeed of 5 at a deltaTime of 0.02 moves the ball 0.1
        // along its x axis.
        transform().translate({moveSpeed * dt, moveSpeedY * dt, 0});
    }
    life_.endIfOutOfPlay(*this, hasExplosion ? 0 : lifeTime);
}

void BigballBall::OnTriggerEnter(engine::Collider2D& other) {
    if (life_.ended() || hasFinishExplosion) return;
    // The strike is tested first so that contacts after the explosion still kill; with the two
    // tests swapped, only the first enemy would be struck.
    if (strikeOnContact(*this, other, contact_) && !hasExplosion) explode();
}

void BigballBall::explode() {
    hasExplosion = true;
    traceSkillObject(*this, "exploded");
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->Play(name);
    // Both sides have to be above 0: a blastSize of {3, 0} leaves the ball's own box as it is.
    if (blastSize.x > 0 && blastSize.y > 0)
        if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->setSize(blastSize);
    MakeExplosionSound();
}

void BigballBall::Dissapear() { hasFinishExplosion = true; }

void BigballBall::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void BigballBall::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

// Does nothing when the watch has already ended the ball.
void BigballBall::Remove() { life_.end(*this, "removed"); }

} // namespace game
