#include "presentation/draw/dash_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/dash_motes.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"
#include "skills/fast_move_look.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

constexpr float kMoteLife = 0.5f;   // game seconds a mote of the trail lasts
constexpr float kMoteSize = 1.5f;   // motes are drawn larger than life, to read at phone size
constexpr float kBurstLife = 0.35f; // and a burst
constexpr int kBurstMotes = 10;
constexpr int kMaxLooks = 32;

// The fighter's path through the dash, in pixels, newest first, and where it began and ended.
struct Path {
    std::array<Vec2, FastMoveLook::kSamples> at{};
    std::array<float, FastMoveLook::kSamples> age{}; // seconds
    std::array<uint32_t, FastMoveLook::kSamples> serial{};
    int count = 0;
    float facing = 1;
    Vec2 start, end;
    float startAge = -1, endAge = -1; // seconds since; below 0: not shown
};

struct Frame {
    Vec2 center;      // pixels of the renderer's world centre
    Vec2 worldCenter; // world
    float scale;      // pixels per world unit
    Vec2 toPixels(Vec2 w) const { return center + (w - worldCenter) * scale; }
};

Path pathOf(const FastMoveLook& look, const Frame& f, float seconds) {
    Path p;
    p.facing = look.facing();
    p.count = look.sampleCount();
    for (int i = 0; i < p.count; ++i) {
        const DashSample& s = look.sample(i);
        p.at[size_t(i)] = f.toPixels(s.position);
        p.age[size_t(i)] = seconds - s.time;
        p.serial[size_t(i)] = s.serial;
    }
    p.start = f.toPixels(look.startPosition());
    p.startAge = seconds - look.startedAt();
    if (!look.moving() && look.endedAt() >= look.startedAt()) {
        p.end = f.toPixels(look.endPosition());
        p.endAge = seconds - look.endedAt();
    }
    return p;
}

// A dash in full flight through the renderer's centre, for a renderer with no dash behind it.
Path previewPath(const Frame& f, float facing, float seconds) {
    Path p;
    p.facing = facing;
    p.count = 16;
    constexpr float kStep = 1.0f / 60;
    for (int i = 0; i < p.count; ++i) {
        p.at[size_t(i)] = f.center - Vec2{facing * f.scale * 14.0f * kStep * float(i), 0};
        p.age[size_t(i)] = std::fmod(seconds, kStep) + kStep * float(i);
        p.serial[size_t(i)] = uint32_t(seconds / kStep) - uint32_t(i);
    }
    return p;
}

DashPen penOf(ShapeBatch& batch, const Renderer& r, const Frame& f, float facing, float seconds) {
    return {batch, f.scale * kMoteSize, facing, seconds, r.color};
}

// A faint band along the path, thinning towards its oldest end.
void ribbon(const DashPen& pen, const DashDrawing& d, const Path& p, float perUnit) {
    if (d.ribbon <= 0) return;
    const Vec2 lift{0, d.lift * perUnit};
    for (int i = 1; i < p.count; ++i) {
        const float u = p.age[size_t(i)] / kMoteLife;
        if (u >= 1) break;
        pen.batch.addLine(p.at[size_t(i - 1)] + lift, p.at[size_t(i)] + lift,
                          std::max(1.0f, d.ribbon * perUnit * (1 - u)),
                          alpha(tinted(d.main, pen.tint), 0.35f * (1 - u)));
    }
}

// Each frame of the path leaves its motes, which stream back from it and fade.
void trail(const DashPen& pen, const DashDrawing& d, const Path& p, float perUnit) {
    for (int i = p.count - 1; i >= 0; --i) {
        const float age = p.age[size_t(i)];
        if (age >= kMoteLife || age < 0) continue;
        for (int m = 0; m < d.perSample; ++m) {
            const uint32_t seed = hash(p.serial[size_t(i)] * 8u + uint32_t(m));
            const Vec2 off{-p.facing * (d.drift * age + 0.25f * unit(seed, 7)),
                           d.lift + (unit(seed, 8) - 0.5f) * 2 * d.spread + d.rise * age};
            d.mote(pen, d, {p.at[size_t(i)] + off * perUnit, age / kMoteLife, seed});
        }
    }
}

// The kick-off flings the look's motes back from where the dash began; the stop throws them on
// ahead, the way the fighter was going. A ring of the look's colour opens under both.
void burst(const DashPen& pen, const DashDrawing& d, Vec2 at, float age, bool closing, uint32_t seed,
           float perUnit) {
    const float t = age / kBurstLife;
    if (t >= 1 || t < 0) return;
    const Vec2 c = at + Vec2{0, d.lift * perUnit};
    pen.batch.addCircle(c, pen.scale * (0.25f + 0.9f * t), alpha(tinted(d.main, pen.tint), 0.7f * (1 - t)),
                        std::max(1.5f, pen.scale * 0.08f * (1 - t)));
    const float ahead = closing ? (pen.facing > 0 ? 0.0f : kPi) : (pen.facing > 0 ? kPi : 0.0f);
    for (int i = 0; i < kBurstMotes; ++i) {
        const uint32_t s = hash(seed * 31u + uint32_t(i));
        const float a = ahead + (unit(s, 1) - 0.5f) * 2.2f + (closing ? 0.0f : 0.3f * -pen.facing);
        const float dist = perUnit * (0.3f + 1.3f * t) * (0.5f + 0.5f * unit(s, 2));
        d.mote(pen, d, {c + dirOf(a) * dist, t, s});
    }
}

const DashDrawing* drawingOf(std::string_view picture) {
    int count = 0;
    const DashDrawing* all = dashDrawings(count);
    for (int i = 0; i < count; ++i)
        if (all[i].name == picture) return &all[i];
    return nullptr;
}

} // namespace

const std::string_view* dashPictureNames(int& count) {
    static const std::array<std::string_view, kMaxLooks> names = [] {
        std::array<std::string_view, kMaxLooks> n{};
        int c = 0;
        const DashDrawing* all = dashDrawings(c);
        for (int i = 0; i < c && i < kMaxLooks; ++i) n[size_t(i)] = all[i].name;
        return n;
    }();
    dashDrawings(count);
    count = std::min(count, kMaxLooks);
    return names.data();
}

bool paintDash(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    const DashDrawing* d = drawingOf(renderer.picture.name);
    if (!d) return false;
    const Box world = renderer.bounds();
    if (world.half.x <= 0 || renderer.color.a <= 0) return true;
    const Frame f{pixels.center, world.center, pixels.half.x / world.half.x};
    const GameObject& o = renderer.gameObject();
    const FastMoveLook* look = o.GetComponent<FastMoveLook>();
    const float facing = o.transform.right().x < 0 ? -1.0f : 1.0f;
    const Path p = look ? pathOf(*look, f, gameSeconds) : previewPath(f, facing, gameSeconds);
    const DashPen pen = penOf(batch, renderer, f, p.facing, gameSeconds);
    const uint32_t seed = seedOf(o);
    ribbon(pen, *d, p, f.scale);
    trail(pen, *d, p, f.scale);
    if (p.startAge >= 0) burst(pen, *d, p.start, p.startAge, false, seed, f.scale);
    if (p.endAge >= 0) burst(pen, *d, p.end, p.endAge, true, seed ^ 0x5bd1e995u, f.scale);
    return true;
}

} // namespace game
