/*
 * Ties a strike to one object's life: a contact goes straight to strikeOnContact, while being
 * enabled and disabled marks each showing. Awake has to store the renderer and its picture before
 * OnDisable can put that picture back.
 */
#include "skills/abstract_skill_object.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_contact.h"

namespace game {

void AbstractSkillObject::describe(engine::TypeBuilder<AbstractSkillObject>& t) {
    t.base<engine::Component>()
        .field("direction", &AbstractSkillObject::direction)
        .op("SetDirection", &AbstractSkillObject::SetDirection)
        .op("Remove", &AbstractSkillObject::Remove);
}

void AbstractSkillObject::Awake() {
    // With no renderer found, startSprite keeps its default and OnDisable changes nothing.
    sprite_ = gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (const engine::Renderer* r = sprite_.get()) startSprite = r->picture;
}

void AbstractSkillObject::OnEnable() {
    traceSkillObject(*this, "spawned");
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeLightingSound();
}

void AbstractSkillObject::OnDisable() {
    if (engine::Renderer* r = sprite_.get()) r->picture = startSprite;
}

void AbstractSkillObject::OnTriggerEnter(engine::Collider2D& other) { strikeOnContact(*this, other, {}); }

void AbstractSkillObject::Remove() {
    traceSkillObject(*this, "gone", "removed");
    // Takes the whole game object, not just this component, so the trace is written first.
    engine().destroy(&gameObject());
}

} // namespace game
