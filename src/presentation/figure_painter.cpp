/*
 * Draws a fighter as a stick figure posed by its animator's state, and a portrait as a simple head
 * and shoulders. For a figure, paint gathers the animator, facing, colour and box; the joints are
 * then laid out relative to the feet as if facing right, and only afterwards tilted, mirrored and
 * moved into the box.
 */
#include "presentation/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "presentation/picture_colors.h"

namespace game {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A figure standing in the box, facing `facing` (+1 right, -1 left), posed by its animator state.
void addStickFigure(ShapeBatch& batch, Vec2 min, Vec2 max, float facing, Color color, const Animator* animator,
                    float seconds) {
    const float h = max.y - min.y, w = max.x - min.x;
    if (h <= 1 || w <= 1) return;
    const float thick = std::max(2.0f, h * 0.06f);
    const float headR = h * 0.11f;
    // Raised by half a line's thickness so the feet rest on the box's bottom edge instead of
    // sinking through it.
    const Vec2 foot{(min.x + max.x) * 0.5f, min.y + thick * 0.5f};

    // Without an animator the empty name matches no state and the figure simply stands.
    std::string state = animator ? animator->stateName() : std::string();
    float t = animator ? animator->normalizedTime() : 0;
    bool attacking = startsWith(state, "Attack");
    bool dying = startsWith(state, "Dying") || startsWith(state, "Die") || startsWith(state, "Dead");
    bool moving = state.find("Run") != std::string::npos || state.find("Walk") != std::string::npos ||
                  state.find("Move") != std::string::npos;

    float lean = attacking ? 0.10f : (moving ? 0.06f : 0.0f);
    // Joints are fractions of the height with y upwards from the feet. For h = 100 the hip is at
    // 45, the neck at 76 and the head's centre at 76 + 11 + 3 = 90.
    Vec2 hip{0, h * 0.45f};
    Vec2 neck{h * lean, h * 0.76f};
    Vec2 head{neck.x + h * lean * 0.3f, neck.y + headR + thick * 0.5f};
    Vec2 shoulder = hip + (neck - hip) * 0.9f;
    // While moving, the sine takes the feet through each other and back about twice a second;
    // otherwise they stay 0.12 h to either side.
    float stride = moving ? std::sin(seconds * 12.0f) * 0.18f : 0.12f;
    Vec2 frontFoot{h * stride, 0}, backFoot{-h * stride, 0};
    float reach = h * 0.30f;
    // The punch follows the state's progress: the hand is 0.18 h ahead of the shoulder at t = 0,
    // 0.30 h at t = 0.5 and back at 0.18 h at t = 1.
    Vec2 frontHand = attacking
                         ? Vec2{shoulder.x + reach * (0.6f + 0.4f * std::sin(t * kPi)), shoulder.y + h * 0.02f}
                         : Vec2{shoulder.x + h * 0.12f, shoulder.y - h * 0.26f};
    Vec2 backHand{shoulder.x - h * 0.12f, shoulder.y - h * 0.26f};

    // Falling starts at about 26 degrees and stops at about 76 once t reaches 0.65. The negative
    // angle tips the body towards its front.
    float tilt = dying ? -std::min(1.0f, 0.35f + t) * kPi * 0.42f : 0.0f;
    float c = std::cos(tilt), s = std::sin(tilt);
    // Turns about the feet before mirroring, so a figure facing left also falls forwards.
    auto place = [&](Vec2 p) {
        Vec2 r{p.x * c - p.y * s, p.x * s + p.y * c};
        return Vec2{foot.x + r.x * facing, foot.y + r.y};
    };

    // The far arm and leg are darker and drawn first, so the body and near limbs cover them.
    Color back{color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    batch.addLine(place(shoulder), place(backHand), thick, back);
    batch.addLine(place(hip), place(backFoot), thick, back);
    batch.addLine(place(hip), place(neck), thick, color);
    batch.addLine(place(hip), place(frontFoot), thick, color);
    batch.addLine(place(shoulder), place(frontHand), thick, color);
    batch.addCircle(place(head), headR, color);
}

} // namespace

// The search starts at the object itself and goes up, so the nearest tagged one wins; null when
// none has such a tag.
const GameObject* figureOwner(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->compareTag("Player") || p->compareTag("Enemy") || p->compareTag("Enemy_Die")) return p;
    return nullptr;
}

void FigurePainter::load(Resources&, std::vector<DataError>&) {}

void FigurePainter::paint(PaintContext& context, const Renderer& renderer, const GameObject& owner,
                          Box pixels) const {
    const Animator* animator = owner.GetComponentInChildren<Animator>();
    // A renderer whose right axis points left is drawn facing left; an x of exactly 0 counts as
    // right.
    float facing = renderer.gameObject().transform.right().x < 0 ? -1.0f : 1.0f;
    Color color = times(pictureColor(renderer.picture.name), renderer.color);
    addStickFigure(context.batch, {pixels.minX(), pixels.minY()}, {pixels.maxX(), pixels.maxY()}, facing, color,
                   animator, context.realSeconds);
}

void FigurePainter::paintPortrait(ShapeBatch& batch, int fighterId, Box rect) const {
    Color color = pictureColor("fighter_" + std::to_string(fighterId));
    // Everything scales with the shorter half, so a wide box does not stretch the portrait.
    float r = std::min(rect.half.x, rect.half.y);
    batch.addCircle(rect.center, r, {0.1f, 0.1f, 0.14f, 0.9f});
    batch.addCircle({rect.center.x, rect.center.y + r * 0.15f}, r * 0.45f, color);
    batch.addLine({rect.center.x - r * 0.6f, rect.center.y - r * 0.7f}, {rect.center.x + r * 0.6f, rect.center.y - r * 0.7f},
                  r * 0.35f, color);
}

} // namespace game
