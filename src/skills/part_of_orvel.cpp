/*
 * Passes contacts on as kills, and keeps the picture found in Awake so that Hide can leave the
 * part ready to be shown again.
 */
#include "skills/part_of_orvel.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "skills/skill_object_contact.h"

namespace game {

void PartOfOrvel::describe(engine::TypeBuilder<PartOfOrvel>& t) {
    t.base<engine::Component>().op("Hide", &PartOfOrvel::Hide);
}

void PartOfOrvel::Awake() {
    sprite_ = gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (const engine::Renderer* r = sprite_.get()) startSprite = r->picture;
}

void PartOfOrvel::OnTriggerEnter(engine::Collider2D& other) {
    strikeOnContact(*this, other, {SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::Hit1, false});
}

void PartOfOrvel::Hide() {
    // The picture is put back even if the part is already inactive; the return below skips just
    // the trace and the deactivation.
    if (engine::Renderer* r = sprite_.get()) r->picture = startSprite;
    if (!gameObject().activeSelf()) return;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
