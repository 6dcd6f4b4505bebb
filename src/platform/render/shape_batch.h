// One frame's shapes, in drawing order, turned into one vertex and index buffer for the shape shader
// (shaders.h). Pure CPU: the backend uploads vertices() and indices() and draws each batch range.
// Every shape is one quad; circles and lines get their smooth edge from the fragment shader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace engine {

// Stored per vertex as a float; the fragment shader branches on these exact values.
enum class ShapeKind : uint8_t {
    Quad = 0,
    Circle = 1,
    Capsule = 2,
    Gradient = 3,
    Glyph = 4,
    RoundedRect = 5,
    Sector = 6,
};

// Colours are premultiplied by alpha, so the coverage ramp scales all four channels alike and the
// backend blends with (GL_ONE, GL_ONE_MINUS_SRC_ALPHA). Callers pass ordinary straight-alpha Colors.
//
// `local`, `params` and `extra` by kind (`extra` is zero where not named):
//   Circle:      local = offset from the centre (px);    params = {radius, thickness (0 = filled)}
//   Capsule:     local = {along, across} from the midpoint (px); params = {half length, half thickness}
//   Gradient:    local = {t, 0}, 0 at the bottom edge, 1 at the top; `color2` is the top colour
//   Glyph:       local = atlas UV; params = {atlas value per screen pixel (edge width), grow}: the
//                atlas holds a distance field whose edge is at 0.5, and `grow` moves that edge out
//                (halos, outlines) in atlas value
//   RoundedRect: local = offset from the centre (px); params = half size; extra = {corner radius,
//                outline thickness (0 = filled)}; `color` at the bottom edge, `color2` at the top
//   Sector:      local = offset from the centre (px); params = {radius, fill}: the part of the disc
//                less than fill × 360° clockwise from 12 o'clock
//   Quad:        unused (zero)
struct ShapeVertex {
    Vec2 position; // screen pixels, origin bottom left
    Vec2 local;
    Vec2 params;
    Vec2 extra;
    uint8_t color[4];  // premultiplied RGBA
    uint8_t color2[4]; // premultiplied RGBA, gradients and rounded rectangles only
    float kind;
};
static_assert(sizeof(ShapeVertex) == 44, "the attribute table in shaders.cpp assumes this layout");

// A run of quads drawable with 16-bit indices. WebGL 1 has no base-vertex draws, so the backend
// points the attributes at `firstVertex` and draws `indexCount` indices from `firstIndex`.
struct BatchRange {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class ShapeBatch {
public:
    static constexpr uint32_t kMaxVerticesPerBatch = 65536;

    // The view's size in pixels; the vertex shader maps (0,0)..(width,height) onto the viewport.
    void setView(float width, float height) { view_ = {width, height}; }
    Vec2 viewSize() const { return view_; }

    // Drops the frame's shapes but keeps the buffers, so a steady frame allocates nothing.
    void clear();
    void reserve(std::size_t shapes);

    // A ring's band runs inward from `radius`, so a ring and a filled circle of the same radius
    // cover the same outline. Non-positive sizes draw nothing.
    void addCircle(Vec2 center, float radius, Color color, float thickness = 0);
    // The same with a rim of `rim` pixels around it in `rimColor` (an outline), in one quad: the
    // shape's own colour inside, the rim's outside, blended across one pixel.
    void addRimmedCircle(Vec2 center, float radius, float rim, Color color, Color rimColor);
    void addRimmedLine(Vec2 a, Vec2 b, float thickness, float rim, Color color, Color rimColor);
    // A thick segment with round caps; a zero-length one is a dot of diameter `thickness`.
    void addLine(Vec2 a, Vec2 b, float thickness, Color color);
    void addRect(Vec2 min, Vec2 max, Color color);
    void addRotatedRect(Vec2 center, Vec2 halfSize, float angleRadians, Color color);
    void addVerticalGradient(Vec2 min, Vec2 max, Color bottom, Color top);
    // A rectangle with round corners (the radius is clamped to half the smaller side), shaded from
    // `bottom` to `top`; with `outline` > 0 only a band that wide inside the edge is drawn.
    void addRoundedRect(Vec2 min, Vec2 max, float radius, Color bottom, Color top, float outline = 0);
    // The part of a disc swept clockwise from 12 o'clock through fill × 360° (a cool-down's sweep).
    // A fill of 0 or less draws nothing; 1 or more the whole disc.
    void addSector(Vec2 center, float radius, float fill, Color color);
    // A filled triangle with hard edges (no coverage ramp): icons trace its edges with lines of the
    // same colour, which gives them their smooth outline. Any winding.
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    // `uvMin` lands on the rectangle's bottom-left corner, `uvMax` on its top right. `edgeWidth` is
    // how much the atlas value changes per screen pixel (the distance field's slope at this size),
    // `grow` how far the edge moves outwards, both in atlas value (see ShapeKind::Glyph).
    void addGlyph(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color, float edgeWidth = 0.08f,
                  float grow = 0);

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t indexCount() const { return indices_.size(); }
    std::span<const ShapeVertex> vertices() const { return vertices_; }
    // Relative to their batch's first vertex.
    std::span<const uint16_t> indices() const { return indices_; }

    std::size_t batchCount() const { return batches_.size(); }
    std::span<const BatchRange> batches() const { return batches_; }

private:
    struct Corner {
        Vec2 position;
        Vec2 local;
    };
    // Corners go counter-clockwise from bottom left (in the shape's own frame), which keeps both
    // triangles front-facing for y-up screens.
    void pushQuad(const Corner (&corners)[4], Vec2 params, Color color, Color color2, ShapeKind kind,
                  Vec2 extra = {});
    // The square of half side `e` around `center`, each corner's local its offset from the centre:
    // what circles and sectors are drawn in.
    void pushSquare(Vec2 center, float e, Vec2 params, Color color, Color color2, ShapeKind kind,
                    Vec2 extra = {});

    void premultiplied(Color c, uint8_t (&out)[4]);

    Vec2 view_{1920, 1080};
    Color lastColor_;
    uint8_t lastBytes_[4] = {0, 0, 0, 0};
    bool hasLastColor_ = false;
    std::vector<ShapeVertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<BatchRange> batches_;
};

} // namespace engine
