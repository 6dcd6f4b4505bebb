/*
 * Fills an engine with a fixed line-up: a camera, a strip of portraits, two rows of fighters, then
 * enemies, effects and poses below. The tables hold pictures, controllers and sizes, and the setup
 * function walks them, spacing each row around x = 0. Every standing figure goes through one
 * helper, which builds a tagged body with an animator and a child carrying the picture. The first
 * controller or template that fails to load ends the build with a message in `error` and a false
 * return, and objects made before it stay in the engine.
 */
#include "presentation/draw/figure_gallery.h"

#include <string>

#include "core/roster.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "presentation/draw/figure_looks.h"

namespace game {

using namespace engine;

namespace {

// Picture names double as lookup keys: the pose row finds an enemy's size here by matching
// `picture`.
struct Figure {
    const char* picture;
    const char* controller;
    Vec2 size;
};

// The enemy pictures with their templates' sprite sizes, so they stand as tall as in a match.
constexpr Figure kEnemies[] = {
    {"enemy_walker", "enemy_walker", {1.2f, 2.0f}}, {"enemy_1_grunt", "enemy_1", {1.2f, 2.0f}},
    {"enemy_2_runner", "enemy_2", {1.1f, 1.9f}},    {"enemy_3_brute", "enemy_3", {1.6f, 2.5f}},
    {"enemy_4_lancer", "enemy_4", {1.6f, 2.1f}},    {"enemy_5_bouncer", "enemy_5", {1.3f, 2.0f}},
    {"enemy_6_ambusher", "enemy_6", {1.1f, 1.8f}},  {"enemy_7_mystic", "enemy_7", {1.3f, 2.1f}},
    {"enemy_8_phantom", "enemy_8", {1.2f, 2.0f}},   {"enemy_9_robot", "enemy_9", {1.4f, 2.2f}},
    {"enemy_10_veteran", "enemy_10", {1.3f, 2.1f}}, {"boss", "boss", {2.0f, 3.0f}},
};

// One frozen moment of a figure. The tag matters beyond grouping, since the figure painter fades
// and tumbles a body tagged "Enemy_Die".
struct Pose {
    const char* picture;
    const char* controller;
    const char* state;
    float clipTime; // where the state is about one second in
    const char* tag;
    bool facingLeft;
};

constexpr Pose kPoses[] = {
    {"fighter_0", "fighter_0", "Idle", 0.5f, "Player", false},
    {"fighter_0", "fighter_0", "Move", 0.1f, "Player", false},
    {"fighter_0", "fighter_0", "Attack1", 0.08f, "Player", false},
    {"fighter_0", "fighter_0", "Attack2", 0.08f, "Player", false},
    {"fighter_0", "fighter_0", "Attack3", 0.09f, "Player", false},
    {"fighter_0", "fighter_0", "IdleSuper", 0.3f, "Player", false},
    {"fighter_0", "fighter_0", "Dying", 0.35f, "Player", false},
    {"enemy_walker", "enemy_walker", "Running", 0.1f, "Enemy", true},
    {"enemy_walker", "enemy_walker", "Attack1", 0.28f, "Enemy", true},
    {"enemy_3_brute", "enemy_3", "Slam", 0.45f, "Enemy", true},
    {"enemy_walker", "enemy_walker", "GetHit", 0.05f, "Enemy", true},
    {"enemy_walker", "enemy_walker", "Dying", 0.4f, "Enemy_Die", true},
};

// A figure as a match builds one: the tagged body with the animator, its picture on a child
// raised so the picture's bottom edge is the ground under the body.
GameObject* place(Engine& e, const char* picture, const char* controller, const char* state, Vec2 size,
                  Vec2 feet, const char* tag, bool facingLeft, float speed, std::string& error) {
    GameObject* body = e.createObject(picture);
    body->tag = tag;
    // The body's origin is one unit above its feet, whatever the figure's size; the child's offset
    // below makes up the difference.
    body->transform.setPosition({feet.x, feet.y + 1.0f, 0});
    // A half turn about y points the body's right axis to negative x, which the painter reads as
    // facing left and mirrors.
    if (facingLeft) body->transform.setEulerAngles({0, 180, 0});
    auto* animator = body->AddComponent<Animator>();
    if (!animator->setController(controller)) {
        error = std::string("the gallery cannot load the animation controller ") + controller;
        return nullptr;
    }
    // The controller has to be in place first, because the state named here is one of its own.
    animator->Play(state);
    animator->speed = speed;
    GameObject* sprite = e.createObject("Sprite", body);
    // Puts the picture's centre at feet.y + size.y / 2. A figure 2.5 tall gets a local y of 0.25,
    // so its centre is 1.25 above the feet and its bottom edge exactly on them; one 2.0 tall gets
    // 0.
    sprite->transform.setLocalPosition({0, size.y / 2 - 1.0f, 0});
    auto* renderer = sprite->AddComponent<Renderer>();
    renderer->picture = PictureRef{picture};
    renderer->size = size;
    // The first letter is enough to choose: "Player" gives the fighter layer, and both "Enemy" and
    // "Enemy_Die" give the enemy one.
    renderer->layer = tag[0] == 'P' ? "Fighter" : "Enemy";
    return body;
}

} // namespace

bool setUpFigureGallery(Engine& e, std::string& error) {
    GameObject* cam = e.createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 10;

    // The portraits along the top, as the HUD and the roster show them; the fighters in two rows.
    const int fighters = Roster::of(e).count();
    for (int i = 0; i < fighters; ++i) {
        GameObject* badge = e.createObject("Portrait" + std::to_string(i));
        auto* image = badge->AddComponent<Image>();
        image->picture = PictureRef{"portrait_" + std::to_string(i)};
        image->anchor = {0.5f, 0.955f};
        // Centres the strip on its anchor: three fighters get offsets -84, 0 and 84. With badges
        // 76 wide, the step of 84 leaves a gap of 8.
        image->offset = {(float(i) - float(fighters - 1) / 2) * 84.0f, 0};
        image->size = {76, 76};
    }

    constexpr float kStep = 2.75f;
    // Rounds up, so seven fighters stand as four above and three below, the lower row leaving its
    // last column empty. With no fighters this is 0, but the loop that takes a remainder by it
    // does not run.
    const int perRow = (fighters + 1) / 2;
    for (int i = 0; i < fighters; ++i) {
        std::string name = "fighter_" + std::to_string(i);
        int column = i % perRow;
        float y = i < perRow ? 5.6f : 0.9f;
        if (!place(e, name.c_str(), name.c_str(), "Idle", {1.2f, 2.0f},
                   {(float(column) - float(perRow - 1) / 2) * kStep, y}, "Player", false, 1, error))
            return false;
    }
    constexpr int kEnemyCount = int(sizeof kEnemies / sizeof kEnemies[0]);
    for (int i = 0; i < kEnemyCount; ++i) {
        const Figure& f = kEnemies[i];
        // 5.5 is half of 12 - 1, which centres the twelve enemies from x = -15.125 to 15.125. It
        // is a literal, so a change in the table's length must change it too; the pose row uses
        // the same number.
        if (!place(e, f.picture, f.controller, "Idle", f.size, {(float(i) - 5.5f) * kStep, -4.1f}, "Enemy",
                   true, 1, error))
            return false;
    }
    // The effects and pickups, held at a telling moment: each burst's clock is stretched so that
    // one second in it is as far through its life as `at` says, its particles slowed to match.
    struct Effect {
        const char* templateName;
        // Must be above zero, because the stretched lifetime is one divided by it.
        float at; // fraction of its life shown
    };
    constexpr Effect kEffects[] = {
        {"effect_hit1", 0.25f},  {"effect_hit2", 0.35f},  {"effect_hit3", 0.15f}, {"effect_skill1", 0.3f},
        {"effect_skill2", 0.3f}, {"effect_sword", 0.3f},  {"effect_dust", 0.4f},  {"effect_unused1", 0.4f},
        {"pickup_coin", 0.5f},   {"pickup_health", 0.5f}, {"pickup_mana", 0.5f},  {"pickup_weapon", 0.5f}};
    constexpr int kEffectCount = int(sizeof kEffects / sizeof kEffects[0]);
    for (int i = 0; i < kEffectCount; ++i) {
        // Twelve effects and the miss marker after them make thirteen columns, so index 6 is the
        // middle one at x = 0.
        GameObject* o =
            e.instantiate(TemplateRef{kEffects[i].templateName}, {(float(i) - 6) * 2.4f, -6.1f, 0});
        if (!o) {
            error = std::string("the gallery cannot make ") + kEffects[i].templateName;
            return false;
        }
        if (auto* p = o->GetComponent<ParticleSystem>()) {
            // Read before the lifetime is overwritten. With a lifetime of 0.4 and `at` 0.25 the
            // real age is 0.1: speed drops to a tenth and the lifetime becomes 4, so after one
            // second a particle is a quarter through its life and has gone as far as it normally
            // would in 0.1 seconds.
            const float realAge = kEffects[i].at * p->startLifetime;
            p->speed *= realAge;
            p->startLifetime = 1.0f / kEffects[i].at;
        }
    }
    GameObject* miss = e.createObject("MissMarker");
    miss->transform.setPosition({(float(kEffectCount) - 6) * 2.4f, -6.4f, 0});
    auto* missAnimator = miss->AddComponent<Animator>();
    if (!missAnimator->setController("miss_marker")) {
        error = "the gallery cannot load the animation controller miss_marker";
        return false;
    }
    missAnimator->speed = 0.15f;
    auto* missPicture = miss->AddComponent<Renderer>();
    missPicture->picture = PictureRef{"miss_marker"};
    missPicture->size = {1.0f, 0.5f};
    missPicture->layer = "SkillEffect";

    constexpr int kPoseCount = int(sizeof kPoses / sizeof kPoses[0]);
    for (int i = 0; i < kPoseCount; ++i) {
        const Pose& p = kPoses[i];
        const Figure* enemy = nullptr;
        // The names are compared as strings, since comparing the two char pointers would compare
        // addresses. A fighter's picture matches no row and takes the size used in the fighter
        // rows.
        for (const Figure& f : kEnemies)
            if (std::string(f.picture) == p.picture) enemy = &f;
        Vec2 size = enemy ? enemy->size : Vec2{1.2f, 2.0f};
        // The clip time is passed as the animator's speed: at speed 0.45, one second of real time
        // brings the slam to 0.45 seconds.
        if (!place(e, p.picture, p.controller, p.state, size, {(float(i) - 5.5f) * kStep, -9.3f}, p.tag,
                   p.facingLeft, p.clipTime, error))
            return false;
    }
    return true;
}

} // namespace game
