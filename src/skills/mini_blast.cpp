/*
 * Flies a ball forward until a contact strikes, then turns it into a standing blast that goes on
 * killing. The first successful strike in OnTriggerEnter calls explode, whose flag stops the
 * movement in Update. Later contacts take the same path but skip the explosion. Dissapear closes
 * the killing, while BallLife removes the object, either through Remove or when it is out of play.
 */
#include "skills/mini_blast.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"

namespace game {

void MiniBlast::describe(engine::TypeBuilder<MiniBlast>& t) {
    t.base<engine::Component>()
        .field("direction", &MiniBlast::direction)
        .field("moveSpeed", &MiniBlast::moveSpeed)
        .field("hasExplosion", &MiniBlast::hasExplosion)
        .field("hasFinishExplosion", &MiniBlast::hasFinishExplosion)
        .field("name", &MiniBlast::name)
        .field("lifeTime", &MiniBlast::lifeTime)
        .field("blastSize", &MiniBlast::blastSize)
        .op("SetDirection", &MiniBlast::SetDirection)
        .op("Dissapear", &MiniBlast::Dissapear)
        .op("MakeExplosionSound", &MiniBlast::MakeExplosionSound)
        .op("MakeBlastSound", &MiniBlast::MakeBlastSound)
        .op("Remove", &MiniBlast::Remove)
        .op("RemoveObject", &MiniBlast::RemoveObject);
}

void MiniBlast::Start() { life_.start(*this); }

void MiniBlast::Update() {
    if (!hasExplosion) transform().translate({moveSpeed * engine().time.deltaTime, 0, 0});
    // Runs after the explosion too, so the life check does not depend on the ball still flying.
    life_.endIfOutOfPlay(*this, lifeTime);
}

void MiniBlast::OnTriggerEnter(engine::Collider2D& other) {
    // A ball still out when the fighter falls or the match stops scores nothing.
    if (hasFinishExplosion || !lastingSkillMayStrike()) return;
    // A contact that strikes nothing returns here, so the ball flies on without exploding.
    if (!strikeOnContact(*this, other, {.blow = SkillBlow::Kill, .mark = SkillMark::RandomSkill})) return;
    // Only the first strike explodes; a later one must not restart the animation in the middle of
    // the blast.
    if (!hasExplosion) explode();
}

void MiniBlast::explode() {
    hasExplosion = true;
    traceSkillObject(*this, "exploded");
    // The animator and the box are each optional: without an animator the ball still stops and its
    // box still swells.
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->Play(name);
    if (blastSize > 0)
        if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>())
            box->size = {blastSize, blastSize};
}

void MiniBlast::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void MiniBlast::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

// RemoveObject comes here as well, so both event names end the ball in the same way.
void MiniBlast::Remove() { life_.end(*this, "removed"); }

} // namespace game
