/*
 * Spawns the combo's closing effect when the animation asks for it. Start checks the template
 * once, and GenFinishComboSkillEffect does nothing if that check failed.
 */
#include "skills/finish_combo_script.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_object_kinds.h"

namespace game {

void FinishComboScript::describe(engine::TypeBuilder<FinishComboScript>& t) {
    t.base<engine::Component>()
        .field("skillEffect", &FinishComboScript::skillEffect)
        .field("skillTransform", &FinishComboScript::skillTransform)
        .op("GenFinishComboSkillEffect", &FinishComboScript::GenFinishComboSkillEffect);
}

// An empty skillEffect is allowed: it skips the check, and the spawn then quietly does nothing.
void FinishComboScript::Start() {
    if (!skillEffect.empty())
        refused_ =
            !checkSpawnedTemplate(engine(), gameObject(), skillEffect.name, "FinishComboScript.skillEffect");
}

void FinishComboScript::GenFinishComboSkillEffect() {
    PlayerController* p = PlayerController::Instance.get();
    if (refused_ || skillEffect.empty() || !p || p->isDie) return;
    engine::GameObject* at = skillTransform.get();
    engine::Transform& from = at ? at->transform : transform();
    engine::GameObject* copy = engine().instantiate(skillEffect, from.position(), from.eulerAngles());
    // The copy gets the facing of this moment by message, since its rotation comes from the spawn
    // point and need not match the fighter's.
    if (copy) engine().sendMessage(*copy, "SetDirection", p->currentDirection);
}

} // namespace game
