/*
 * Shows one reusable object each time GenSkillEffect is called, with Start as the gate: a failed
 * check sets refused_ and later calls do nothing. A null pointRight falls back to the fighter's
 * own transform.
 */
#include "skills/arvo_push_skill.h"

#include "platform/game_object.h"

#include "skills/directional_skill.h"

namespace game {

void ArvoPushSkill::describe(engine::TypeBuilder<ArvoPushSkill>& t) {
    t.base<Skill1>()
        .field("fireBallObject", &ArvoPushSkill::fireBallObject)
        .field("pointRight", &ArvoPushSkill::pointRight)
        .op("GenSkillEffect", &ArvoPushSkill::GenSkillEffect);
}

void ArvoPushSkill::Start() {
    refused_ = !checkShownObject(*this, fireBallObject, "ArvoPushSkill.fireBallObject");
}

void ArvoPushSkill::GenSkillEffect() {
    if (!refused_) showAtPoint(*this, "ArvoPushSkill", fireBallObject.get(), pointRight.get());
}

} // namespace game
