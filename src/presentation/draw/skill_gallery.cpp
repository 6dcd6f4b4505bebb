#include "presentation/draw/skill_gallery.h"

#include <string>

#include "core/roster.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "presentation/draw/skill_effect_painter.h"

namespace game {

using namespace engine;

namespace {

constexpr float kOrthographicSize = 10;
constexpr float kPixelsPerUnit = 1080 / (2 * kOrthographicSize); // at the design size

// A design-pixel point (origin bottom left of a 1920×1080 screen) for a world point of the gallery.
Vec2 designPoint(Vec2 world) { return {960 + world.x * kPixelsPerUnit, 540 + world.y * kPixelsPerUnit}; }

void label(Engine& e, const std::string& text, Vec2 at, float size = 22) {
    auto* t = e.createObject("Label " + text)->AddComponent<Text>();
    t->anchor = {0, 0};
    t->offset = at;
    t->size = {220, size * 1.4f};
    t->fontSize = size;
    t->text = text;
}

Image* child(Engine& e, GameObject* parent, const char* name, Vec2 offset, Vec2 size) {
    auto* image = e.createObject(name, parent)->AddComponent<Image>();
    image->anchor = {0, 0};
    image->offset = offset;
    image->size = size;
    return image;
}

struct HudButton {
    const char* name;
    std::string icon;
    float fill; // of its sweep; < 0: it has none (the item buttons)
    const char* count = nullptr;
    bool interactable = true;
    float refusedAt = -1;
};

// A button built the way the HUD's are: the Button on the object, its "Icon", "CoolDown" and
// "Count" children.
void hudButton(Engine& e, const HudButton& b, Vec2 at, float side) {
    GameObject* o = e.createObject(b.name);
    auto* button = o->AddComponent<Button>();
    button->anchor = {0, 0};
    button->offset = at;
    button->size = {side, side};
    button->interactable = b.interactable;
    button->refusedAt = b.refusedAt;
    child(e, o, "Icon", at, {side * 0.72f, side * 0.72f})->picture = PictureRef{b.icon};
    if (b.fill >= 0) {
        Image* sweep = child(e, o, "CoolDown", at, {side, side});
        sweep->radialFill = true;
        sweep->color = {0, 0, 0, 0.6f};
        sweep->fillAmount = b.fill;
    }
    if (b.count) {
        auto* count = e.createObject("Count", o)->AddComponent<Text>();
        count->anchor = {0, 0};
        count->offset = at + Vec2{side * 0.32f, -side * 0.34f};
        count->size = {side * 0.5f, side * 0.3f};
        count->fontSize = side * 0.24f;
        count->bold = true;
        count->text = b.count;
    }
}

// Every fighter's four icons in a grid along the top: a column per fighter, on ready buttons.
void iconGrid(Engine& e) {
    const int fighters = Roster::of(e).count();
    const char* kinds[] = {"skill1_", "skill2_", "skill3_", "skill_center_"};
    for (int i = 0; i < fighters; ++i)
        for (int k = 0; k < 4; ++k) {
            const float x = 960 + (float(i) - float(fighters - 1) / 2) * 84.0f, y = 1030 - 80.0f * float(k);
            hudButton(e, {"Icon grid", kinds[k] + std::to_string(i), 0}, {x, y}, 72);
        }
}

// One HUD as a match shows it, its buttons caught in the states they can be in.
void hudRow(Engine& e) {
    const HudButton buttons[] = {
        {"Skill1Left", "skill1_0", 0},
        {"Skill2Left", "skill2_4", 0.25f},
        {"Skill3Left", "skill3_9", 0.6f},
        {"SkillCenter", "skill_center_16", 0.9f},
        {"Skill1Right", "skill1_19", 0.4f, nullptr, true, 0.96f},
        {"Skill2Right", "skill2_21", 0, nullptr, false},
        {"ThrowLeft", "icon_weapon", 0.5f, "10"},
        {"ThrowRight", "icon_weapon", 0, "0", true, 0.9f},
        {"HealthItemButton", "icon_health_item", -1, "3"},
        {"ManaItemButton", "icon_mana_item", -1, "1"},
        {"Skill3Right", "skill_transform_5", 0.1f},
    };
    const char* captions[] = {"ready",   "fill 0.25",  "fill 0.6", "fill 0.9", "refused",  "disabled",
                              "weapons", "no weapons", "health",   "mana",     "transform"};
    constexpr int kCount = int(sizeof buttons / sizeof buttons[0]);
    for (int i = 0; i < kCount; ++i) {
        const Vec2 at{960 + (float(i) - float(kCount - 1) / 2) * 165.0f, 620};
        hudButton(e, buttons[i], at, 140);
        label(e, captions[i], at + Vec2{0, -92});
    }
}

// Each world picture at a moment that shows it: its particle system is its clock, stretched so
// that one second in it is `at` through its life.
void worldPictures(Engine& e) {
    struct Shown {
        std::string_view picture;
        float at; // through its life at one second; 0: it loops (no clock)
        Vec2 size;
        Color color;
    };
    const Shown shown[] = {
        {"throw_weapon", 0, {0.9f, 0.9f}, {1, 1, 1, 1}},
        {"strong_weapon", 0, {1.2f, 1.2f}, {1, 1, 1, 1}},
        {"explosion", 0.3f, {2.4f, 2.4f}, {1, 1, 1, 1}},
        {"skill_lightning", 0.2f, {1.6f, 2.4f}, {1, 1, 1, 1}},
        {"skill_seal", 0.5f, {2.6f, 2.2f}, {1, 1, 1, 1}},
        {"heal_effect", 0.45f, {1.6f, 2.4f}, {1, 1, 1, 1}},
        {"mana_effect", 0.4f, {1.6f, 2.4f}, {1, 1, 1, 1}},
        {"transform_burst", 0.35f, {2.8f, 2.8f}, {1, 1, 1, 1}},
    };
    constexpr int kCount = int(sizeof shown / sizeof shown[0]);
    for (int i = 0; i < kCount; ++i) {
        const Shown& s = shown[i];
        const Vec2 feet{(float(i) - float(kCount) / 2) * 3.6f + 1.2f, -8.4f};
        GameObject* o = e.createObject(std::string(s.picture));
        o->transform.setPosition({feet.x, feet.y + s.size.y / 2, 0});
        auto* renderer = o->AddComponent<Renderer>();
        renderer->picture = PictureRef{std::string(s.picture)};
        renderer->size = s.size;
        renderer->color = s.color;
        renderer->layer = "SkillEffect";
        if (s.at > 0) {
            auto* clock = o->AddComponent<ParticleSystem>();
            clock->picture = renderer->picture;
            clock->startLifetime = 1.0f / s.at;
        }
        label(e, std::string(s.picture), designPoint({feet.x, -9.6f}) - Vec2{110, 0});
    }
}

// A fighter in the super state, its aura behind it.
bool superFighter(Engine& e, std::string& error) {
    const Vec2 feet{(8 - 8.0f / 2) * 3.6f + 1.2f, -8.4f};
    GameObject* body = e.createObject("fighter_5");
    body->tag = "Player";
    body->transform.setPosition({feet.x, feet.y + 1.0f, 0});
    auto* animator = body->AddComponent<Animator>();
    if (!animator->setController("fighter_5")) {
        error = "the skill gallery cannot load the animation controller fighter_5";
        return false;
    }
    animator->Play("IdleSuper");
    GameObject* sprite = e.createObject("Sprite", body);
    sprite->transform.setLocalPosition({0, 0, 0});
    auto* renderer = sprite->AddComponent<Renderer>();
    renderer->picture = PictureRef{"fighter_5"};
    renderer->size = {1.2f, 2.0f};
    renderer->layer = "Fighter";
    GameObject* aura = e.createObject("Aura", body);
    aura->transform.setLocalPosition({0, 0.1f, 0});
    auto* glow = aura->AddComponent<Renderer>();
    glow->picture = PictureRef{"super_aura"};
    glow->size = {2.0f, 2.4f};
    glow->layer = "SkillEffect"; // drawn behind the fighter all the same
    label(e, "super_aura", designPoint({feet.x, -9.6f}) - Vec2{110, 0});
    return true;
}

} // namespace

bool setUpSkillGallery(Engine& e, std::string& error) {
    GameObject* cam = e.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = kOrthographicSize;
    iconGrid(e);
    hudRow(e);
    worldPictures(e);
    return superFighter(e, error);
}

} // namespace game
