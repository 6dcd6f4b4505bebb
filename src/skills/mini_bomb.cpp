/*
 * Throws a bomb a short way, lets it lie, then sets off its explosion animation. Start draws the
 * flight time and slant before it starts the fly routine, which owns the timing; Update only moves
 * the bomb until the routine sets hasStop. The blows depend on a separate flag, hasExplosion, so
 * playing the explosion does no damage until SetHasExplosion is called.
 */
#include "skills/mini_bomb.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"

namespace game {

void MiniBomb::describe(engine::TypeBuilder<MiniBomb>& t) {
    t.base<engine::Component>()
        .field("moveSpeed", &MiniBomb::moveSpeed)
        .field("hasStop", &MiniBomb::hasStop)
        .field("timeMove", &MiniBomb::timeMove)
        .field("timeExplosion", &MiniBomb::timeExplosion)
        .field("scaleTime", &MiniBomb::scaleTime)
        .op("SetHasExplosion", &MiniBomb::SetHasExplosion)
        .op("Remove", &MiniBomb::Remove);
}

void MiniBomb::Start() {
    // Without a random service the bomb keeps its own timeMove and the rotation it was spawned
    // with.
    if (engine::Random* random = engine().services().random) {
        timeMove = random->range(0.05f, 0.25f);
        const float slant = float(random->range(-15, 40));
        const engine::Vec3 now = transform().eulerAngles();
        // Only a yaw of exactly 0 counts as right; any other is written back as 180. The slant
        // goes on the z axis, so it tilts the flight without changing the side faced.
        const bool facesRight = now.y == 0;
        transform().setEulerAngles({now.x, facesRight ? 0.0f : 180.0f, slant});
    }
    // scaleTime divides both waits in fly, so zero or less is replaced by 1 before the routine
    // starts.
    if (scaleTime <= 0) scaleTime = 1;
    traceSkillObject(*this, "spawned");
    startRoutine(fly(), "fly");
}

void MiniBomb::Update() {
    if (hasStop) return;
    // Speed is multiplied by scaleTime while the waits are divided by it, so the distance stays
    // the same. With speed 2, timeMove 0.15 and scaleTime 5, the bomb flies 0.03 game seconds at
    // 10 units a second, which is 0.3 units.
    transform().translate({moveSpeed * engine().time.deltaTime * scaleTime, 0, 0});
}

engine::Routine MiniBomb::fly() {
    co_await engine::WaitSeconds{timeMove / scaleTime};
    // Set before the second wait, so the bomb lies still for the whole of timeExplosion.
    hasStop = true;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (animator) animator->Play("Idle");
    co_await engine::WaitSeconds{timeExplosion / scaleTime};
    if (animator) animator->Play("Explosion");
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void MiniBomb::OnTriggerEnter(engine::Collider2D& other) { blast(other); }
void MiniBomb::OnTriggerStay(engine::Collider2D& other) { blast(other); }

// Silent blows: a bomb strikes on every physics step, and its own bang is sound enough. No blow
// behind a panel or after the fighter's defeat: a bomb left lying then goes off harmlessly.
void MiniBomb::blast(engine::Collider2D& other) {
    if (!hasExplosion || !lastingSkillMayStrike()) return;
    strikeOnContact(*this, other, {SkillBlow::Two, SkillMark::Random, SkillSound::None, false});
}

void MiniBomb::SetHasExplosion(bool on) { hasExplosion = on; }

void MiniBomb::Remove() {
    traceSkillObject(*this, "gone", "animation");
    engine().destroy(&gameObject());
}

} // namespace game
