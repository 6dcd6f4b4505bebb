/*
 * Turns the live object tree into shapes for one frame. paintScene lays down the sky, gathers the
 * active renderers and images from the roots, sorts the renderers by layer rank and order, and
 * maps their bounds to pixels through the main camera. A renderer under a tagged fighter or enemy
 * becomes a stick figure, a background piece a dark gradient, anything else a block. Images come
 * last, already in screen pixels, so they cover the scene. Nothing is kept between frames.
 */
#include "presentation/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kSkyTop{0.11f, 0.16f, 0.32f, 1};
constexpr Color kSkyBottom{0.55f, 0.70f, 0.86f, 1};
constexpr float kPi = 3.14159265f;

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Back to front; layers the data does not know go with the default one.
int layerRank(const std::string& layer) {
    // Rank 1 belongs to the fallback below, so a renderer with an unknown layer lands over the
    // background but under pickups, enemies and fighters.
    if (layer == "Background") return 0;
    if (layer == "Pickup") return 2;
    if (layer == "Enemy") return 3;
    if (layer == "Fighter") return 4;
    if (layer == "SkillEffect") return 5;
    return 1;
}

// Appends parents before their children, depth first; that order later settles ties between
// renderers and the stacking of images. An inactive object cuts off its whole subtree. The
// pointers are borrowed from the objects.
template <class T> void collect(GameObject* o, std::vector<T*>& out) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components())
        if (T* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) out.push_back(t);
    for (GameObject* child : o->children())
        collect(child, out);
}

// One scale serves both axes, so shapes keep their proportions. With a view centred on 0,0, half
// size 8 by 5, on a screen 720 pixels high, the scale is 720 / 10 = 72 and world 0,0 lands on
// pixel 576,360.
struct WorldToPixels {
    Box view;
    float scale; // pixels per world unit
    Vec2 operator()(Vec2 w) const { return {(w.x - view.minX()) * scale, (w.y - view.minY()) * scale}; }
};

void addRoundedRect(ShapeBatch& batch, Vec2 min, Vec2 max, Color color) {
    // A 100 by 40 box gets 8 pixel corners; a shorter side under 7.5 pixels gives a radius below
    // 1.5 and stays square.
    float r = std::min(max.x - min.x, max.y - min.y) * 0.2f;
    // Overlapping pieces would show through a see-through colour: those stay square.
    if (r < 1.5f || color.a < 0.99f) {
        batch.addRect(min, max, color);
        return;
    }
    batch.addRect({min.x + r, min.y}, {max.x - r, max.y}, color);
    batch.addRect({min.x, min.y + r}, {min.x + r, max.y - r}, color);
    batch.addRect({max.x - r, min.y + r}, {max.x, max.y - r}, color);
    batch.addCircle({min.x + r, min.y + r}, r, color);
    batch.addCircle({max.x - r, min.y + r}, r, color);
    batch.addCircle({min.x + r, max.y - r}, r, color);
    batch.addCircle({max.x - r, max.y - r}, r, color);
}

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A fighter's or an enemy's picture sits on a child of the tagged object, which has the animator.
GameObject* figureOwner(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (p->compareTag("Player") || p->compareTag("Enemy")) return p;
    return nullptr;
}

// Scenery stays behind the action: a darkened gradient of its colour instead of a bright block.
void addScenery(ShapeBatch& batch, Vec2 min, Vec2 max, Color color) {
    Color bottom{color.r * 0.30f, color.g * 0.30f, color.b * 0.30f, color.a};
    Color top{color.r * 0.55f, color.g * 0.55f, color.b * 0.60f, color.a};
    batch.addVerticalGradient(min, max, bottom, top);
}

// A figure standing in the box, facing `facing` (+1 right, -1 left), posed by its animator state.
void addStickFigure(ShapeBatch& batch, Vec2 min, Vec2 max, float facing, Color color,
                    const Animator* animator, float seconds) {
    const float h = max.y - min.y, w = max.x - min.x;
    if (h <= 1 || w <= 1) return;
    const float thick = std::max(2.0f, h * 0.06f);
    const float headR = h * 0.11f;
    const Vec2 foot{(min.x + max.x) * 0.5f, min.y + thick * 0.5f};

    std::string state = animator ? animator->stateName() : std::string();
    float t = animator ? animator->normalizedTime() : 0;
    // Attack and death states are known by how their name begins, movement by a word anywhere in
    // it. An attack wins over movement for the lean and the front hand, while the legs still
    // follow the movement.
    bool attacking = startsWith(state, "Attack");
    bool dying = startsWith(state, "Dying") || startsWith(state, "Die") || startsWith(state, "Dead");
    bool moving = state.find("Run") != std::string::npos || state.find("Walk") != std::string::npos ||
                  state.find("Dash") != std::string::npos;

    // The figure in its own frame: x forward, y up, feet at the origin.
    float lean = attacking ? 0.10f : (moving ? 0.06f : 0.0f);
    Vec2 hip{0, h * 0.45f};
    Vec2 neck{h * lean, h * 0.76f};
    Vec2 head{neck.x + h * lean * 0.3f, neck.y + headR + thick * 0.5f};
    Vec2 shoulder = hip + (neck - hip) * 0.9f;
    // The moving stride swings through zero to both sides, so the legs swap places, at nearly two
    // full swings a second.
    float stride = moving ? std::sin(seconds * 12.0f) * 0.18f : 0.12f;
    Vec2 frontFoot{h * stride, 0}, backFoot{-h * stride, 0};
    float reach = h * 0.30f;
    // The hand goes out and back during an attack: for a figure 100 high it is 18 ahead of the
    // shoulder at t 0, 30 at t 0.5 and 18 again at t 1.
    Vec2 frontHand =
        attacking ? Vec2{shoulder.x + reach * (0.6f + 0.4f * std::sin(t * kPi)), shoulder.y + h * 0.02f}
                  : Vec2{shoulder.x + h * 0.12f, shoulder.y - h * 0.26f};
    Vec2 backHand{shoulder.x - h * 0.12f, shoulder.y - h * 0.26f};

    // Falling over backwards as the dying state plays out.
    float tilt = dying ? -std::min(1.0f, 0.35f + t) * kPi * 0.42f : 0.0f;
    // The turn starts at about 26 degrees and stops at about 76 once t reaches 0.65.
    float c = std::cos(tilt), s = std::sin(tilt);
    // The turn about the feet comes first, then the mirroring: a figure facing left is the exact
    // mirror of one facing right, tilt included.
    auto place = [&](Vec2 p) {
        Vec2 r{p.x * c - p.y * s, p.x * s + p.y * c};
        return Vec2{foot.x + r.x * facing, foot.y + r.y};
    };

    Color back{color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    batch.addLine(place(shoulder), place(backHand), thick, back);
    batch.addLine(place(hip), place(backFoot), thick, back);
    batch.addLine(place(hip), place(neck), thick, color);
    batch.addLine(place(hip), place(frontFoot), thick, color);
    batch.addLine(place(shoulder), place(frontHand), thick, color);
    batch.addCircle(place(head), headR, color);
}

} // namespace

Color pictureColor(std::string_view name) {
    // The uint8_t cast below makes bytes above 127 hash alike whether char is signed or not; the
    // unsigned product wraps by definition.
    uint32_t hash = 2166136261u; // FNV-1a
    for (char ch : name)
        hash = (hash ^ uint8_t(ch)) * 16777619u;
    float hue = float(hash % 360u) / 60.0f;
    // A fairly saturated, light colour of that hue.
    auto channel = [hue](float n) {
        // Channels run from 0.25 to 0.85. For hue 0, channel(5) gives 0.85 while channel(3) and
        // channel(1) give 0.25: a soft red.
        float k = std::fmod(n + hue, 6.0f);
        return 0.85f - 0.6f * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    };
    return {channel(5), channel(3), channel(1), 1};
}

void paintScene(Engine& engine, ShapeBatch& batch) {
    const float width = float(engine.input.screenWidth()), height = float(engine.input.screenHeight());
    batch.clear();
    batch.setView(width, height);
    batch.addVerticalGradient({0, 0}, {width, height}, kSkyBottom, kSkyTop);

    std::vector<Renderer*> renderers;
    std::vector<Image*> images;
    for (GameObject* root : engine.roots()) {
        collect(root, renderers);
        collect(root, images);
    }

    if (Camera* camera = engine.mainCamera()) {
        Box view = camera->viewBox();
        // A view without height gets scale 1 instead of a division by zero.
        WorldToPixels toPixels{view, view.half.y > 0 ? height / (2 * view.half.y) : 1};
        // The sort is stable, so renderers equal in layer and order keep their tree order and do
        // not swap places between frames.
        std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
            int ra = layerRank(a->layer), rb = layerRank(b->layer);
            return ra != rb ? ra < rb : a->order < b->order;
        });
        for (Renderer* r : renderers) {
            Box b = r->bounds();
            if (!b.overlaps(view)) continue;
            Vec2 min = toPixels({b.minX(), b.minY()}), max = toPixels({b.maxX(), b.maxY()});
            Color color = times(pictureColor(r->picture.name), r->color);
            if (GameObject* owner = figureOwner(r->gameObject())) {
                const Animator* animator = owner->GetComponentInChildren<Animator>();
                float facing = r->gameObject().transform.right().x < 0 ? -1.0f : 1.0f;
                addStickFigure(batch, min, max, facing, color, animator, float(engine.time.unscaledTime));
            } else if (r->layer == "Background") {
                addScenery(batch, min, max, color);
            } else {
                addRoundedRect(batch, min, max, color);
            }
        }
    }

    for (Image* image : images) {
        Box rect = image->screenRect();
        Vec2 min{rect.minX(), rect.minY()}, max{rect.maxX(), rect.maxY()};
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (fill <= 0) continue;
        if (fill < 1) {
            if (image->radialFill) {
                // A cool-down: the whole button dimmed, what is still to come shown as a disc.
                Color dim = image->color;
                dim.a *= 0.4f;
                batch.addRect(min, max, dim);
                Vec2 centre = rect.center;
                float r = std::min(rect.half.x, rect.half.y);
                // The root makes the disc's area follow the fill: 0.25 left gives half the radius
                // and so a quarter of the area.
                batch.addCircle(centre, r * std::sqrt(fill), image->color);
                continue;
            }
            max.x = min.x + (max.x - min.x) * fill;
        }
        batch.addRect(min, max, image->color);
    }
}

} // namespace game
