#include "presentation/draw/loop_skill_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"
#include "skills/looping_skill_center.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

struct Look : PictureLook {
    PaintContext& context;
    float progress; // the loop's share run, 0..1; -1 outside the loop
};

// A point on an ellipse round `c`.
Vec2 onCircle(Vec2 c, float rx, float ry, float a) { return c + Vec2{std::cos(a) * rx, std::sin(a) * ry}; }

void batQuaCircle(const Look& l) {
    const Color gold = tinted({1.0f, 0.85f, 0.4f, 0.95f}, l.tint),
                pale = tinted({1, 0.97f, 0.85f, 1}, l.tint);
    const Vec2 c = l.px.center;
    const float rx = l.px.half.x * 0.95f, ry = l.px.half.y * 0.95f, w = std::max(1.5f, l.R * 0.035f);
    const float turn = l.seconds * 2.2f * l.facing;
    l.batch.addCircle(c, l.R * 0.9f, alpha(gold, 0.12f));
    l.batch.addCircle(c, l.R * 0.95f, alpha(gold, 0.7f), w);
    l.batch.addCircle(c, l.R * 0.62f, alpha(gold, 0.45f), w * 0.7f);
    // Eight marks of three bars each, whole or broken by their index's bits, turning with the ring.
    for (int i = 0; i < 8; ++i) {
        const float a = turn + float(i) * kPi / 4;
        const Vec2 d = dirOf(a), n{-d.y, d.x};
        for (int bar = 0; bar < 3; ++bar) {
            const Vec2 mid = c + d * (l.R * (0.7f + 0.07f * float(bar)));
            const Vec2 half = n * (l.R * 0.08f);
            const Color col = alpha(mixC(gold, pale, 0.4f), 0.85f);
            if ((i >> bar) & 1) {
                l.batch.addLine(mid - half, mid + half, w, col);
            } else {
                l.batch.addLine(mid - half, mid - half * 0.25f, w, col);
                l.batch.addLine(mid + half * 0.25f, mid + half, w, col);
            }
        }
    }
    // The inner ring turns the other way, with sparks running round it.
    for (int i = 0; i < 6; ++i) {
        const float a = -turn * 1.7f + float(i) * kPi / 3;
        l.batch.addCircle(onCircle(c, rx * 0.62f, ry * 0.62f, a), std::max(1.5f, l.R * 0.05f),
                          alpha(pale, 0.9f));
    }
    // What is left of the loop: a bright arc that shrinks from the whole ring to nothing.
    if (l.progress >= 0) {
        const float left = 1 - l.progress;
        arc(l.batch, c, l.R * 1.0f, kPi * 0.5f, kPi * 0.5f + left * 2 * kPi, w * 2.2f, alpha(pale, 0.95f),
            std::max(1, int(48 * left)));
    }
}

// Palm blows: round shock fronts that leave the fighter and run out along the probe, and flashes
// that strike anew ten times a second.
void batQuaHits(const Look& l) {
    const Color gold = tinted({1.0f, 0.8f, 0.35f, 1}, l.tint);
    const float back = l.px.center.x - l.facing * l.px.half.x;
    for (int k = 0; k < 3; ++k) {
        const float run = std::fmod(l.seconds * 2.4f + float(k) / 3, 1.0f);
        const Vec2 p{back + l.facing * l.px.half.x * 2 * run, l.px.center.y};
        const float r = l.px.half.y * (0.35f + 0.5f * run);
        arc(l.batch, p - Vec2{l.facing * r, 0}, r, l.facing > 0 ? -1.0f : kPi - 1.0f,
            l.facing > 0 ? 1.0f : kPi + 1.0f, std::max(1.5f, l.R * 0.12f * (1 - run)),
            alpha(mixC(kWhite, gold, run), 0.9f * (1 - run)), 8);
    }
    const uint32_t beat = uint32_t(l.seconds * 10);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p{l.px.center.x + (unit(l.seed, uint32_t(i), beat) - 0.5f) * l.px.half.x * 1.8f,
                     l.px.center.y + (unit(l.seed, uint32_t(i), beat + 7) - 0.5f) * l.px.half.y};
        const float s = l.R * (0.25f + 0.25f * unit(l.seed, uint32_t(i), beat + 3));
        l.batch.addCircle(p, s * 0.5f, alpha(kWhite, 0.8f));
        l.batch.addLine(p - Vec2{s, 0}, p + Vec2{s, 0}, std::max(1.0f, s * 0.15f), alpha(gold, 0.9f));
        l.batch.addLine(p - Vec2{0, s}, p + Vec2{0, s}, std::max(1.0f, s * 0.15f), alpha(gold, 0.9f));
    }
}

// The world dims to a warm dusk while the circle turns; reduced effects keep only a trace of it.
void batQuaTint(const Look& l) {
    const float width = float(l.context.engine.input.screenWidth());
    const float height = float(l.context.engine.input.screenHeight());
    const float strength = l.context.flashes ? 0.32f : 0.08f;
    l.batch.addRect({0, 0}, {width, height}, Color{0.22f, 0.12f, 0.3f, strength * l.tint.a});
}

// Flames licking up round the body, each tongue a tapering flicker on its own beat, embers rising,
// and an arc over the head that runs down as the loop's time does.
void dramorAura(const Look& l) {
    const Color red = tinted({1.0f, 0.28f, 0.12f, 1}, l.tint), hot = tinted({1.0f, 0.78f, 0.3f, 1}, l.tint);
    const Vec2 foot{l.px.center.x, l.px.minY() + l.px.half.y * 0.1f};
    for (int k = 0; k < 3; ++k)
        l.batch.addCircle(l.px.center, l.R * (1.0f - 0.2f * float(k)), alpha(red, 0.08f + 0.05f * float(k)));
    constexpr int kTongues = 7;
    for (int i = 0; i < kTongues; ++i) {
        const float s = (float(i) + 0.5f) / kTongues - 0.5f;
        const float beat =
            std::fmod(l.seconds * (1.6f + unit(l.seed, uint32_t(i))) + unit(l.seed, uint32_t(i), 1), 1.0f);
        const float height = l.px.half.y * (1.0f + 0.5f * std::sin(beat * kPi)) * (1 - 1.2f * std::abs(s));
        const Vec2 base = foot + Vec2{s * l.px.half.x * 1.5f, 0};
        const float width = l.px.half.x * 0.34f * (1 - std::abs(s));
        // Three stacked pieces, each narrower and swaying further, so the tongue tapers and bends.
        Vec2 from = base;
        for (int piece = 0; piece < 3; ++piece) {
            const float f = float(piece + 1) / 3;
            const Vec2 to =
                base +
                Vec2{std::sin(l.seconds * 6 + float(i) * 1.7f + f) * l.px.half.x * 0.12f * f, height * f};
            const float w = std::max(1.5f, width * (1.05f - 0.3f * float(piece)));
            l.batch.addLine(from, to, w, alpha(mixC(hot, red, f), 0.5f - 0.1f * float(piece)));
            from = to;
        }
    }
    for (int i = 0; i < 6; ++i) {
        const float rise = std::fmod(l.seconds * 1.3f + unit(l.seed, uint32_t(i), 5), 1.0f);
        const Vec2 p =
            foot + Vec2{(unit(l.seed, uint32_t(i), 6) - 0.5f) * l.px.half.x * 1.4f, rise * l.px.half.y * 2};
        l.batch.addCircle(p, std::max(1.0f, l.R * 0.05f * (1 - rise)), alpha(hot, 1 - rise));
    }
    if (l.progress >= 0) {
        const float left = 1 - l.progress;
        const int steps = std::max(1, int(32 * left));
        arc(l.batch, l.px.center, l.R * 1.05f, kPi * 0.5f - left * kPi, kPi * 0.5f + left * kPi,
            std::max(2.0f, l.R * 0.06f), alpha(hot, 0.9f), steps);
    }
}

// Crossing slashes along the probe, struck anew twelve times a second.
void dramorHits(const Look& l) {
    const Color red = tinted({1.0f, 0.35f, 0.2f, 1}, l.tint);
    const uint32_t beat = uint32_t(l.seconds * 12);
    for (int i = 0; i < 3; ++i) {
        const Vec2 p{l.px.center.x + (unit(l.seed, uint32_t(i), beat) - 0.5f) * l.px.half.x * 1.6f,
                     l.px.center.y + (unit(l.seed, uint32_t(i), beat + 5) - 0.5f) * l.px.half.y * 0.8f};
        const float s = l.R * (0.5f + 0.3f * unit(l.seed, uint32_t(i), beat + 2));
        const float a = (unit(l.seed, uint32_t(i), beat + 9) - 0.5f) * 0.8f + 0.8f;
        for (float turn : {a, -a}) {
            const Vec2 d = dirOf(turn) * s;
            l.batch.addLine(p - d, p + d, std::max(3.0f, s * 0.2f), alpha(red, 0.85f));
            l.batch.addLine(p - d * 0.8f, p + d * 0.8f, std::max(1.5f, s * 0.07f), alpha(kWhite, 0.9f));
        }
    }
}

using Picture = NamedPicture<Look>;

constexpr Picture kPictures[] = {{"bat_quai_circle", batQuaCircle},
                                 {"bat_quai_hits", batQuaHits},
                                 {"bat_quai_tint", batQuaTint},
                                 {"dramor_aura", dramorAura},
                                 {"dramor_hits", dramorHits}};
constexpr auto kNames = pictureNamesOf(kPictures);

// The loop's progress from the skill on the fighter the picture's object hangs from.
float loopProgressOf(const GameObject& object) {
    const Transform* parent = object.transform.parent();
    const auto* skill = parent ? parent->gameObject().GetComponent<LoopingSkillCenter>() : nullptr;
    return skill ? skill->loopProgress() : -1;
}

} // namespace

const std::string_view* loopSkillPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintLoopSkill(PaintContext& context, const Renderer& renderer, Box pixels) {
    return paintFromTable(kPictures, context.batch, renderer, pixels, context.gameSeconds,
                          [&](const Picture&, PictureLook l) {
                              return Look{l, context, loopProgressOf(renderer.gameObject())};
                          });
}

} // namespace game
