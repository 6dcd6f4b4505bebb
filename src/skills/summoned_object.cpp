/*
 * Checks a reusable object once and then shows it again for each cast. The object is moved and
 * switched on and off, never created or destroyed here, so a cast allocates no new one.
 */
#include "skills/summoned_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "skills/skill_object_kinds.h"

namespace game {

bool checkSummonedObject(engine::Component& skill, const engine::GameObject* object,
                         const std::string& field) {
    engine::GameObject& owner = skill.gameObject();
    if (!object) {
        skill.engine().reportDataError({templateFileOf(owner), owner.path(), field,
                                        "names no object: give it the path of the fighter's reusable child "
                                        "that the skill shows"});
        return false;
    }
    return checkReusableObject(skill.engine(), owner, *object, field);
}

void showSummonedObject(engine::Component& skill, engine::GameObject& object, const engine::GameObject* at,
                        float yAngle) {
    if (object.activeSelf()) object.setActive(false);
    // Only the position is taken from the spawn point; its rotation is not copied.
    const engine::Transform& from = at ? at->transform : skill.transform();
    object.transform.setPosition(from.position());
    // Zero is a real angle and turns the object, while the default -1 keeps its present one. A
    // quarter turn the other way must therefore be passed as 270, not -90.
    if (yAngle >= 0) {
        engine::Vec3 e = object.transform.eulerAngles();
        object.transform.setEulerAngles({e.x, yAngle, e.z});
    }
    // Shown last, so it is already placed and turned when it becomes active.
    object.setActive(true);
}

} // namespace game
