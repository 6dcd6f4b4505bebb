/*
 * Keeps one skill object fit for repeated casts. Awake saves the renderer's picture, each touch
 * goes to strikeOnContact with the object's contact_ settings, and Hide only deactivates. The
 * reset sits in OnDisable, so it does not depend on Hide being the call that switched the object
 * off.
 */
#include "skills/skill_object_dont_destroy.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

void SkillObjectDontDestroy::describe(engine::TypeBuilder<SkillObjectDontDestroy>& t) {
    t.base<engine::Component>()
        .field("origionalScalex", &SkillObjectDontDestroy::origionalScalex)
        .field("origionalScaley", &SkillObjectDontDestroy::origionalScaley)
        .op("Hide", &SkillObjectDontDestroy::Hide)
        .op("Remove", &SkillObjectDontDestroy::Remove)
        .op("SetToOrigionalSprite", &SkillObjectDontDestroy::SetToOrigionalSprite)
        .op("MakeWindSound", &SkillObjectDontDestroy::MakeWindSound)
        .op("MakeSwordSound", &SkillObjectDontDestroy::MakeSwordSound);
}

void SkillObjectDontDestroy::Awake() {
    sprite_ = gameObject().GetComponentInChildren<engine::Renderer>(true);
    // With no renderer found, tookSprite_ stays false: the object still strikes, but no picture is
    // put back.
    if (const engine::Renderer* r = sprite_.get()) {
        orioginalSprite = r->picture;
        tookSprite_ = true;
    }
}

void SkillObjectDontDestroy::OnEnable() { traceSkillObject(*this, "spawned"); }

void SkillObjectDontDestroy::OnDisable() {
    // z stays 1: a flat z would flatten whatever the object carries below it.
    transform().setLocalScale({origionalScalex, origionalScaley, 1});
    SetToOrigionalSprite();
}

void SkillObjectDontDestroy::OnTriggerEnter(engine::Collider2D& other) {
    strikeOnContact(*this, other, contact_);
}

void SkillObjectDontDestroy::Hide() {
    // A second Hide on an object already hidden ends here, so it adds no second "hidden" line to
    // the trace.
    if (!gameObject().activeSelf()) return;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

void SkillObjectDontDestroy::Remove() {
    traceSkillObject(*this, "gone", "removed");
    engine().destroy(&gameObject());
}

void SkillObjectDontDestroy::SetToOrigionalSprite() {
    // The flag is asked besides the renderer, so a picture that was never saved cannot overwrite
    // the current one.
    if (engine::Renderer* r = sprite_.get(); r && tookSprite_) r->picture = orioginalSprite;
}

void SkillObjectDontDestroy::MakeWindSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->miss);
}

void SkillObjectDontDestroy::MakeSwordSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->sword);
}

} // namespace game
