#include "skills/ploff_center_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "skills/skill_object_contact.h"

namespace game {

void PloffCenterObject::describe(engine::TypeBuilder<PloffCenterObject>& t) {
    t.base<engine::Component>().field("time", &PloffCenterObject::time);
}

// Deactivation stops the routine, so a ring shown again starts its own count afresh.
void PloffCenterObject::OnEnable() {
    traceSkillObject(*this, "spawned");
    startRoutine(hideAfterTime(), "HideAfterTime");
}

engine::Routine PloffCenterObject::hideAfterTime() {
    co_await engine::WaitSeconds{time};
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
