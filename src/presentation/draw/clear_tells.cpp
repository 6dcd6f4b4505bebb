#include "presentation/draw/clear_tells.h"

#include <algorithm>
#include <cmath>

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

// Black on near-white: the widest gap in brightness there is, whatever the colours around it.
constexpr Color kMarkInk{0.04f, 0.04f, 0.05f, 1};
constexpr Color kMarkFace{1, 0.96f, 0.7f, 1};

void triangle(const Pen& pen, Vec2 a, Vec2 b, Vec2 c, Color color) {
    pen.batch->addTriangle(pen.at(a), pen.at(b), pen.at(c), pen.ink(color));
}

// Upright over the head whichever way the figure faces: a triangle rimmed in black, its mark
// an exclamation in black.
void warningSign(const Pen& pen, Vec2 base, float size) {
    const float rim = size * 0.22f;
    triangle(pen, base + Vec2{-size - rim, -rim * 0.6f}, base + Vec2{size + rim, -rim * 0.6f},
             base + Vec2{0, size * 1.75f + rim * 1.3f}, kMarkInk);
    triangle(pen, base + Vec2{-size, 0}, base + Vec2{size, 0}, base + Vec2{0, size * 1.75f}, kMarkFace);
    pen.line(base + Vec2{0, size * 0.62f}, base + Vec2{0, size * 1.2f}, size * 0.24f, kMarkInk);
    pen.disc(base + Vec2{0, size * 0.32f}, size * 0.13f, kMarkInk);
}

// One chevron pointing forward (the pen mirrors it for a figure facing left).
void chevron(const Pen& pen, Vec2 at, float size, float width, Color color) {
    pen.line(at + Vec2{-size * 0.5f, size}, at, width, color);
    pen.line(at + Vec2{-size * 0.5f, -size}, at, width, color);
}

} // namespace

bool clearTellsShown(engine::Engine& engine) {
    return profileSetting(engine.services().store, profile::kClearTells) == 1;
}

void drawClearTell(const Pen& pen, const Skeleton& sk, Vec2 tip, float warn, float seconds) {
    if (!(warn > 0)) return;
    const float k = std::min(1.0f, warn);
    // Pulsing faster as the blow nears, so the last moment is the most urgent.
    const float pulse = 0.5f + 0.5f * std::sin(seconds * (10.0f + 14.0f * k));
    const float size = (0.085f + 0.05f * k) * (0.94f + 0.06f * pulse);
    warningSign(pen, {sk.head.x, sk.head.y + sk.headR + 0.09f}, size);

    // Three chevrons running out ahead of the blow's starting point, lit one after another.
    const float y = std::clamp(tip.y, 0.2f, 0.9f);
    const float x0 = std::max(tip.x, sk.hip.x + 0.2f) + 0.08f;
    for (int i = 0; i < 3; ++i) {
        const float lit = 0.5f + 0.5f * std::sin(seconds * 16.0f - float(i) * 1.2f);
        const Vec2 at{x0 + 0.1f * float(i), y};
        const float s = 0.06f + 0.025f * k;
        chevron(pen, at, s, 0.06f, kMarkInk);
        chevron(pen, at, s, 0.032f, withAlpha(kMarkFace, 0.55f + 0.45f * lit));
    }
}

} // namespace game
