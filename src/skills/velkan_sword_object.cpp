/*
 * Turns trigger contacts into killing blows, handing each one to `strikeOnContact` while
 * `lastingSkillMayStrike` permits it. `OnEnable` and `Hide` trace the two ends of a showing.
 */
#include "skills/velkan_sword_object.h"

#include "platform/game_object.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_contact.h"

namespace game {

void VelkanSwordObject::describe(engine::TypeBuilder<VelkanSwordObject>& t) {
    t.base<engine::Component>()
        .op("Hide", &VelkanSwordObject::Hide)
        .op("MakeSwordSound", &VelkanSwordObject::MakeSwordSound);
}

void VelkanSwordObject::OnEnable() { traceSkillObject(*this, "spawned"); }

void VelkanSwordObject::OnTriggerEnter(engine::Collider2D& other) {
    if (!lastingSkillMayStrike()) return;
    strikeOnContact(*this, other, {SkillBlow::Kill, SkillMark::Sword, SkillSound::Sword, true});
}

void VelkanSwordObject::Hide() {
    // A sword that is already hidden returns before the trace, so a repeated `Hide` adds no second
    // "hidden" line.
    if (!gameObject().activeSelf()) return;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

void VelkanSwordObject::MakeSwordSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSwordSound();
}

} // namespace game
