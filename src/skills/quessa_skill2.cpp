/*
 * Adds a spawned ball to Skill1, whose casting it leaves unchanged. Start checks the effect once,
 * and GenSkarnEffect does nothing if that check refused it.
 */
#include "skills/quessa_skill2.h"

#include "platform/game_object.h"

#include "skills/directional_skill.h"

namespace game {

void QuessaSkill2::describe(engine::TypeBuilder<QuessaSkill2>& t) {
    t.base<Skill1>()
        .field("skillEffect", &QuessaSkill2::skillEffect)
        .field("skillTransform", &QuessaSkill2::skillTransform)
        .op("GenSkarnEffect", &QuessaSkill2::GenSkarnEffect);
}

void QuessaSkill2::Start() { refused_ = !checkSpawnedEffect(*this, skillEffect, "QuessaSkill2.skillEffect"); }

void QuessaSkill2::GenSkarnEffect() {
    if (!refused_) spawnAtPoint(*this, "QuessaSkill2", skillEffect, skillTransform.get(), true);
}

} // namespace game
