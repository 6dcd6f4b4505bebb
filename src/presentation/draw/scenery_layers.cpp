#include "presentation/draw/scenery_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/shape_batch.h"

namespace game {

using engine::Color;
using engine::ShapeBatch;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

uint32_t mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A number in [0, 1) fixed by the layer's seed, the tile and which draw of the tile it is: the
// whole picture follows from the camera's position alone.
float pick(uint32_t seed, int32_t tile, uint32_t draw) {
    uint32_t h = mix(seed * 0x9e3779b9u ^ mix(uint32_t(tile) ^ mix(draw + 0x632be5abu)));
    return float(h >> 8) * (1.0f / 16777216.0f);
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

Color mixColor(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Layer units to screen pixels for one layer: the layer's origin trails the camera by its
// parallax. With parallax 1 this is the camera's own mapping, term for term.
struct LayerMap {
    float originX = 0, originY = 0, scale = 1;
    float width = 0; // layer units across the screen
    Vec2 operator()(float u, float v) const { return {(u - originX) * scale, (v - originY) * scale}; }
    float px(float units) const { return units * scale; }
    // Whether a feature spanning [left, right] in layer units shows on the screen.
    bool shows(float left, float right) const { return right >= originX && left <= originX + width; }
};

LayerMap mapFor(const SceneryLayer& layer, const SceneryFrame& frame) {
    const engine::Box& view = frame.toPixels.view;
    LayerMap map;
    map.scale = frame.toPixels.scale;
    map.originX = layer.parallax * (view.center.x + frame.driftX) - view.half.x;
    map.originY = layer.parallax * view.center.y - view.half.y;
    map.width = std::max(2 * view.half.x, map.scale > 0 ? frame.screen.x / map.scale : 0.0f);
    return map;
}

// Calls `paintTile(tile, left)` for every tile whose shapes (reaching `reach` units past the
// tile's own width) can show.
template <class F>
void forEachTile(const SceneryLayer& layer, const LayerMap& map, float reach, F&& paintTile) {
    const float w = layer.tileWidth > 0.5f ? layer.tileWidth : 0.5f;
    const auto first = int32_t(std::floor((map.originX - reach) / w));
    const auto last = int32_t(std::floor((map.originX + map.width + reach) / w));
    for (int32_t tile = first; tile <= last; ++tile) paintTile(tile, float(tile) * w);
}

// The layer's fill from the screen's bottom up to its foot line, so nothing behind shows through
// below the silhouettes, at any screen width.
void paintFoot(ShapeBatch& batch, const LayerMap& map, const SceneryFrame& frame, float baseY, Color color) {
    const float top = map(0, baseY).y;
    if (top > frame.hiddenBelow) batch.addRect({0, frame.hiddenBelow}, {frame.screen.x, top}, color);
}

// A peak of height `h` over (x, baseY) with slopes `a` (left) and `b` (right), both below 45
// degrees. Each face is a triangle from the foot line up to the summit (no pixel below the foot is
// filled only to be covered again); a thin line along each slope gives the edge its smoothness.
void paintPeak(ShapeBatch& batch, const LayerMap& map, float x, float baseY, float h, float a, float b,
               Color shade, Color lit) {
    const Vec2 top = map(x, baseY + h), foot = map(x, baseY);
    const Vec2 left = map(x - h / std::tan(a), baseY), right = map(x + h / std::tan(b), baseY);
    batch.addTriangle(left, foot, top, shade);
    batch.addLine(left, top, 1.6f, shade);
    batch.addTriangle(foot, right, top, lit);
    batch.addLine(top, right, 1.6f, lit);
}

void paintMountains(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map,
                    const SceneryFrame& frame) {
    constexpr float kMinSlope = 23 * kPi / 180, kSlopeSpread = 14 * kPi / 180;
    // The gentlest slope reaches 1 / tan(23 degrees) = 2.36 heights sideways.
    const float reach = layer.high * 2.4f;
    forEachTile(layer, map, reach, [&](int32_t tile, float left) {
        for (uint32_t j = 0; j < 2; ++j) {
            const float x =
                left + layer.tileWidth * (0.5f * float(j) + 0.12f + 0.26f * pick(layer.seed, tile, j * 4));
            const float h = lerp(layer.low, layer.high, pick(layer.seed, tile, j * 4 + 1));
            const float a = kMinSlope + kSlopeSpread * pick(layer.seed, tile, j * 4 + 2);
            const float b = kMinSlope + kSlopeSpread * pick(layer.seed, tile, j * 4 + 3);
            if (!map.shows(x - h / std::tan(a), x + h / std::tan(b))) continue;
            paintPeak(batch, map, x, layer.baseY, h, a, b, layer.color, layer.light);
        }
    });
    // Between the two faces' colours, so neither ends on a hard step at the foot line.
    paintFoot(batch, map, frame, layer.baseY, mixColor(layer.color, layer.light, 0.5f));
}

// A cypress: a capsule topped by a narrower one, a flame-like spire; its foot sinks below the
// layer's line, where the layer's fill hides it.
void paintCypress(ShapeBatch& batch, const LayerMap& map, float x, float baseY, float h, float thick,
                  Color c) {
    const float t = map.px(thick);
    batch.addLine(map(x, baseY - thick), map(x, baseY + h * 0.6f), t, c);
    batch.addLine(map(x, baseY + h * 0.5f), map(x, baseY + h) - Vec2{0, t * 0.25f}, t * 0.55f, c);
}

// A broad-leaved tree: a short trunk under a cluster of three crowns.
void paintRoundTree(ShapeBatch& batch, const LayerMap& map, float x, float baseY, float h, float crown,
                    Color c) {
    batch.addLine(map(x, baseY - 0.2f), map(x, baseY + h * 0.6f), map.px(0.1f), c);
    batch.addCircle(map(x - crown * 0.6f, baseY + h - crown * 1.5f), map.px(crown * 0.8f), c);
    batch.addCircle(map(x + crown * 0.65f, baseY + h - crown * 1.4f), map.px(crown * 0.75f), c);
    batch.addCircle(map(x, baseY + h - crown), map.px(crown), c);
}

void paintForest(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map,
                 const SceneryFrame& frame) {
    const float w = layer.tileWidth;
    // A paler row of hills behind a darker one; the fill drawn after them hides their lower parts.
    for (uint32_t row = 0; row < 2; ++row) {
        const Color c = row == 0 ? layer.light : layer.color;
        forEachTile(layer, map, 4.5f, [&](int32_t tile, float left) {
            for (uint32_t j = 0; j < 2; ++j) {
                const uint32_t k = row * 8 + j * 3;
                const float radius = 2.2f + 1.8f * pick(layer.seed, tile, k + 1);
                const float x =
                    left + w * (0.5f * float(j) + 0.25f * float(row) + 0.25f * pick(layer.seed, tile, k));
                const float bump = (row == 0 ? 0.7f : 0.2f) + 0.55f * pick(layer.seed, tile, k + 2);
                if (!map.shows(x - radius, x + radius)) continue;
                batch.addCircle(map(x, layer.baseY + bump - radius), map.px(radius), c);
            }
        });
    }
    forEachTile(layer, map, 1.0f, [&](int32_t tile, float left) {
        for (uint32_t j = 0; j < 4; ++j) {
            const float x = left + w * (float(j) + pick(layer.seed, tile, 20 + j * 3)) / 4;
            const float h = lerp(layer.low, layer.high, pick(layer.seed, tile, 21 + j * 3));
            if (!map.shows(x - 1.2f, x + 1.2f)) continue;
            if (pick(layer.seed, tile, 22 + j * 3) < 0.6f)
                paintCypress(batch, map, x, layer.baseY, h, 0.32f + 0.12f * h / layer.high, layer.detail);
            else
                paintRoundTree(batch, map, x, layer.baseY, h * 0.8f, 0.3f + 0.12f * h, layer.detail);
        }
    });
    paintFoot(batch, map, frame, layer.baseY, layer.color);
}

// A pagoda of two or three tiers, or a long hall, standing on a low platform.
void paintTemple(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map, float x, float s,
                 int tiers, bool hall) {
    const float base = layer.baseY;
    const Color body = layer.color, roof = layer.detail;
    batch.addRect(map(x - 1.4f * s, base - 0.3f), map(x + 1.4f * s, base + 0.12f * s), roof);
    float y = base + 0.12f * s;
    const float baseWidth = hall ? 2.3f * s : 1.2f * s;
    for (int k = 0; k < tiers; ++k) {
        const float w = hall ? baseWidth * (1 - 0.35f * float(k)) : baseWidth * (1 - 0.26f * float(k));
        const float h = (hall ? 0.55f : 0.48f) * s * (1 - 0.12f * float(k));
        batch.addRect(map(x - w * 0.5f, y), map(x + w * 0.5f, y + h), body);
        if (k == 0 && layer.glow.a > 0) {
            const int windows = hall ? 3 : 1;
            for (int i = 0; i < windows; ++i) {
                const float cx = x + (float(i) - float(windows - 1) * 0.5f) * 0.62f * s;
                batch.addRect(map(cx - 0.11f * s, y + 0.1f * s), map(cx + 0.11f * s, y + h - 0.12f * s),
                              layer.glow);
            }
        }
        y += h;
        const float eave = 0.32f * s, roofHeight = 0.13f * s;
        batch.addRect(map(x - w * 0.5f - eave, y), map(x + w * 0.5f + eave, y + roofHeight), roof);
        // Upturned eave tips.
        const Vec2 tipHalf{map.px(0.17f * s), map.px(0.045f * s)};
        batch.addRotatedRect(map(x - w * 0.5f - eave, y + roofHeight * 0.9f), tipHalf, -0.5f, roof);
        batch.addRotatedRect(map(x + w * 0.5f + eave, y + roofHeight * 0.9f), tipHalf, 0.5f, roof);
        y += roofHeight;
    }
    batch.addLine(map(x, y), map(x, y + (hall ? 0.2f : 0.5f) * s), map.px(0.06f * s), roof);
}

void paintTemples(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map,
                  const SceneryFrame& frame) {
    const float w = layer.tileWidth;
    forEachTile(layer, map, 3.0f, [&](int32_t tile, float left) {
        for (uint32_t j = 0; j < 2; ++j) {
            const float x = left + w * (float(j) + pick(layer.seed, tile, 20 + j)) / 2;
            const float h = lerp(layer.low, layer.high, pick(layer.seed, tile, 23 + j)) * 1.2f;
            if (map.shows(x - 0.4f, x + 0.4f))
                paintCypress(batch, map, x, layer.baseY, h, 0.3f, layer.detail);
        }
        if (pick(layer.seed, tile, 1) > 0.85f) return;
        const float s = lerp(layer.low, layer.high, pick(layer.seed, tile, 2));
        const float x = left + w * (0.25f + 0.5f * pick(layer.seed, tile, 3));
        if (!map.shows(x - 2.5f * s, x + 2.5f * s)) return;
        const bool hall = pick(layer.seed, tile, 4) < 0.4f;
        paintTemple(batch, layer, map, x, s, hall ? 2 : (pick(layer.seed, tile, 5) < 0.5f ? 2 : 3), hall);
    });
    paintFoot(batch, map, frame, layer.baseY, layer.color);
}

// Houses side by side: a pitched roof (a flat peak) over walls drawn after it, which hide what the
// roof's faces reach below the eaves; now and then a lit window.
void paintTown(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map, const SceneryFrame& frame) {
    forEachTile(layer, map, 0.5f, [&](int32_t tile, float left) {
        float x = left;
        const float right = left + layer.tileWidth;
        for (uint32_t j = 0; x < right - 0.6f; ++j) {
            const float width = std::min(1.4f + 1.0f * pick(layer.seed, tile, j * 5), right - x);
            const float wall = lerp(layer.low, layer.high, pick(layer.seed, tile, j * 5 + 1)) * 0.6f;
            const Color c = (j % 2) ? layer.color : layer.detail;
            const float cx = x + width * 0.5f;
            if (map.shows(x, x + width)) {
                const float top = layer.baseY + wall;
                const float slope = (28 + 10 * pick(layer.seed, tile, j * 5 + 2)) * kPi / 180;
                const float rise = width * 0.5f * std::tan(slope);
                if (pick(layer.seed, tile, j * 5 + 3) < 0.8f)
                    paintPeak(batch, map, cx, top - 0.02f, rise, slope, slope, c, c);
                batch.addRect(map(x, layer.baseY - 0.3f), map(x + width, top), c);
                const float lit = pick(layer.seed, tile, j * 5 + 4);
                if (layer.glow.a > 0 && lit < 0.55f) {
                    const float wx = x + width * (0.3f + 0.4f * lit);
                    const float wy = layer.baseY + wall * 0.45f;
                    batch.addRect(map(wx - 0.1f, wy), map(wx + 0.1f, wy + 0.22f), layer.glow);
                }
            }
            x += width;
        }
    });
    paintFoot(batch, map, frame, layer.baseY, layer.color);
}

void paintClouds(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map) {
    forEachTile(layer, map, 3.0f, [&](int32_t tile, float left) {
        if (pick(layer.seed, tile, 0) > 0.75f) return;
        const float x = left + layer.tileWidth * (0.2f + 0.6f * pick(layer.seed, tile, 1));
        const float y = layer.baseY + lerp(layer.low, layer.high, pick(layer.seed, tile, 2));
        const float length = 1.8f + 1.8f * pick(layer.seed, tile, 3);
        const float thick = 0.32f + 0.18f * pick(layer.seed, tile, 4);
        if (!map.shows(x - length, x + length)) return;
        batch.addCircle(map(x - length * 0.2f, y + thick * 0.35f), map.px(thick * 0.85f), layer.light);
        batch.addCircle(map(x + length * 0.05f, y + thick * 0.6f), map.px(thick * 1.2f), layer.light);
        batch.addCircle(map(x + length * 0.28f, y + thick * 0.3f), map.px(thick * 0.75f), layer.light);
        batch.addLine(map(x - length * 0.5f, y), map(x + length * 0.5f, y), map.px(thick), layer.color);
    });
}

// A stone lantern standing just behind the walking line, its light box glowing.
void paintLantern(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map, float x, float y) {
    const Color stone = mixColor(layer.color, layer.light, 0.5f);
    batch.addCircle(map(x, y + 0.52f), map.px(0.36f), withAlpha(layer.glow, 0.08f));
    batch.addCircle(map(x, y + 0.52f), map.px(0.24f), withAlpha(layer.glow, 0.16f));
    batch.addRect(map(x - 0.15f, y), map(x + 0.15f, y + 0.08f), stone);
    batch.addRect(map(x - 0.05f, y + 0.08f), map(x + 0.05f, y + 0.4f), stone);
    batch.addRect(map(x - 0.12f, y + 0.4f), map(x + 0.12f, y + 0.62f), layer.glow);
    batch.addLine(map(x - 0.2f, y + 0.66f), map(x + 0.2f, y + 0.66f), map.px(0.08f), stone);
    batch.addCircle(map(x, y + 0.75f), map.px(0.05f), stone);
}

void paintGround(ShapeBatch& batch, const SceneryLayer& layer, const LayerMap& map,
                 const SceneryFrame& frame) {
    const float g = layer.baseY;
    const float top = map(0, g).y;
    if (top > 0) {
        batch.addVerticalGradient({0, 0}, {frame.screen.x, top}, layer.detail, layer.color);
        // Two soft bands below the line give the ground some depth.
        const Color band = mixColor(layer.color, layer.detail, 0.3f);
        batch.addRect({0, map(0, g - 0.62f).y}, {frame.screen.x, map(0, g - 0.5f).y}, band);
        batch.addRect({0, map(0, g - 1.42f).y}, {frame.screen.x, map(0, g - 1.25f).y},
                      mixColor(layer.color, layer.detail, 0.55f));
        batch.addRect({0, map(0, g - 0.07f).y}, {frame.screen.x, top}, layer.light);
    }
    const Color pebble = mixColor(layer.color, layer.light, 0.6f);
    const float line = map.px(0.045f);
    forEachTile(layer, map, 0.5f, [&](int32_t tile, float left) {
        const float w = layer.tileWidth;
        // A grass tuft on the line.
        {
            const float x = left + w * pick(layer.seed, tile, 0);
            const float h = lerp(layer.low, layer.high, pick(layer.seed, tile, 1));
            if (map.shows(x - 0.2f, x + 0.2f)) {
                const Vec2 root = map(x, g - 0.04f);
                batch.addLine(root, map(x - 0.12f, g + h * 0.75f), line, layer.light);
                batch.addLine(root, map(x + 0.02f, g + h), line, layer.light);
                batch.addLine(root, map(x + 0.14f, g + h * 0.65f), line, layer.light);
            }
        }
        // A pebble in the ground below.
        for (uint32_t j = 0; j < 1; ++j) {
            const float x = left + w * pick(layer.seed, tile, 2 + j);
            const float depth = 0.25f + 1.9f * pick(layer.seed, tile, 4 + j);
            const float r = 0.04f + 0.07f * pick(layer.seed, tile, 6 + j) * (1 + depth * 0.4f);
            if (map.shows(x - r, x + r))
                batch.addCircle(map(x, g - depth), map.px(r), withAlpha(pebble, 0.55f));
        }
        if (layer.glow.a > 0 && pick(layer.seed, tile, 8) < 0.22f) {
            const float x = left + w * (0.2f + 0.6f * pick(layer.seed, tile, 9));
            if (map.shows(x - 0.5f, x + 0.5f)) paintLantern(batch, layer, map, x, g + 0.02f);
        }
    });
}

} // namespace

void paintSkyOf(ShapeBatch& batch, const SceneryLook& look, const SceneryFrame& frame) {
    const float w = frame.screen.x, h = frame.screen.y;
    const float low = look.horizonAt * h, mid = look.middleAt * h;
    // Each band is cut at the ground's top; its colours stay those of the whole band.
    const float floor = frame.hiddenBelow;
    if (low > floor) batch.addVerticalGradient({0, floor}, {w, low}, look.horizon, look.horizon);
    if (mid > floor) {
        const float from = std::max(low, floor), t = mid > low ? (from - low) / (mid - low) : 0;
        batch.addVerticalGradient({0, from}, {w, mid}, mixColor(look.horizon, look.middle, t), look.middle);
    }
    const float from = std::max(mid, floor), t = h > mid ? (from - mid) / (h - mid) : 0;
    batch.addVerticalGradient({0, from}, {w, h}, mixColor(look.middle, look.top, t), look.top);

    const float scale = frame.toPixels.scale;
    const float starFloor = std::max(0.45f, look.middleAt - 0.08f);
    for (int i = 0; i < look.stars; ++i) {
        const Vec2 at{pick(7, i, 0) * w, lerp(starFloor, 1.0f, pick(7, i, 1)) * h};
        const float size = pick(7, i, 2);
        float alpha = 0.3f + 0.6f * pick(7, i, 3);
        if (look.twinkle)
            alpha *= 0.7f + 0.3f * std::sin(frame.seconds * (0.8f + 1.4f * size) + 6.283f * pick(7, i, 4));
        batch.addCircle(at, std::max(0.8f, (0.011f + 0.02f * size * size) * scale), {1, 0.97f, 0.9f, alpha});
    }

    if (look.body == SkyBody::None) return;
    const Vec2 centre{w * 0.5f + look.bodyAt.x * h, look.bodyAt.y * h};
    const float r = look.bodyRadius * scale;
    // Rings of faint light stacked up: each step is too small to see as a ring.
    const float ring = 0.24f * scale;
    for (int k = 5; k >= 1; --k) batch.addCircle(centre, r + ring * float(k), look.haloColor);
    batch.addCircle(centre, r, look.bodyColor);
    if (look.body == SkyBody::Moon) {
        const Color sea = withAlpha(mixColor(look.bodyColor, look.top, 0.18f), 0.55f);
        batch.addCircle(centre + Vec2{-0.3f * r, 0.22f * r}, 0.3f * r, sea);
        batch.addCircle(centre + Vec2{0.25f * r, -0.2f * r}, 0.22f * r, sea);
        batch.addCircle(centre + Vec2{0.32f * r, 0.38f * r}, 0.12f * r, sea);
    }
}

void paintSceneryLayer(ShapeBatch& batch, const SceneryLayer& layer, const SceneryFrame& frame) {
    const LayerMap map = mapFor(layer, frame);
    switch (layer.style) {
    case LayerStyle::Clouds: paintClouds(batch, layer, map); break;
    case LayerStyle::Mountains: paintMountains(batch, layer, map, frame); break;
    case LayerStyle::Forest: paintForest(batch, layer, map, frame); break;
    case LayerStyle::Temples: paintTemples(batch, layer, map, frame); break;
    case LayerStyle::Town: paintTown(batch, layer, map, frame); break;
    case LayerStyle::Ground: paintGround(batch, layer, map, frame); break;
    }
}

namespace {

// The screen height up to which a layer's own opaque fill covers the whole width (its foot line;
// for the ground, its top edge), or -1 when it leaves something below to show through.
float opaqueFillTop(const SceneryLayer& layer, const SceneryFrame& frame) {
    const LayerMap map = mapFor(layer, frame);
    switch (layer.style) {
    case LayerStyle::Ground:
        return layer.color.a >= 1 && layer.detail.a >= 1 ? map(0, layer.baseY - 0.07f).y : -1;
    case LayerStyle::Mountains: return layer.color.a >= 1 && layer.light.a >= 1 ? map(0, layer.baseY).y : -1;
    case LayerStyle::Forest:
    case LayerStyle::Temples:
    case LayerStyle::Town: return layer.color.a >= 1 ? map(0, layer.baseY).y : -1;
    case LayerStyle::Clouds: break;
    }
    return -1;
}

} // namespace

void paintScenery(ShapeBatch& batch, const SceneryLook& look, const SceneryFrame& screenFrame) {
    // Every layer's opaque fill hides what lies behind it below its top, so each layer (and the sky)
    // leaves out what the layers in front of it cover: a software rasteriser pays for every pixel.
    constexpr int kMaxLayers = 16;
    const int count = std::min({look.layerCount, int(look.layers.size()), kMaxLayers});
    float hidden[kMaxLayers + 1]; // hidden[i + 1]: covered by the layers after layer i
    hidden[count] = screenFrame.hiddenBelow;
    for (int i = count - 1; i >= 0; --i)
        hidden[i] = std::max(hidden[i + 1], opaqueFillTop(look.layers[size_t(i)], screenFrame));

    SceneryFrame frame = screenFrame;
    frame.hiddenBelow = std::max(0.0f, hidden[0]);
    paintSkyOf(batch, look, frame);
    for (int i = 0; i < count; ++i) {
        const SceneryLayer& layer = look.layers[size_t(i)];
        frame.hiddenBelow = std::max(0.0f, hidden[i + 1]);
        paintSceneryLayer(batch, layer, frame);
        if (layer.haze > 0) {
            // Mist over the layer's foot, in the horizon's colour: the layer recedes into the air.
            const LayerMap map = mapFor(layer, frame);
            const float foot = map(0, layer.baseY - 0.4f).y, top = map(0, layer.baseY + 1.8f).y;
            if (foot > frame.hiddenBelow)
                batch.addRect({0, frame.hiddenBelow}, {frame.screen.x, foot},
                              withAlpha(look.horizon, layer.haze));
            if (top > frame.hiddenBelow)
                batch.addVerticalGradient({0, std::max(frame.hiddenBelow, foot)}, {frame.screen.x, top},
                                          withAlpha(look.horizon, layer.haze), withAlpha(look.horizon, 0));
        }
    }
}

} // namespace game
