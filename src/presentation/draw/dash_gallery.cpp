/*
 * Builds a static scene from the roster: each fighter's look name is read from its template,
 * resolved to a FastMoveLookInfo, then shown by two runners and a caption in one grid cell. The
 * runners carry no FastMoveLook component, so the dash painter draws its preview path instead of a
 * recorded dash. World positions and caption pixels share the scale constants below, so these must
 * change together.
 */
#include "presentation/draw/dash_gallery.h"

#include "core/roster.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_data.h"
#include "platform/ui.h"
#include "skills/fast_move_look.h"

namespace game {

using namespace engine;

namespace {

constexpr float kOrthographicSize = 10;
// 1080 / 20 = 54 pixels per world unit.
constexpr float kPixelsPerUnit = 1080 / (2 * kOrthographicSize); // at the design size
constexpr int kColumns = 6;
constexpr float kCellWidth = 5.8f, kCellHeight = 6.2f;

// The look the fighter's file gives its dash, or empty.
std::string lookOf(Engine& e, int fighter) {
    const TemplateDesc* t = e.assets().findTemplate("fighter_" + std::to_string(fighter));
    if (!t) return {};
    for (const ComponentDesc& c : t->root.components) {
        if (!c.type || c.type->name != "SkillFastMove") continue;
        // A component without a string "look" doesn't end the search; the outer loop goes on to
        // the next one.
        for (const auto& [field, value] : c.fields)
            if (field && field->name == "look" && value.is_string()) return value.get<std::string>();
    }
    return {};
}

// A caption centred on `world`.
void label(Engine& e, const std::string& text, Vec2 world) {
    auto* t = e.createObject("Label " + text)->AddComponent<Text>();
    t->anchor = {0, 0};
    // Assumes a camera centred on the origin: world (0, 0) lands on pixel (960, 540), and x =
    // -14.5 on 177.
    t->offset = {960 + world.x * kPixelsPerUnit, 540 + world.y * kPixelsPerUnit};
    t->size = {kCellWidth * kPixelsPerUnit, 30};
    t->fontSize = 22;
    t->text = text;
}

// The fighter caught mid-stride, facing `turn`, its look's trail behind it.
bool runner(Engine& e, int fighter, const FastMoveLookInfo& look, Vec2 at, float turn, std::string& error) {
    const std::string name = "fighter_" + std::to_string(fighter);
    GameObject* body = e.createObject(name);
    body->tag = "Player"; // drawn as a fighter is
    body->transform.setPosition({at.x, at.y, 0});
    // The painter takes the dash's direction from the sign of the transform's right axis, so a
    // turn of 180 flips the child trail too.
    body->transform.setEulerAngles({0, turn, 0});
    auto* animator = body->AddComponent<Animator>();
    if (!animator->setController(name)) {
        error = "the dash gallery cannot load the animation controller " + name;
        return false;
    }
    animator->Play("Move");
    auto* sprite = e.createObject("Sprite", body)->AddComponent<Renderer>();
    sprite->picture = PictureRef{name};
    sprite->size = {1.2f, 2.0f};
    sprite->layer = "Fighter";
    auto* trail = e.createObject("Skill2Look", body)->AddComponent<Renderer>();
    trail->picture = PictureRef{std::string(look.picture)};
    // The width must stay above 0, as the painter divides by it to get its scale.
    trail->size = {kCellWidth, 3};
    trail->layer = "Fighter";
    trail->order = -8;
    return true;
}

} // namespace

bool setUpDashGallery(Engine& e, std::string& error) {
    GameObject* cam = e.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = kOrthographicSize;
    const Roster& roster = Roster::of(e);
    int cell = 0;
    for (int id = 0; id < roster.count(); ++id) {
        const FastMoveLookInfo* look = findFastMoveLook(lookOf(e, id));
        // Skipped fighters don't advance the cell, so the grid has no gaps.
        if (!look) continue;
        const float x = (float(cell % kColumns) - float(kColumns - 1) / 2) * kCellWidth;
        // Rows sit at 6.2, 0 and -6.2; a fourth, at -12.4, would fall below the view's edge at
        // -10, so 18 looks fit.
        const float y = 6.2f - float(cell / kColumns) * kCellHeight;
        // On failure the objects already created stay in the scene.
        if (!runner(e, id, *look, {x + 1.6f, y + 1.0f}, 0, error)) return false;
        if (!runner(e, id, *look, {x - 1.6f, y - 1.6f}, 180, error)) return false;
        label(e, roster.name(id) + ": " + std::string(look->name), {x, y + 2.4f});
        ++cell;
    }
    return true;
}

} // namespace game
