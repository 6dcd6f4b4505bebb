#include "presentation/draw/summon_painter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

struct Look : PictureLook {
    float t; // 0..1 through its object's animation state
};

// A point of the box in its own units: u across (-1 behind .. +1 ahead), v up (-1 .. +1).
Vec2 at(const Look& l, float u, float v) {
    return l.px.center + Vec2{l.facing * u * l.px.half.x, v * l.px.half.y};
}

void snake(const Look& l) {
    const Color flame = tinted({1.0f, 0.45f, 0.1f, 1}, l.tint), core = tinted({1.0f, 0.85f, 0.3f, 1}, l.tint);
    const float rise = std::min(1.0f, l.t / 0.14f); // out of the ground
    const float fade = std::clamp((l.t - 0.78f) / 0.22f, 0.0f, 1.0f);
    const float a = (1 - fade) * l.tint.a;
    // The body: segments from the tail to the head, waving as the wave travels back along it.
    constexpr int kSegments = 11;
    Vec2 prev{};
    for (int i = 0; i < kSegments; ++i) {
        const float s = float(i) / float(kSegments - 1); // 0 tail .. 1 head
        const float wave = std::sin(s * 2.6f * kPi - l.seconds * 14) * 0.35f * (0.4f + 0.6f * s);
        const Vec2 p = at(l, -0.9f + 1.7f * s, (-1 + rise * (0.9f + wave)) * 0.8f);
        const float width = l.R * (0.35f + 0.45f * s);
        if (i > 0) {
            l.batch.addLine(prev, p, width * 1.6f, alpha(flame, 0.35f * a));
            l.batch.addLine(prev, p, width, alpha(flame, 0.9f * a));
            l.batch.addLine(prev, p, width * 0.4f, alpha(core, a));
        }
        prev = p;
    }
    // The head: a hot eye and a flickering tongue of flame ahead of it.
    const float flicker = 0.8f + 0.2f * std::sin(l.seconds * 45 + unit(l.seed, 0) * 6);
    l.batch.addCircle(prev, l.R * 0.55f, alpha(flame, a));
    l.batch.addCircle(prev + Vec2{l.facing * l.R * 0.15f, l.R * 0.15f}, l.R * 0.14f, alpha(kWhite, a));
    l.batch.addLine(prev, prev + Vec2{l.facing * l.R * 1.1f * flicker, 0}, l.R * 0.12f, alpha(core, a));
    // Embers shed behind it.
    for (int i = 0; i < 5; ++i) {
        const float run = std::fmod(l.seconds * 1.8f + unit(l.seed, uint32_t(i)), 1.0f);
        const Vec2 e = at(l, -0.9f + 1.5f * unit(l.seed, uint32_t(i), 1), -0.6f + 1.4f * run);
        l.batch.addCircle(e, l.R * 0.09f * (1 - run), alpha(core, a * (1 - run)));
    }
}

void spear(const Look& l) {
    const Color light = tinted({0.7f, 0.95f, 1.0f, 1}, l.tint);
    const float a = std::clamp(1.3f - l.t, 0.0f, 1.0f) * l.tint.a;
    const Vec2 tail = at(l, -0.95f, 0), neck = at(l, 0.55f, 0), tip = at(l, 0.98f, 0);
    // The trail of its flight (drawn out behind it as it leaves the hand), the shaft, and the
    // leaf-shaped head.
    const float trail = std::min(1.0f, l.t / 0.4f);
    l.batch.addLine(at(l, -0.95f - 1.2f * trail, 0), tail, l.px.half.y * 0.9f, alpha(light, 0.2f * a));
    l.batch.addLine(tail, neck, std::max(2.0f, l.px.half.y * 0.3f), alpha(light, 0.9f * a));
    l.batch.addLine(tail, neck, std::max(1.0f, l.px.half.y * 0.12f), alpha(kWhite, a));
    l.batch.addTriangle(at(l, 0.5f, 0.7f), at(l, 0.5f, -0.7f), tip, alpha(light, a));
    l.batch.addTriangle(at(l, 0.6f, 0.3f), at(l, 0.6f, -0.3f), tip, alpha(kWhite, a));
    const float pulse = 0.8f + 0.2f * std::sin(l.seconds * 30 + unit(l.seed, 0) * 6);
    l.batch.addCircle(neck, l.px.half.y * 0.9f * pulse, alpha(light, 0.35f * a));
}

struct Picture {
    std::string_view name;
    void (*draw)(const Look&);
    float life; // seconds, when its object has no animator state to say
};

constexpr Picture kPictures[] = {
    {"skill_snake", snake, 1.1f},
    {"ostrid_spear", spear, 0.7f},
};
constexpr auto kNames = pictureNamesOf(kPictures);

// 0..1 through the animator state of the picture's object (or of the object it is the sprite of);
// a picture shown without one loops over its life.
float progressOf(const Renderer& r, float life, float gameSeconds) {
    const Animator* a = animatorOf(r.gameObject());
    if (a && a->state() && a->stateLength() > 0)
        return std::clamp(a->stateTime() / a->stateLength(), 0.0f, 1.0f);
    return std::fmod(std::max(0.0f, gameSeconds), life) / life;
}

} // namespace

const std::string_view* summonPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintSummon(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture& p, PictureLook l) {
                              return Look{l, progressOf(renderer, p.life, gameSeconds)};
                          });
}

} // namespace game
