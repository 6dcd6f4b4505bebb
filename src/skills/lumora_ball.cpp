/*
 * Moves a ball each frame until it sinks below a set height, then switches it for good from flying
 * to blasting. The flag hasExplosion is that switch: Update reads it to choose between moving and
 * probing, and the trigger handler reads it before a contact may kill. BallLife decides when the
 * ball leaves play, and RayBlast carries the probe from frame to frame. Animation events reach the
 * ball through the ops registered in describe.
 */
#include "skills/lumora_ball.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"

namespace game {

void LumoraBall::describe(engine::TypeBuilder<LumoraBall>& t) {
    t.base<engine::Component>()
        .field("direction", &LumoraBall::direction)
        .field("moveSpeed", &LumoraBall::moveSpeed)
        .field("moveSpeedY", &LumoraBall::moveSpeedY)
        .field("hasExplosion", &LumoraBall::hasExplosion)
        .field("hasFinishExplosion", &LumoraBall::hasFinishExplosion)
        .field("name", &LumoraBall::name)
        .field("explosionY", &LumoraBall::explosionY)
        .field("rayOrigion", &LumoraBall::rayOrigion)
        .field("length", &LumoraBall::length)
        .field("lifeTime", &LumoraBall::lifeTime)
        .op("SetDirection", &LumoraBall::SetDirection)
        .op("Dissapear", &LumoraBall::Dissapear)
        .op("Remove", &LumoraBall::Remove)
        .op("RemoveObject", &LumoraBall::RemoveObject)
        .op("MakeExplosionSound", &LumoraBall::MakeExplosionSound)
        .op("MakeBlastSound", &LumoraBall::MakeBlastSound);
}

void LumoraBall::Start() { life_.start(*this); }

void LumoraBall::Update() {
    // The life check comes first, so a ball that ends in this frame neither moves nor strikes.
    if (life_.endIfOutOfPlay(*this, lifeTime)) return;
    if (!hasExplosion) {
        const float dt = engine().time.deltaTime;
        transform().translate({moveSpeed * dt, moveSpeedY * dt, 0});
        // The test is strict: with explosionY at -2, a ball at exactly -2 flies on and one at
        // -2.01 explodes.
        if (transform().position().y < explosionY) Explode();
    }
    // Tested again rather than in an else, so the blast strikes in the very frame in which Explode
    // set the flag.
    if (hasExplosion) Blast();
}

void LumoraBall::Explode() {
    hasExplosion = true;
    life_.explode(*this, name);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void LumoraBall::Blast() {
    // A blast behind the pause or game-over panel, or after the fighter's defeat, would kill
    // unseen and score after the score was saved.
    if (!lastingSkillMayStrike()) return;
    const engine::Vec3 p = transform().position();
    // The probe runs to the right from its origin, so it starts half a length to the left to be
    // centred. With the ball at x = 10 and length 4, it starts at 8 and ends at 12.
    const engine::Vec2 origin{p.x - length * 0.5f, p.y};
    if (engine::GameObject* o = rayOrigion.get()) o->transform.setPosition({origin.x, origin.y, 0});
    blast_.strike(*this, origin, 1.0f, length,
                  {SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::RandomHit, false});
}

void LumoraBall::OnTriggerEnter(engine::Collider2D& other) {
    // A contact before the explosion does nothing, so the ball passes through enemies while it
    // flies.
    if (hasExplosion && !hasFinishExplosion && !life_.ended()) killOnContact(*this, other);
}

void LumoraBall::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void LumoraBall::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
