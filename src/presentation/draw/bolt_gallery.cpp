/*
 * Builds a grid of posed fighters with their bolts, one cell for a Skill1Script that names both a
 * look and an effect. setUpBoltGallery makes the camera, has castsOf read the choices straight
 * from the templates, and then places a body, a copy of the effect and a caption per cell. Bodies
 * and bolts stand in world units but captions in screen pixels, so the camera size and the pixel
 * scale must agree. The first failure ends the build with its reason in error, and what was
 * already made is not removed.
 */
#include "presentation/draw/bolt_gallery.h"

#include <string>
#include <vector>

#include "core/roster.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/scene_data.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

constexpr float kOrthographicSize = 10;
// 1080 / 20 gives 54 pixels a unit, so a caption at x = 2 sits 108 pixels right of the middle.
constexpr float kPixelsPerUnit = 1080 / (2 * kOrthographicSize); // at the design size
constexpr int kColumns = 5;
constexpr float kCellWidth = 6.6f, kRowHeight = 6.2f;
constexpr float kShownAt = 0.18f; // through the bolt's life at one second in

struct Cast {
    int fighter;
    std::string look;
    std::string effect; // the template the slot spawns
};

// The Skill1Script components of a fighter's object and its children (a fighter whose controller
// sits on a child carries its skills there).
void skillsOfObject(const ObjectDesc& o, std::vector<const ComponentDesc*>& out) {
    // An object's own components come before those of its children. The pointers lead into the
    // template's data and are good only while that data stays in place; castsOf copies out the
    // strings it keeps.
    for (const ComponentDesc& c : o.components)
        if (c.type && c.type->name == "Skill1Script") out.push_back(&c);
    for (const ObjectDesc& child : o.children) skillsOfObject(child, out);
}

// The fighters whose Skill1Script names a look, as their templates say.
std::vector<Cast> castsOf(Engine& e) {
    std::vector<Cast> casts;
    for (int id = 0; id < Roster::of(e).count(); ++id) {
        const TemplateDesc* t = e.assets().findTemplate("fighter_" + std::to_string(id));
        if (!t) continue;
        std::vector<const ComponentDesc*> skills;
        skillsOfObject(t->root, skills);
        for (const ComponentDesc* c : skills) {
            Cast cast{id, {}, {}};
            for (const auto& [field, value] : c->fields) {
                // Entries with no field description or with a value that is not a string are
                // passed over, which leaves look or effect empty and drops the cast below.
                if (!field || !value.is_string()) continue;
                if (field->name == "look") cast.look = value.get<std::string>();
                if (field->name == "skillEffect") cast.effect = value.get<std::string>();
            }
            const std::string prefix = "template:";
            // Only a prefix at the very start is cut: "template:x" becomes "x", and a bare name
            // stays as it is.
            if (cast.effect.rfind(prefix, 0) == 0) cast.effect.erase(0, prefix.size());
            if (!cast.look.empty() && !cast.effect.empty()) casts.push_back(cast);
        }
    }
    return casts;
}

// A caption centred on `world`.
void label(Engine& e, const std::string& text, Vec2 world) {
    auto* t = e.createObject("Label " + text)->AddComponent<Text>();
    t->anchor = {0, 0};
    t->offset = {960 + world.x * kPixelsPerUnit, 540 + world.y * kPixelsPerUnit};
    t->size = {360, 34};
    t->fontSize = 24;
    t->text = text;
}

// The fighter at the moment of its cast, facing `facing`.
bool fighterAt(Engine& e, int id, Vec2 feet, float facing, std::string& error) {
    const std::string name = "fighter_" + std::to_string(id);
    GameObject* body = e.createObject(name);
    body->tag = "Player"; // drawn as a fighter's figure
    body->transform.setPosition({feet.x, feet.y + 0.9f, 0});
    body->transform.setEulerAngles({0, facing < 0 ? 180.0f : 0.0f, 0});
    auto* animator = body->AddComponent<Animator>();
    if (!animator->setController(name)) {
        error = "the bolt gallery cannot load the animation controller " + name;
        return false;
    }
    animator->Play("Skill1");
    // One second on the sheet moves the pose by only 0.05 seconds of the clip.
    animator->speed = 0.05f; // held near the thrust of the arm
    auto* sprite = e.createObject("Sprite", body)->AddComponent<Renderer>();
    sprite->picture = PictureRef{name};
    sprite->size = {1.2f, 2.0f};
    sprite->layer = "Fighter";
    return true;
}

} // namespace

bool setUpBoltGallery(Engine& e, std::string& error) {
    GameObject* cam = e.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = kOrthographicSize;
    const std::vector<Cast> casts = castsOf(e);
    for (size_t i = 0; i < casts.size(); ++i) {
        const Cast& c = casts[i];
        // Cast 7 goes to row 1, column 2.
        const int row = int(i) / kColumns, column = int(i) % kColumns;
        const float facing = row == 1 ? -1.0f : 1.0f;
        const float left = (float(column) - float(kColumns) / 2) * kCellWidth;
        // Rows stand at 4.2, -2.0 and -8.2 in a view from -10 to 10, so there is room for three,
        // or fifteen casts.
        const float groundY = 4.2f - float(row) * kRowHeight;
        // The fighter stands 0.9 inside the edge it casts away from, leaving the rest of the cell
        // to the bolt.
        const Vec2 feet{facing > 0 ? left + 0.9f : left + kCellWidth - 0.9f, groundY};
        if (!fighterAt(e, c.fighter, feet, facing, error)) return false;
        GameObject* bolt = e.instantiate(TemplateRef{c.effect}, {feet.x + facing * 2.6f, groundY + 1.8f, 0},
                                         {0, facing < 0 ? 180.0f : 0.0f, 0});
        if (!bolt) {
            error = "the bolt gallery cannot make template " + c.effect;
            return false;
        }
        // A lifetime of 1 / 0.18, about 5.6 seconds, puts the bolt at 0.18 of its life after one
        // second.
        if (auto* clock = bolt->GetComponent<ParticleSystem>()) clock->startLifetime = 1.0f / kShownAt;
        label(e, Roster::of(e).name(c.fighter) + ": " + c.look + (facing < 0 ? " (left)" : ""),
              {left + kCellWidth / 2, groundY - 0.9f});
    }
    return true;
}

} // namespace game
