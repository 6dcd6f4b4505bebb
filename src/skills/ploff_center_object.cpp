/*
 * Times a shown ring in two ways from the same moment in OnEnable: a routine that hides it, and a
 * start time from which shownFraction is worked out.
 */
#include "skills/ploff_center_object.h"

#include <algorithm>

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
    shownAt_ = engine().time.time;
    startRoutine(hideAfterTime(), "HideAfterTime");
}

float PloffCenterObject::shownFraction() const {
    // A time of 0 or less counts as run out, which also avoids dividing by it. With time 0.5, a
    // ring shown 0.2 seconds ago gives 0.4.
    if (time <= 0) return 1;
    return std::clamp(float((engine().time.time - shownAt_) / time), 0.0f, 1.0f);
}

engine::Routine PloffCenterObject::hideAfterTime() {
    co_await engine::WaitSeconds{time};
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
