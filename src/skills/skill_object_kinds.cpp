/*
 * Finds skill objects used in the wrong way by comparing component type names with two fixed
 * tables. checkReusableObject walks a live object and its children for a destroying kind, once the
 * chains among them have checked their own links. checkSpawnedTemplate walks a template's
 * description for a hiding kind, so no copy has to be made. Each names the first offender it
 * meets, reports it with the owner's template file, path and field, and returns false.
 */
#include "skills/skill_object_kinds.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_data.h"
#include "skills/oc_xoay_skill_object.h"

namespace game {

namespace {

// One kind a line, so each skill that brings a kind adds a line of its own.
// clang-format off
const char* const kHiding[] = {
    "SkillObject2",
    "SkillObjectRotated",
    "SkillObjectDontDestroy",
    "MediumSkillObject",
    "PartOfOrvel",
    "OrvelScript",
    "PushCharkaObject",
    "WardethObjectOfDremic",
    "OcXoaySkillObject",
    "VelkanSwordObject",
    "LightingDefendObject",
    "PloffLeg",
    "PloffCenterObject",
    "ZanthExplosionBomb",
};
// A type in neither table passes both checks, so a new kind needs its line here or above before
// its misuse is reported.
const char* const kDestroying[] = {
    "SkillObject",
    "SkillObjecArrow",
    "SmallSkillObject",
    "LoopSkillObject",
    "OrvelSkillObject",
    "LumoraBall",
    "HadroBigbangBall",
    "OcXoay",
    "MiniBlast",
    "BigballBall",
    "MiniBomb",
};
// clang-format on

template <size_t N> bool among(const char* const (&names)[N], const std::string& name) {
    // Whole names are compared: "SkillObject2" is found among the hiding kinds and does not match
    // the destroying "SkillObject".
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// The template the owner was made from: its own, or the nearest one above it.
std::string fileOf(const engine::GameObject& owner) {
    // Starts at the owner itself and climbs. A nearest templateName of "Blade" gives
    // "templates/Blade.json"; with none up to the root the result is an empty string.
    for (const engine::GameObject* o = &owner; o; o = o->parent())
        if (!o->templateName().empty()) return "templates/" + o->templateName() + ".json";
    return {};
}

// The first hiding kind in the template's objects, or null.
const char* hidingKindIn(const engine::ObjectDesc& o) {
    // An object's own components are tried before its children, depth first. A component whose
    // type is null is passed over.
    for (const engine::ComponentDesc& c : o.components)
        if (c.type && hidesForReuse(c.type->name)) return c.type->name.c_str();
    for (const engine::ObjectDesc& child : o.children)
        if (const char* kind = hidingKindIn(child)) return kind;
    return nullptr;
}

const char* destroyingKindIn(const engine::GameObject& o) {
    // Same order as hidingKindIn, but over the components of live objects instead of a template's
    // description.
    for (const auto& c : o.components())
        if (destroysItself(c->type().name)) return c->type().name.c_str();
    for (const engine::GameObject* child : o.children())
        if (const char* kind = destroyingKindIn(*child)) return kind;
    return nullptr;
}

} // namespace

std::string templateFileOf(const engine::GameObject& object) { return fileOf(object); }

bool hidesForReuse(const std::string& typeName) { return among(kHiding, typeName); }
bool destroysItself(const std::string& typeName) { return among(kDestroying, typeName); }

// Chains are checked as their fighter loads, not at their first cast: an inactive object wakes late.
static bool chainsSound(const engine::GameObject& o) {
    bool sound = true;
    if (auto* chain = o.GetComponent<OcXoaySkillObject>()) sound = chain->CheckLinks();
    // The recursive call has to stand left of &&: with sound first, one bad chain would
    // short-circuit the rest and later chains would go unchecked.
    for (const engine::GameObject* child : o.children()) sound = chainsSound(*child) && sound;
    return sound;
}

bool checkReusableObject(engine::Engine& engine, engine::GameObject& owner, const engine::GameObject& object,
                         const std::string& field) {
    // A failed chain ends the check here, before the search for a destroying kind.
    if (!chainsSound(object)) return false;
    const char* kind = destroyingKindIn(object);
    if (!kind) return true;
    engine.reportDataError(
        {fileOf(owner), owner.path(), field,
         "\"" + object.name + "\" is shown again at each cast but carries " + kind +
             ", which destroys it: use a hiding kind (SkillObject2, SkillObjectRotated, "
             "SkillObjectDontDestroy, MediumSkillObject, PushCharkaObject, ...) or spawn it as a copy"});
    return false;
}

bool checkSpawnedTemplate(engine::Engine& engine, engine::GameObject& owner, const std::string& templateName,
                          const std::string& field) {
    const engine::TemplateDesc* t = engine.assets().findTemplate(templateName);
    if (!t) return true; // a missing template is reported where it is made
    const char* kind = hidingKindIn(t->root);
    if (!kind) return true;
    engine.reportDataError(
        {fileOf(owner), owner.path(), field,
         "the copies of template \"" + templateName + "\" (" + t->file + ") carry " + kind +
             ", which only hides them and would keep every copy for ever: use a destroying "
             "kind (SkillObject, SkillObjecArrow, SmallSkillObject, LoopSkillObject, the balls)"});
    return false;
}

} // namespace game
