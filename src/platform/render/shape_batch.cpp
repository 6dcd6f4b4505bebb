#include "platform/render/shape_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// The fragment shader's coverage ramp reaches half a pixel past the edge; one pixel of margin keeps
// the quad's own border fully transparent, so no hard edge shows where the ramp would be clipped.
constexpr float kEdgePad = 1.0f;

void premultiply(Color c, uint8_t (&out)[4]) {
    const float a = clamp01(c.a);
    const auto toByte = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    out[0] = toByte(c.r * a);
    out[1] = toByte(c.g * a);
    out[2] = toByte(c.b * a);
    out[3] = toByte(a);
}

bool sameColor(const Color& a, const Color& b) { return std::memcmp(&a, &b, sizeof(Color)) == 0; }

} // namespace

// Painters draw runs of shapes in one colour (a figure's limbs, a text's glyphs): the last colour's
// bytes are kept, so each colour is premultiplied once per run rather than once per shape.
void ShapeBatch::premultiplied(Color c, uint8_t (&out)[4]) {
    if (!hasLastColor_ || !sameColor(c, lastColor_)) {
        premultiply(c, lastBytes_);
        lastColor_ = c;
        hasLastColor_ = true;
    }
    std::memcpy(out, lastBytes_, sizeof lastBytes_);
}

void ShapeBatch::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void ShapeBatch::reserve(std::size_t shapes) {
    vertices_.reserve(shapes * 4);
    indices_.reserve(shapes * 6);
    batches_.reserve(shapes * 4 / kMaxVerticesPerBatch + 1);
}

void ShapeBatch::pushQuad(const Corner (&corners)[4], Vec2 params, Color color, Color color2, ShapeKind kind,
                          Vec2 extra) {
    if (batches_.empty() || batches_.back().vertexCount + 4 > kMaxVerticesPerBatch) {
        BatchRange next;
        next.firstVertex = static_cast<uint32_t>(vertices_.size());
        next.firstIndex = static_cast<uint32_t>(indices_.size());
        batches_.push_back(next);
    }
    BatchRange& batch = batches_.back();

    ShapeVertex v{};
    v.params = params;
    v.extra = extra;
    v.kind = static_cast<float>(kind);
    premultiplied(color, v.color);
    // Most shapes have one colour: its bytes serve for both.
    if (sameColor(color2, color))
        std::memcpy(v.color2, v.color, sizeof v.color);
    else
        premultiplied(color2, v.color2);
    // Grown once per quad and written in place: the buffers keep their size from frame to frame.
    const size_t firstVertex = vertices_.size();
    vertices_.resize(firstVertex + 4);
    ShapeVertex* out = vertices_.data() + firstVertex;
    for (int k = 0; k < 4; ++k) {
        out[k] = v;
        out[k].position = corners[k].position;
        out[k].local = corners[k].local;
    }

    const auto base = static_cast<uint16_t>(batch.vertexCount);
    const size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + 6);
    uint16_t* index = indices_.data() + firstIndex;
    static constexpr uint16_t kOffsets[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) index[k] = static_cast<uint16_t>(base + kOffsets[k]);
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void ShapeBatch::pushSquare(Vec2 center, float e, Vec2 params, Color color, Color color2, ShapeKind kind,
                            Vec2 extra) {
    const Corner corners[4] = {
        {center + Vec2{-e, -e}, {-e, -e}},
        {center + Vec2{e, -e}, {e, -e}},
        {center + Vec2{e, e}, {e, e}},
        {center + Vec2{-e, e}, {-e, e}},
    };
    pushQuad(corners, params, color, color2, kind, extra);
}

void ShapeBatch::addRimmedCircle(Vec2 center, float radius, float rim, Color color, Color rimColor) {
    if (!(rim > 0)) return addCircle(center, radius, color);
    if (!(radius > 0)) return;
    const float outer = radius + rim;
    pushSquare(center, outer + kEdgePad, {outer, 0}, color, rimColor, ShapeKind::Circle, {rim, 0});
}

void ShapeBatch::addCircle(Vec2 center, float radius, Color color, float thickness) {
    if (!(radius > 0) || thickness < 0) return;
    // A band as wide as the radius leaves no hole: treat it as filled so the shader skips the
    // inner edge.
    if (thickness >= radius) thickness = 0;
    pushSquare(center, radius + kEdgePad, {radius, thickness}, color, color, ShapeKind::Circle);
}

void ShapeBatch::addLine(Vec2 a, Vec2 b, float thickness, Color color) {
    addRimmedLine(a, b, thickness, 0, color, color);
}

void ShapeBatch::addRimmedLine(Vec2 a, Vec2 b, float thickness, float rim, Color color, Color rimColor) {
    if (!(thickness > 0)) return;
    if (!(rim > 0)) rim = 0;
    thickness += 2 * rim;
    const Vec2 delta = b - a;
    const float length = delta.length();
    // Any axis will do for a dot; the cap math makes it a circle either way.
    const Vec2 along = length > 0 ? delta * (1.0f / length) : Vec2{1, 0};
    const Vec2 across{-along.y, along.x};
    const Vec2 mid = (a + b) * 0.5f;
    const float halfLength = length * 0.5f;
    const float halfThickness = thickness * 0.5f;
    const float ex = halfLength + halfThickness + kEdgePad;
    const float ey = halfThickness + kEdgePad;
    const auto at = [&](float x, float y) { return Corner{mid + along * x + across * y, {x, y}}; };
    const Corner corners[4] = {at(-ex, -ey), at(ex, -ey), at(ex, ey), at(-ex, ey)};
    pushQuad(corners, {halfLength, halfThickness}, color, rim > 0 ? rimColor : color, ShapeKind::Capsule,
             {rim, 0});
}

void ShapeBatch::addRect(Vec2 min, Vec2 max, Color color) {
    const Vec2 lo{std::min(min.x, max.x), std::min(min.y, max.y)};
    const Vec2 hi{std::max(min.x, max.x), std::max(min.y, max.y)};
    const Corner corners[4] = {{lo, {}}, {{hi.x, lo.y}, {}}, {hi, {}}, {{lo.x, hi.y}, {}}};
    pushQuad(corners, {}, color, color, ShapeKind::Quad);
}

void ShapeBatch::addRotatedRect(Vec2 center, Vec2 halfSize, float angleRadians, Color color) {
    const float hx = std::fabs(halfSize.x), hy = std::fabs(halfSize.y);
    const float c = std::cos(angleRadians), s = std::sin(angleRadians);
    const auto at = [&](float x, float y) { return Corner{center + Vec2{c * x - s * y, s * x + c * y}, {}}; };
    const Corner corners[4] = {at(-hx, -hy), at(hx, -hy), at(hx, hy), at(-hx, hy)};
    pushQuad(corners, {}, color, color, ShapeKind::Quad);
}

void ShapeBatch::addVerticalGradient(Vec2 min, Vec2 max, Color bottom, Color top) {
    // One colour needs no ramp and no dither: the plain quad is the cheapest shape to fill.
    if (bottom.r == top.r && bottom.g == top.g && bottom.b == top.b && bottom.a == top.a) {
        addRect(min, max, bottom);
        return;
    }
    const Vec2 lo{std::min(min.x, max.x), std::min(min.y, max.y)};
    const Vec2 hi{std::max(min.x, max.x), std::max(min.y, max.y)};
    // Colour and t both interpolate; the shader mixes with t so both colours reach it intact.
    const Corner corners[4] = {{lo, {0, 0}}, {{hi.x, lo.y}, {0, 0}}, {hi, {1, 0}}, {{lo.x, hi.y}, {1, 0}}};
    pushQuad(corners, {}, bottom, top, ShapeKind::Gradient);
}

void ShapeBatch::addRoundedRect(Vec2 min, Vec2 max, float radius, Color bottom, Color top, float outline) {
    const Vec2 lo{std::min(min.x, max.x), std::min(min.y, max.y)};
    const Vec2 hi{std::max(min.x, max.x), std::max(min.y, max.y)};
    const Vec2 half = (hi - lo) * 0.5f;
    if (!(half.x > 0) || !(half.y > 0) || outline < 0) return;
    radius = std::clamp(std::isfinite(radius) ? radius : 0.0f, 0.0f, std::min(half.x, half.y));
    // A band as wide as the half size leaves no hole.
    if (outline >= std::min(half.x, half.y)) outline = 0;
    const Vec2 center = (lo + hi) * 0.5f;
    const float ex = half.x + kEdgePad, ey = half.y + kEdgePad;
    const Corner corners[4] = {
        {center + Vec2{-ex, -ey}, {-ex, -ey}},
        {center + Vec2{ex, -ey}, {ex, -ey}},
        {center + Vec2{ex, ey}, {ex, ey}},
        {center + Vec2{-ex, ey}, {-ex, ey}},
    };
    pushQuad(corners, half, bottom, top, ShapeKind::RoundedRect, {radius, outline});
}

void ShapeBatch::addSector(Vec2 center, float radius, float fill, Color color) {
    if (!(radius > 0) || !(fill > 0)) return;
    fill = std::min(fill, 1.0f);
    pushSquare(center, radius + kEdgePad, {radius, fill}, color, color, ShapeKind::Sector);
}

void ShapeBatch::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::fabs(turn) > 0)) return;
    if (turn < 0) std::swap(b, c);
    // The fourth corner repeats the third: the quad's second triangle has no area.
    const Corner corners[4] = {{a, {}}, {b, {}}, {c, {}}, {c, {}}};
    pushQuad(corners, {}, color, color, ShapeKind::Quad);
}

void ShapeBatch::addGlyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, float edgeWidth,
                          float grow) {
    const Corner corners[4] = {
        {min, uvMin},
        {{max.x, min.y}, {uvMax.x, uvMin.y}},
        {max, uvMax},
        {{min.x, max.y}, {uvMin.x, uvMax.y}},
    };
    // The shader divides by the edge width; a vanishing one would turn the glyph into noise.
    pushQuad(corners, {std::max(edgeWidth, 1e-3f), grow}, color, color, ShapeKind::Glyph);
}

} // namespace engine
