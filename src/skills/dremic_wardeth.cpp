/*
 * Shows the summoned figure at one of two points beside the fighter, unless the check made at
 * Start refused it.
 */
#include "skills/dremic_wardeth.h"

#include "platform/game_object.h"

#include "skills/directional_skill.h"

namespace game {

void DremicWardeth::describe(engine::TypeBuilder<DremicWardeth>& t) {
    t.base<Skill1>()
        .field("wardeth", &DremicWardeth::wardeth)
        .field("pointLeft", &DremicWardeth::pointLeft)
        .field("pointRight", &DremicWardeth::pointRight)
        .op("Genwardeth", &DremicWardeth::Genwardeth);
}

void DremicWardeth::Start() { refused_ = !checkShownObject(*this, wardeth, "DremicWardeth.wardeth"); }

// Only the figure is covered by refused_; the two points go on as they are, unset or not.
void DremicWardeth::Genwardeth() {
    if (!refused_) showAtFacingSide(*this, "DremicWardeth", wardeth.get(), pointLeft.get(), pointRight.get());
}

} // namespace game
