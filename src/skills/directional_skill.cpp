/*
 * Places skill objects in the world, either by moving and showing one the fighter already has or
 * by spawning a copy. The three placing functions need a living fighter, return null without one,
 * use the fighter's transform when no point is given, and trace what they placed. The two checks
 * belong at a skill's start; their result tells the caller whether to cast at all.
 */
#include "skills/directional_skill.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_object_kinds.h"

namespace game {

namespace {

// A fallen fighter counts as none, so an animation still running at the defeat places nothing.
PlayerController* livingFighter() {
    PlayerController* p = PlayerController::Instance.get();
    return p && !p->isDie ? p : nullptr;
}

void trace(engine::Component& skill, const char* skillName, const char* side,
           const engine::GameObject& object) {
    engine::Engine& e = skill.engine();
    if (!e.tracing()) return;
    e.traceLine("directionalSkill")
        .text("skill", skillName)
        .text("side", side)
        .text("object", object.name)
        .number("x", object.transform.position().x);
}

// Shown afresh: an object still out from the last cast starts its animation again.
void show(engine::GameObject& object) {
    if (object.activeSelf()) object.setActive(false);
    object.setActive(true);
}

} // namespace

engine::GameObject* showAtFacingSide(engine::Component& skill, const char* skillName,
                                     engine::GameObject* object, engine::GameObject* pointLeft,
                                     engine::GameObject* pointRight) {
    PlayerController* p = livingFighter();
    if (!object || !p) return nullptr;
    // Anything but "left" counts as right, an empty direction included.
    const bool left = p->currentDirection == "left";
    engine::GameObject* point = left ? pointLeft : pointRight;
    const engine::Transform& at = point ? point->transform : p->transform();
    // Placed and turned before it is shown, so whatever runs on enabling already finds it in its
    // new place.
    object->transform.setPosition(at.position());
    // The point gives only the position here; its own turn is ignored, and any tilt the object had
    // is cleared.
    object->transform.setEulerAngles({0, left ? 180.0f : 0.0f, 0});
    show(*object);
    trace(skill, skillName, left ? "left" : "right", *object);
    return object;
}

engine::GameObject* showAtPoint(engine::Component& skill, const char* skillName, engine::GameObject* object,
                                engine::GameObject* point) {
    PlayerController* p = livingFighter();
    if (!object || !p) return nullptr;
    const engine::Transform& at = point ? point->transform : p->transform();
    object->transform.setPosition(at.position());
    object->transform.setEulerAngles(at.eulerAngles());
    show(*object);
    // The side is read from the turned object, not from currentDirection: a half turn about y
    // gives right().x = -1, so "left", while 0 or more gives "right".
    trace(skill, skillName, object->transform.right().x < 0 ? "left" : "right", *object);
    return object;
}

engine::GameObject* spawnAtPoint(engine::Component& skill, const char* skillName,
                                 const engine::TemplateRef& effect, engine::GameObject* point,
                                 bool tellDirection) {
    PlayerController* p = livingFighter();
    if (effect.empty() || !p) return nullptr;
    const engine::Transform& at = point ? point->transform : p->transform();
    engine::GameObject* copy = skill.engine().instantiate(effect, at.position(), at.eulerAngles());
    if (!copy) return nullptr;
    // The direction is passed on as it stands, whereas the trace below turns anything but "left"
    // into "right".
    if (tellDirection) skill.engine().sendMessage(*copy, "SetDirection", p->currentDirection);
    trace(skill, skillName, p->currentDirection == "left" ? "left" : "right", *copy);
    return copy;
}

// An object that is shown again at each cast has to outlast the cast, so one that is set must
// still pass checkReusableObject; only an unset one is reported here.
bool checkShownObject(engine::Component& skill, const engine::Ref<engine::GameObject>& object,
                      const char* field) {
    if (const engine::GameObject* o = object.get())
        return checkReusableObject(skill.engine(), skill.gameObject(), *o, field);
    skill.engine().reportDataError({templateFileOf(skill.gameObject()), skill.gameObject().path(), field,
                                    "names no object of the fighter's: the skill would show nothing"});
    return false;
}

// The counterpart for copies: a named template is judged by checkSpawnedTemplate, since each cast
// makes a new object, and only an empty one is reported here.
bool checkSpawnedEffect(engine::Component& skill, const engine::TemplateRef& effect, const char* field) {
    if (!effect.empty()) return checkSpawnedTemplate(skill.engine(), skill.gameObject(), effect.name, field);
    skill.engine().reportDataError({templateFileOf(skill.gameObject()), skill.gameObject().path(), field,
                                    "names no template: the skill would spawn nothing"});
    return false;
}

} // namespace game
