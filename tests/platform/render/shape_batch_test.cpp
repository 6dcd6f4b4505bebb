// The shape batcher's vertex data, checked the way the GPU will read it: quads and their winding,
// local coordinates interpolated at pixel centres and run through a CPU copy of the shader's edge
// function, batch splitting at the 16-bit index limit, buffer reuse, and the shader text itself.
#include "platform/render/shape_batch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/shaders.h"

namespace engine {
namespace {

// Full white at full alpha gives 255 in each premultiplied byte, so the tests use it wherever only
// geometry matters and a changed colour would stand out.
constexpr Color kWhite{1, 1, 1, 1};

// The z part of the 2D cross product: positive when b lies counter-clockwise of a with y up, as
// cross({1, 0}, {0, 1}) = 1. It serves both as the winding test and as twice a triangle's signed
// area.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Relies on each shape taking four consecutive vertices in the order shapes were added. For
// axis-aligned shapes corners run bottom-left, bottom-right, top-right, top-left. The reference
// points into the batch's storage, so take it after the last shape is added, since growth may move
// that storage.
const ShapeVertex& vertexOf(const ShapeBatch& batch, std::size_t quad, int corner) {
    return batch.vertices()[quad * 4 + corner];
}

// What the rasteriser hands the fragment shader at `pixel`: local and params interpolated across
// whichever of the quad's two triangles holds the pixel. Batch 0 only, which every caller uses.
struct Fragment {
    // Stays false when neither triangle holds the pixel; shaderCoverage then answers 0 without
    // looking at the other fields.
    bool inside = false;
    Vec2 local, params, extra;
    float kind = -1;
};

// Tries the quad's two triangles in index order and returns from the first whose barycentric
// weights accept the pixel. A pixel on the shared diagonal is therefore answered once, by triangle
// 0.
Fragment rasterise(const ShapeBatch& batch, std::size_t quad, Vec2 pixel) {
    const auto indices = batch.indices();
    for (int tri = 0; tri < 2; ++tri) {
        const ShapeVertex* v[3];
        // Six indices per quad: triangle 0 reads entries 0 to 2, triangle 1 reads 3 to 5. The
        // stored indices count from their batch's first vertex, so using them directly on the
        // whole vertex array works only because batch 0 starts at vertex 0.
        for (int k = 0; k < 3; ++k) v[k] = &batch.vertices()[indices[quad * 6 + tri * 3 + k]];
        // Twice the signed area. The sub-areas below carry the same sign, so the division yields
        // positive weights inside the triangle whichever way it winds; winding has its own test.
        const float area = cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        // The weight of v[0] is the share of the area spanned by the pixel and the two other
        // corners: 1 when the pixel sits on v[0], 0 on the opposite edge.
        const float w0 = cross(v[1]->position - pixel, v[2]->position - pixel) / area;
        const float w1 = cross(v[2]->position - pixel, v[0]->position - pixel) / area;
        const float w2 = 1 - w0 - w1;
        // A small negative tolerance keeps pixels that lie exactly on an edge from being lost to
        // rounding. The tests probe the padded quad's border itself, such as 11 px from the centre
        // of a radius 10 circle, and expect it to count as inside.
        const float eps = -1e-4f;
        if (w0 < eps || w1 < eps || w2 < eps) continue;
        Fragment f;
        f.inside = true;
        f.local = v[0]->local * w0 + v[1]->local * w1 + v[2]->local * w2;
        f.params = v[0]->params * w0 + v[1]->params * w1 + v[2]->params * w2;
        f.extra = v[0]->extra * w0 + v[1]->extra * w1 + v[2]->extra * w2;
        // Taken from one vertex without interpolation, which holds because the quad tests require
        // the same kind at all four corners.
        f.kind = v[0]->kind;
        return f;
    }
    return {};
}

// Mirrors the circle, capsule, rounded-rectangle and sector branches of the fragment shader in
// shaders.cpp.
float shaderCoverage(const Fragment& f) {
    if (!f.inside) return 0;
    // Turns a signed distance in pixels, negative inside, into coverage: 0.5 on the edge, 1 from
    // half a pixel inside, 0 from half a pixel outside. A pixel 0.25 px outside gets 0.25.
    const auto ramp = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };
    if (f.kind == static_cast<float>(ShapeKind::Circle)) {
        const float r = f.local.length();
        float d = r - f.params.x;
        // A thickness above 0 also cuts away what lies inside the inner radius. With radius 10 and
        // thickness 4, a pixel at distance 6 has max(-4, 0) = 0, hence half coverage. With
        // thickness 20 the inner radius is -10, the second term stays negative and the disc
        // remains full.
        if (f.params.y > 0) d = std::max(d, f.params.x - f.params.y - r);
        return ramp(d);
    }
    if (f.kind == static_cast<float>(ShapeKind::Capsule)) {
        // params holds half the segment's length and half its width. Subtracting the half length
        // and clamping at 0 shrinks the segment to a point, so beside it only the sideways
        // distance counts and beyond its ends the distance is radial, which makes the caps round.
        const Vec2 q{std::max(std::fabs(f.local.x) - f.params.x, 0.0f), f.local.y};
        return ramp(q.length() - f.params.y);
    }
    if (f.kind == static_cast<float>(ShapeKind::RoundedRect)) {
        const float r = f.extra.x;
        // Folds the pixel into one quadrant and measures it from the centre of that corner's
        // circle. params holds half extents, extra.x the corner radius and extra.y the outline
        // width. For half extents 50 by 30 and radius 10, local (49, 29) gives q = (9, 9).
        const Vec2 q{std::fabs(f.local.x) - f.params.x + r, std::fabs(f.local.y) - f.params.y + r};
        const float outside = Vec2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.length();
        // The first term is the distance past the corner centres, the second the negative depth
        // when the pixel is within both. For q = (9, 9) and radius 10 this gives 12.73 - 10 =
        // 2.73, so that pixel is empty although it is inside the square corner.
        float d = outside + std::min(std::max(q.x, q.y), 0.0f) - r;
        // Keeps a band reaching extra.y pixels inwards from the edge. At depth 4 with a width of 4
        // the second term is 0, so the inner edge gets half coverage like the outer one.
        if (f.extra.y > 0) d = std::max(d, -d - f.extra.y);
        return ramp(d);
    }
    if (f.kind == static_cast<float>(ShapeKind::Sector)) {
        float d = f.local.length() - f.params.x;
        // A full disc skips the wedge. At a fill of 1 both edges fall on the vertical axis and
        // min(-x, x) is 0 there, which would leave a half-covered seam through the disc.
        if (f.params.y < 1) {
            const float turn = f.params.y * 6.2831853f;
            // Distance to the 12 o'clock edge, negative to its right, where a clockwise sweep
            // starts.
            const float fromTop = -f.local.x;
            // Distance to the edge where the sweep ends, whose direction is (sin, cos) of the
            // turn; negative on the side just swept. At a quarter turn this reduces to -y, so
            // pixels above the 3 o'clock line are inside.
            const float toEnd = f.local.x * std::cos(turn) - f.local.y * std::sin(turn);
            // Up to half a turn the wedge is where both half planes overlap, so the larger
            // distance decides; past it the wedge is their union, so the smaller one does. At fill
            // 0.75, a pixel at 200 degrees and distance 30 has fromTop about 10.3 and toEnd about
            // -28.2, and min rightly keeps it.
            d = std::max(d, f.params.y <= 0.5f ? std::max(fromTop, toEnd) : std::min(fromTop, toEnd));
        }
        return ramp(d);
    }
    // A kind without a branch here, such as Quad or Glyph, fails the test on the spot. The -1 lies
    // outside the coverage range, so no expected value can match it by accident.
    ADD_FAILURE() << "no edge function for kind " << f.kind;
    return -1;
}

// ---- quads ----

TEST(ShapeBatchQuads, EveryShapeIsOneQuadOfItsKindWithCounterClockwiseTriangles) {
    struct Case {
        const char* name;
        std::function<void(ShapeBatch&)> add;
        ShapeKind kind;
    };
    const Case cases[] = {
        {"circle",
         [](ShapeBatch& b) {
             b.addCircle({50, 60}, 10, kWhite);
         },
         ShapeKind::Circle},
        {"ring",
         [](ShapeBatch& b) {
             b.addCircle({50, 60}, 10, kWhite, 2);
         },
         ShapeKind::Circle},
        {"line right",
         [](ShapeBatch& b) {
             b.addLine({0, 0}, {30, 0}, 4, kWhite);
         },
         ShapeKind::Capsule},
        {"line down-left",
         [](ShapeBatch& b) {
             b.addLine({30, 30}, {0, 0}, 4, kWhite);
         },
         ShapeKind::Capsule},
        {"dot",
         [](ShapeBatch& b) {
             // A segment of no length has no direction to normalise, yet it must still yield a
             // quad with area, so that a dot is drawn as a round spot.
             b.addLine({5, 5}, {5, 5}, 4, kWhite);
         },
         ShapeKind::Capsule},
        {"rect",
         [](ShapeBatch& b) {
             b.addRect({0, 0}, {10, 20}, kWhite);
         },
         ShapeKind::Quad},
        {"rect given max first",
         [](ShapeBatch& b) {
             b.addRect({10, 20}, {0, 0}, kWhite);
         },
         ShapeKind::Quad},
        {"rotated rect",
         [](ShapeBatch& b) {
             b.addRotatedRect({5, 5}, {4, 2}, 2.5f, kWhite);
         },
         ShapeKind::Quad},
        {"gradient",
         [](ShapeBatch& b) {
             b.addVerticalGradient({0, 0}, {1920, 1080}, kWhite, Color{0, 0, 0, 1});
         },
         ShapeKind::Gradient},
        {"gradient of one colour: a plain quad, no ramp and no dither",
         [](ShapeBatch& b) {
             b.addVerticalGradient({0, 0}, {1920, 1080}, kWhite, kWhite);
         },
         ShapeKind::Quad},
        {"glyph",
         [](ShapeBatch& b) {
             b.addGlyph({0, 0}, {8, 12}, {0, 0}, {0.1f, 0.2f}, kWhite);
         },
         ShapeKind::Glyph},
        {"rounded rect",
         [](ShapeBatch& b) {
             b.addRoundedRect({0, 0}, {40, 20}, 6, kWhite, kWhite);
         },
         ShapeKind::RoundedRect},
        {"rounded rect given max first",
         [](ShapeBatch& b) {
             b.addRoundedRect({40, 20}, {0, 0}, 6, kWhite, kWhite, 2);
         },
         ShapeKind::RoundedRect},
        {"sector",
         [](ShapeBatch& b) {
             b.addSector({50, 50}, 20, 0.3f, kWhite);
         },
         ShapeKind::Sector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new batch per case, so the counts below belong to this one shape and its indices start
        // at 0.
        ShapeBatch batch;
        c.add(batch);
        // These counts are asserted, not just expected, because the loops below index six entries
        // and four vertices without checking.
        ASSERT_EQ(batch.vertexCount(), 4u);
        ASSERT_EQ(batch.indexCount(), 6u);
        ASSERT_EQ(batch.batchCount(), 1u);
        for (const ShapeVertex& v : batch.vertices()) EXPECT_EQ(v.kind, static_cast<float>(c.kind));
        const auto idx = batch.indices();
        for (int tri = 0; tri < 2; ++tri) {
            const Vec2 a = batch.vertices()[idx[tri * 3]].position;
            const Vec2 b = batch.vertices()[idx[tri * 3 + 1]].position;
            const Vec2 d = batch.vertices()[idx[tri * 3 + 2]].position;
            // Positive means counter-clockwise with y up. The strict comparison also rejects a
            // triangle collapsed to zero area.
            EXPECT_GT(cross(b - a, d - a), 0) << "triangle " << tri << " is clockwise";
        }
    }
}

TEST(ShapeBatchQuads, IndicesRestartPerQuadAndClearEmptiesTheFrame) {
    ShapeBatch batch;
    batch.addRect({0, 0}, {1, 1}, kWhite);
    batch.addCircle({5, 5}, 2, kWhite);
    batch.addLine({0, 0}, {9, 9}, 1, kWhite);
    // Each quad repeats 0, 1, 2, 0, 2, 3 on top of its own first vertex: 0, then 4, then 8. Both
    // triangles share the diagonal from corner 0 to corner 2.
    const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    EXPECT_EQ(std::vector<uint16_t>(batch.indices().begin(), batch.indices().end()), expected);

    batch.clear();
    EXPECT_EQ(batch.vertexCount(), 0u);
    EXPECT_EQ(batch.indexCount(), 0u);
    EXPECT_EQ(batch.batchCount(), 0u);
    // Three quads had moved the base to 12, so a clear() that emptied the arrays but kept the base
    // would show up as a first index of 12.
    batch.addRect({0, 0}, {1, 1}, kWhite);
    EXPECT_EQ(batch.indices()[0], 0) << "indices must restart after clear()";
}

TEST(ShapeBatchQuads, DegenerateSizesDrawNothing) {
    // Comparisons with NaN are false, so a guard written as size <= 0 would let it through. The
    // NaN cases pin down that such sizes are rejected like zero and negative ones.
    const float nan = std::nanf("");
    const std::function<void(ShapeBatch&)> cases[] = {
        [](ShapeBatch& b) {
            b.addCircle({0, 0}, 0, kWhite);
        },
        [](ShapeBatch& b) {
            b.addCircle({0, 0}, -3, kWhite);
        },
        [nan](ShapeBatch& b) {
            b.addCircle({0, 0}, nan, kWhite);
        },
        [](ShapeBatch& b) {
            // The radius is fine here; the negative band width alone must reject the shape. A
            // thickness of 0 is different and means a filled disc.
            b.addCircle({0, 0}, 5, kWhite, -1);
        },
        [](ShapeBatch& b) {
            b.addLine({0, 0}, {10, 0}, 0, kWhite);
        },
        [nan](ShapeBatch& b) {
            b.addLine({0, 0}, {10, 0}, nan, kWhite);
        },
        [](ShapeBatch& b) {
            b.addRoundedRect({0, 0}, {0, 10}, 2, kWhite, kWhite);
        },
        [](ShapeBatch& b) {
            b.addSector({0, 0}, 10, 0, kWhite); // a finished cool-down
        },
        [](ShapeBatch& b) {
            b.addSector({0, 0}, 10, -0.5f, kWhite);
        },
        [nan](ShapeBatch& b) {
            b.addSector({0, 0}, 10, nan, kWhite);
        },
        [](ShapeBatch& b) {
            b.addTriangle({0, 0}, {5, 5}, {10, 10}, kWhite); // no area
        },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ShapeBatch batch;
        cases[i](batch);
        EXPECT_EQ(batch.vertexCount(), 0u) << "case " << i;
        // A rejected shape must not open a batch range either, or the frame would carry an empty
        // batch.
        EXPECT_EQ(batch.batchCount(), 0u) << "case " << i;
    }
}

TEST(ShapeBatchQuads, ColoursArePremultipliedBytes) {
    ShapeBatch batch;
    batch.addCircle({0, 0}, 1, Color{1, 0.5f, 0, 0.5f});
    batch.addCircle({0, 0}, 1, Color{2, -1, 0.2f, 1}); // out-of-range channels clamp
    const uint8_t* half = vertexOf(batch, 0, 0).color;
    // Red is 1 * 0.5 * 255 = 127.5, rounded to 128; green is 0.5 * 0.5 * 255 = 63.75, rounded to
    // 64; alpha itself is 128. Copying into int vectors compares the values instead of pointers
    // and prints them as numbers on failure.
    EXPECT_EQ((std::vector<int>{half[0], half[1], half[2], half[3]}), (std::vector<int>{128, 64, 0, 128}));
    // Red 2 becomes 255, green -1 becomes 0, and 0.2 * 255 = 51. Clamping has to come before the
    // conversion to bytes, where such values would not fit.
    const uint8_t* clamped = vertexOf(batch, 1, 2).color;
    EXPECT_EQ((std::vector<int>{clamped[0], clamped[1], clamped[2], clamped[3]}),
              (std::vector<int>{255, 0, 51, 255}));
}

// ---- circles and rings ----

TEST(ShapeBatchCircle, CornersArePaddedByOnePixelAndCarryTheirOffsetFromTheCentre) {
    ShapeBatch batch;
    batch.addCircle({100, 200}, 10, kWhite, 3);
    // Radius 10 plus one pixel. The soft edge reaches half a pixel beyond the radius, so a quad
    // cut at exactly 10 would lose its outer half.
    const Vec2 expectedOffset[4] = {{-11, -11}, {11, -11}, {11, 11}, {-11, 11}};
    for (int c = 0; c < 4; ++c) {
        const ShapeVertex& v = vertexOf(batch, 0, c);
        EXPECT_EQ(v.local, expectedOffset[c]) << "corner " << c;
        EXPECT_EQ(v.position, Vec2(100, 200) + expectedOffset[c]) << "corner " << c;
        EXPECT_EQ(v.params, Vec2(10, 3));
    }
}

TEST(ShapeBatchCircle, CoverageAtPixels) {
    struct Case {
        float thickness;
        Vec2 pixel;
        float coverage;
    };
    const Vec2 c{100, 100};
    // Moving this far along both axes lands exactly on the radius: 7.07 squared twice is 100.
    const float diag = 10 / std::sqrt(2.0f);
    const Case cases[] = {
        {0, c, 1},
        {0, c + Vec2{6, -3}, 1},
        {0, c + Vec2{10, 0}, 0.5f},
        {0, c + Vec2{-diag, diag}, 0.5f},
        {0, c + Vec2{0, 10.25f}, 0.25f},
        {0, c + Vec2{11, 0}, 0},   // the padded quad's own border: nothing may show there
        {0, c + Vec2{12, 5}, 0},   // outside the quad altogether
        {4, c, 0},                 // a ring's hole
        {4, c + Vec2{0, -8}, 1},   // middle of the band
        {4, c + Vec2{6, 0}, 0.5f}, // inner edge
        {4, c + Vec2{10, 0}, 0.5f},
        {20, c, 1}, // a band wider than the radius fills the disc
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "thickness " << k.thickness << " at (" << k.pixel.x << ", " << k.pixel.y << ")");
        ShapeBatch batch;
        batch.addCircle(c, 10, kWhite, k.thickness);
        const Fragment f = rasterise(batch, 0, k.pixel);
        // The larger of the two axis distances, because the quad is a square and not a disc. The
        // probe at (12, 5) reaches 12 and must miss the quad, whose half side is 11.
        const float reach = std::max(std::fabs(k.pixel.x - c.x), std::fabs(k.pixel.y - c.y));
        EXPECT_EQ(f.inside, reach <= 11) << "the quad must reach one pixel past the radius, no further";
        EXPECT_NEAR(shaderCoverage(f), k.coverage, 1e-3f);
    }
}

// An outlined circle or line is one quad: its outer edge is the rim's, and inside the rim the
// shape's own colour takes over across one pixel (the shader mixes color2 into color by this share).
TEST(ShapeBatchRimmed, OneQuadWhoseRimLiesOutsideTheShapeInItsOwnColour) {
    // The share of the shape's own colour against the rim's. It folds a capsule the way
    // shaderCoverage does, so one formula serves circles and lines.
    const auto ownShare = [](const Fragment& f) {
        const Vec2 q = f.kind == static_cast<float>(ShapeKind::Capsule)
                           ? Vec2{std::max(std::fabs(f.local.x) - f.params.x, 0.0f), f.local.y}
                           : f.local;
        // The stored radius or half width already includes the rim, 13 for a shape of 10 with a
        // rim of 3, so the shape's own edge is found by going back in by extra.x.
        const float outer = f.kind == static_cast<float>(ShapeKind::Capsule) ? f.params.y : f.params.x;
        // At the shape's edge, 10 px out, this is 0.5 - (10 - 13 + 3) = 0.5; one pixel further in
        // it clamps to 1, and at 11.5 px to 0.
        return std::clamp(0.5f - (q.length() - outer + f.extra.x), 0.0f, 1.0f);
    };
    const Color rim{0, 0, 0, 1};
    struct Case {
        const char* name;
        Vec2 pixel;
        float coverage, own;
    };
    ShapeBatch circle;
    circle.addRimmedCircle({100, 100}, 10, 3, kWhite, rim);
    ShapeBatch line;
    line.addRimmedLine({100, 100}, {140, 100}, 20, 3, kWhite, rim); // 10 px half width, as the circle
    // Both shapes can share one table: the probes run straight down from (100, 100), the circle's
    // centre and the line's start, where the line's distance is purely sideways.
    for (ShapeBatch* batch : {&circle, &line}) {
        ASSERT_EQ(batch->vertexCount(), 4u);
        EXPECT_EQ(batch->vertices()[0].color2[0], 0) << "the rim's colour rides in color2";
        EXPECT_FLOAT_EQ(batch->vertices()[0].extra.x, 3);
        const Case cases[] = {
            {"centre", {100, 100}, 1, 1},
            {"just inside the shape", {100, 91}, 1, 1},
            {"the shape's edge", {100, 90}, 1, 0.5f},
            {"in the rim", {100, 88.5f}, 1, 0},
            {"the rim's outer edge", {100, 87}, 0.5f, 0},
            {"beyond", {100, 86}, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(batch == &circle ? "circle, " : "line, ") + c.name);
            const Fragment f = rasterise(*batch, 0, c.pixel);
            EXPECT_NEAR(shaderCoverage(f), c.coverage, 1e-3f);
            // With no coverage nothing is drawn, so the mix of the two colours has no visible
            // effect there and is not checked.
            if (c.coverage > 0) {
                EXPECT_NEAR(ownShare(f), c.own, 1e-3f);
            }
        }
    }
    ShapeBatch plain;
    plain.addRimmedLine({0, 0}, {10, 0}, 4, 0, kWhite, rim);
    EXPECT_FLOAT_EQ(plain.vertices()[0].extra.x, 0) << "no rim: an ordinary line";
    // Red is 255 from the line's white, not 0 from the black rim: without a rim color2 repeats the
    // line's own colour, so mixing the two changes nothing.
    EXPECT_EQ(plain.vertices()[0].color2[0], 255);
}

// ---- rounded rectangles ----

TEST(ShapeBatchRoundedRect, CornersAreRoundEdgesSitOnTheRectangleAndTheOutlineIsABand) {
    struct Case {
        float outline;
        Vec2 pixel;
        float coverage;
    };
    // 100×60 centred on (100, 100), corner radius 10: the corner circles' centres are 40 and 20 in.
    const Vec2 c{100, 100};
    const float diag = 10 / std::sqrt(2.0f);
    // The last probe sits 0.8 * 10 = 8 px from the corner circle's centre, so 2 px deep and in the
    // middle of a 4 px band. An outline that followed a square inner corner would be caught there.
    const Case cases[] = {
        {0, c, 1},
        {0, c + Vec2{50, 0}, 0.5f},  // the right edge
        {0, c + Vec2{0, -30}, 0.5f}, // the bottom edge
        {0, c + Vec2{49, 29}, 0},    // inside the square corner, outside the round one
        {0, c + Vec2{40 + diag, 20 + diag}, 0.5f},
        {0, c + Vec2{-40 - diag, -20 - diag}, 0.5f},
        {0, c + Vec2{-51, 0}, 0}, // the padded quad's own border
        {4, c, 0},                // an outline's inside is empty
        {4, c + Vec2{48, 0}, 1},
        {4, c + Vec2{46, 0}, 0.5f},
        {4, c + Vec2{40 + diag * 0.8f, 20 + diag * 0.8f}, 1}, // the band follows the round corner
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "outline " << k.outline << " at (" << k.pixel.x << ", " << k.pixel.y << ")");
        ShapeBatch batch;
        // These corners put the centre at (100, 100) with half extents 50 and 30, which the probe
        // offsets above are measured against.
        batch.addRoundedRect({50, 70}, {150, 130}, 10, kWhite, kWhite, k.outline);
        EXPECT_NEAR(shaderCoverage(rasterise(batch, 0, k.pixel)), k.coverage, 1e-3f);
    }
}

TEST(ShapeBatchRoundedRect, RadiusIsClampedToHalfTheShortSideAndColoursRunBottomToTop) {
    ShapeBatch batch;
    batch.addRoundedRect({0, 0}, {100, 20}, 50, Color{0, 0, 1, 1}, Color{1, 0, 0, 1});
    const ShapeVertex& v = vertexOf(batch, 0, 0);
    // The short side is 20, so the requested radius of 50 is cut to 10. The second component is
    // the outline width, where 0 means filled.
    EXPECT_EQ(v.extra, Vec2(10, 0));
    EXPECT_EQ(v.params, Vec2(50, 10));
    EXPECT_EQ(v.color[2], 255);
    EXPECT_EQ(v.color2[0], 255);
    // A pill: the ends are half circles.
    EXPECT_NEAR(shaderCoverage(rasterise(batch, 0, {0, 10})), 0.5f, 1e-3f);
    // The left end's circle is centred on (10, 10), so (2, 2) is 11.31 px away, 1.31 px past the
    // edge, and empty.
    EXPECT_NEAR(shaderCoverage(rasterise(batch, 0, {2, 2})), 0, 1e-3f);
}

// ---- cool-down sectors ----

TEST(ShapeBatchSector, CoversTheFillClockwiseFromTwelveOClock) {
    const Vec2 c{200, 200};
    const float r = 40;
    // Sine goes to x and cosine to y, the reverse of the usual order, so that 0 degrees points up
    // and angles grow clockwise: clock(90, 20) is 20 px to the right of the centre.
    const auto clock = [&](float degrees, float distance) { // clockwise from 12 o'clock
        const float a = degrees * 3.14159265f / 180;
        return c + Vec2{std::sin(a), std::cos(a)} * distance;
    };
    struct Case {
        float fill;
        Vec2 pixel;
        float coverage;
    };
    // Probes on an edge expect 0.5, and half a pixel to either side must give 0 or 1. The pixel at
    // 359 degrees is just 0.52 px left of the top edge: empty at fill 0.75, full at 1.0, which
    // shows that a whole disc has no seam.
    const Case cases[] = {
        {0.25f, clock(45, 20), 1},       {0.25f, clock(100, 20), 0},
        {0.25f, clock(300, 20), 0},                                   // counter-clockwise of the top
        {0.25f, c + Vec2{0, 20}, 0.5f},                               // on the 12 o'clock edge
        {0.25f, c + Vec2{-0.5f, 20}, 0},                              // half a pixel before it
        {0.25f, c + Vec2{20, 0}, 0.5f},                               // on the 3 o'clock edge
        {0.25f, c + Vec2{20, 0.5f}, 1},  {0.25f, clock(45, r), 0.5f}, // the rim
        {0.5f, clock(170, 30), 1},       {0.5f, clock(190, 30), 0},
        {0.75f, clock(200, 30), 1}, // past half a turn the wedge is the larger part
        {0.75f, clock(260, 30), 1},      {0.75f, clock(280, 30), 0},
        {0.75f, clock(359, 30), 0},      {0.75f, c + Vec2{-20, 0}, 0.5f}, // the 9 o'clock edge
        {1.0f, clock(359, 30), 1},                                        // a whole disc
        {3.0f, clock(359, 30), 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "fill " << k.fill << " at (" << k.pixel.x << ", " << k.pixel.y << ")");
        ShapeBatch batch;
        batch.addSector(c, r, k.fill, kWhite);
        ASSERT_EQ(batch.vertexCount(), 4u);
        // A fill of 3 must be stored as 1. That value is also what makes shaderCoverage leave out
        // the wedge.
        for (const ShapeVertex& v : batch.vertices())
            EXPECT_EQ(v.params, Vec2(r, std::min(k.fill, 1.0f))) << "each corner carries the radius and fill";
        EXPECT_NEAR(shaderCoverage(rasterise(batch, 0, k.pixel)), k.coverage, 1e-3f);
    }
}

// ---- thick lines ----

TEST(ShapeBatchCapsule, RunsAlongTheSegmentWithRoundCapsInAnyDirection) {
    // Reversed pairs check that direction does not matter to the shape drawn, the slanted pair
    // that lengths are not taken along one axis, and the last one that a zero-length line becomes
    // a disc.
    const std::pair<Vec2, Vec2> segments[] = {
        {{10, 10}, {50, 10}}, {{50, 10}, {10, 10}}, {{20, 5}, {20, 45}},
        {{10, 10}, {40, 50}}, {{40, 50}, {10, 10}}, {{30, 30}, {30, 30}},
    };
    const float thickness = 6, half = 3;
    for (const auto& [a, b] : segments) {
        SCOPED_TRACE(::testing::Message() << "(" << a.x << "," << a.y << ")->(" << b.x << "," << b.y << ")");
        ShapeBatch batch;
        batch.addLine(a, b, thickness, kWhite);
        const float length = (b - a).length();
        // A zero-length segment takes the x axis as its direction, which is the frame the batcher
        // is expected to fall back on as well.
        const Vec2 along = length > 0 ? (b - a) * (1 / length) : Vec2{1, 0};
        const Vec2 left{-along.y, along.x};

        const Fragment atA = rasterise(batch, 0, a), atB = rasterise(batch, 0, b);
        EXPECT_NEAR(atA.local.x, -length / 2, 1e-3f);
        EXPECT_NEAR(atB.local.x, length / 2, 1e-3f);
        EXPECT_NEAR(atA.local.y, 0, 1e-3f);
        // Coverage is the same on both sides of the line, so a mirrored local frame would pass all
        // the probes below. This check is the one that catches it.
        EXPECT_NEAR(rasterise(batch, 0, a + left * 2).local.y, 2, 1e-3f) << "across must point left of a->b";
        EXPECT_EQ(atA.params, Vec2(length / 2, half));

        const Vec2 mid = (a + b) * 0.5f;
        // For the zero-length segment a, b and mid coincide and the same table describes a disc of
        // radius 3. The two probes at half + 1 lie on the padded border, so they must be inside
        // the quad and yet uncovered.
        const std::pair<Vec2, float> probes[] = {
            {a, 1},
            {b, 1},
            {mid, 1},
            {mid + left * half, 0.5f},
            {mid - left * half, 0.5f},
            {b + along * half, 0.5f}, // round cap, not square: edge at half thickness
            {a - along * half, 0.5f},
            {b + (along + left) * (half / std::sqrt(2.0f)), 0.5f}, // the cap's rounded corner
            {b + along * (half + 1), 0},                           // padded quad border
            {mid + left * (half + 1), 0},
        };
        for (const auto& [pixel, expected] : probes) {
            const Fragment f = rasterise(batch, 0, pixel);
            EXPECT_TRUE(f.inside) << "(" << pixel.x << ", " << pixel.y << ") is off the padded quad";
            EXPECT_NEAR(shaderCoverage(f), expected, 1e-3f) << "at (" << pixel.x << ", " << pixel.y << ")";
        }
    }
}

// ---- rectangles, gradients, glyphs ----

TEST(ShapeBatchRect, CornersSitExactlyOnTheRectangle) {
    ShapeBatch batch;
    batch.addRect({30, 40}, {10, 20}, kWhite);
    batch.addRotatedRect({100, 100}, {4, 2}, 1.57079633f, kWhite);
    // The first rectangle was given its larger corner first, so this order also shows that the
    // corners are sorted before the quad is built.
    const Vec2 axis[4] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(vertexOf(batch, 0, c).position, axis[c]);
    // A quarter turn swaps the extents: the long side now runs up the screen.
    const Vec2 turned[4] = {{102, 96}, {102, 104}, {98, 104}, {98, 96}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(vertexOf(batch, 1, c).position.x, turned[c].x, 1e-4f) << c;
        EXPECT_NEAR(vertexOf(batch, 1, c).position.y, turned[c].y, 1e-4f) << c;
    }
}

TEST(ShapeBatchGradient, BottomCornersStartTopCornersEndBothColoursEverywhere) {
    ShapeBatch batch;
    batch.addVerticalGradient({0, 0}, {1920, 1080}, Color{0, 0, 1, 1}, Color{1, 0, 0, 1});
    for (int c = 0; c < 4; ++c) {
        const ShapeVertex& v = vertexOf(batch, 0, c);
        // An exact comparison works because the corner is expected to carry the given 1080
        // unchanged. Both colours are equal on all corners, so interpolation keeps them constant
        // and local.x alone runs from 0 at the bottom to 1 at the top.
        const bool top = v.position.y == 1080;
        EXPECT_EQ(v.local.x, top ? 1.0f : 0.0f) << c;
        EXPECT_EQ(v.color[2], 255) << c;  // bottom colour
        EXPECT_EQ(v.color2[0], 255) << c; // top colour
        EXPECT_EQ(v.color2[2], 0) << c;
    }
}

TEST(ShapeBatchGlyph, AtlasCornersLandOnTheMatchingScreenCorners) {
    ShapeBatch batch;
    batch.addGlyph({10, 20}, {18, 32}, {0.25f, 0.5f}, {0.375f, 0.75f}, kWhite);
    // Listed in the same corner order as pos below; a mismatch between the two would mirror or
    // flip the glyph. The fractions are exact in binary, so plain equality is enough.
    const Vec2 uv[4] = {{0.25f, 0.5f}, {0.375f, 0.5f}, {0.375f, 0.75f}, {0.25f, 0.75f}};
    const Vec2 pos[4] = {{10, 20}, {18, 20}, {18, 32}, {10, 32}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(vertexOf(batch, 0, c).local, uv[c]) << c;
        EXPECT_EQ(vertexOf(batch, 0, c).position, pos[c]) << c;
    }
}

// ---- batches and buffers ----

void fillBusyFrame(ShapeBatch& batch, int shapes) {
    // Odd numbers add circles and even ones lines, none of them degenerate, so n shapes give
    // exactly 4n vertices and 6n indices. Nothing is random: the same count builds the same frame,
    // which the buffer tests depend on.
    for (int i = 0; i < shapes; ++i) {
        const Vec2 p{static_cast<float>(i % 1920), static_cast<float>(i % 1080)};
        if (i % 2)
            batch.addCircle(p, 3, kWhite);
        else
            batch.addLine(p, p + Vec2{5, 7}, 2, kWhite);
    }
}

TEST(ShapeBatchBatches, AFrameBeyondSixteenBitIndicesSplitsIntoContiguousBatches) {
    ShapeBatch batch;
    fillBusyFrame(batch, 70000);
    ASSERT_EQ(batch.vertexCount(), 280000u);
    ASSERT_EQ(batch.indexCount(), 420000u);
    // 16384 quads fill one batch's 65536 vertices exactly.
    ASSERT_EQ(batch.batchCount(), 5u);

    // Running totals of the ranges seen so far. Each range must start where the last one ended,
    // and the sums must finally equal the batch's counts, so no vertex or index is skipped or
    // drawn twice.
    uint32_t nextVertex = 0, nextIndex = 0;
    for (const BatchRange& r : batch.batches()) {
        EXPECT_EQ(r.firstVertex, nextVertex);
        EXPECT_EQ(r.firstIndex, nextIndex);
        EXPECT_LE(r.vertexCount, ShapeBatch::kMaxVerticesPerBatch);
        EXPECT_EQ(r.indexCount, r.vertexCount / 4 * 6);
        const auto idx = batch.indices().subspan(r.firstIndex, r.indexCount);
        // Indices count from the batch's own firstVertex, so each batch starts again at 0. Its
        // highest index is vertexCount - 1, which for a full batch is 65535, the largest a
        // uint16_t holds.
        EXPECT_EQ(idx.front(), 0);
        EXPECT_EQ(*std::max_element(idx.begin(), idx.end()), r.vertexCount - 1);
        nextVertex += r.vertexCount;
        nextIndex += r.indexCount;
    }
    EXPECT_EQ(batch.batches()[0].vertexCount, 65536u);
    // Four full batches take 65536 quads, leaving 4464 quads or 17856 vertices for the fifth.
    EXPECT_EQ(batch.batches()[4].vertexCount, (70000u - 4 * 16384u) * 4);
    EXPECT_EQ(nextVertex, batch.vertexCount());
    EXPECT_EQ(nextIndex, batch.indexCount());
}

TEST(ShapeBatchBatches, ASteadyFrameReusesTheBuffersOfTheFrameBefore) {
    // 300 shapes fit in one batch while 70000 need five, so the larger run also shows that the
    // list of ranges keeps its storage.
    for (int shapes : {300, 70000}) {
        SCOPED_TRACE(shapes);
        ShapeBatch batch;
        fillBusyFrame(batch, shapes);
        // Noted after the first frame, when the buffers have grown to their full size. From then
        // on clear() has to drop the contents but keep the memory, or these addresses could
        // change.
        const ShapeVertex* vertexData = batch.vertices().data();
        const uint16_t* indexData = batch.indices().data();
        const BatchRange* batchData = batch.batches().data();
        for (int frame = 0; frame < 3; ++frame) {
            batch.clear();
            fillBusyFrame(batch, shapes);
            EXPECT_EQ(batch.vertices().data(), vertexData);
            EXPECT_EQ(batch.indices().data(), indexData);
            EXPECT_EQ(batch.batches().data(), batchData);
        }
    }
}

TEST(ShapeBatchBatches, ReserveAvoidsGrowingDuringTheFirstFrame) {
    ShapeBatch batch;
    // The argument counts shapes: this one call has to make room for 280000 vertices, 420000
    // indices and all five batch ranges. The addresses are taken while the batch is still empty,
    // so growth during the fill would show as a moved buffer.
    batch.reserve(70000);
    const ShapeVertex* vertexData = batch.vertices().data();
    const uint16_t* indexData = batch.indices().data();
    const BatchRange* batchData = batch.batches().data();
    fillBusyFrame(batch, 70000);
    EXPECT_EQ(batch.vertices().data(), vertexData);
    EXPECT_EQ(batch.indices().data(), indexData);
    EXPECT_EQ(batch.batches().data(), batchData);
}

// ---- shader sources ----

std::string stripComments(const std::string& src) {
    std::string out;
    std::istringstream lines(src);
    // When a line has no comment, find gives npos and substr keeps the whole line. Block comments
    // are not handled, so the shaders' prose has to stay in line comments for the checks below.
    for (std::string line; std::getline(lines, line);) out += line.substr(0, line.find("//")) + "\n";
    return out;
}

std::vector<std::string> identifiers(const std::string& src) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise be dropped when the text stops on
    // a letter.
    for (char ch : src + " ") {
        // The cast matters because std::isalnum is undefined for negative char values. Digits and
        // underscores belong to a word, so texture2D comes out whole and is not mistaken for
        // texture.
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// name -> type for every line declaring `qualifier [precision] type name;`.
std::map<std::string, std::string> declarations(const std::string& src, const std::string& qualifier) {
    std::map<std::string, std::string> found;
    std::istringstream lines(stripComments(src));
    for (std::string line; std::getline(lines, line);) {
        const auto words = identifiers(line);
        // Reads from the end of the line, so an optional precision word before the type is passed
        // over. This needs one declaration per line and no array size: two names in one line would
        // make the first look like the type of the second.
        if (words.size() >= 3 && words.front() == qualifier) found[words.back()] = words[words.size() - 2];
    }
    return found;
}

TEST(ShapeBatchShaders, BothStagesAreGlslEs100) {
    const std::pair<const char*, std::string> stages[] = {{"vertex", shapeVertexShaderSource()},
                                                          {"fragment", shapeFragmentShaderSource()}};
    const std::set<std::string> newerKeywords = {"in",   "out",         "texture",       "layout",
                                                 "uint", "flat",        "smooth",        "switch",
                                                 "case", "gl_FragData", "sampler2DArray"};
    for (const auto& [name, src] : stages) {
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(src.rfind("#version 100\n", 0), 0u) << "#version 100 must be the very first line";
        EXPECT_EQ(src.find("texture("), std::string::npos);
        // Comments go first, since ordinary words such as "in" or "case" in them would trip the
        // keyword check, and their punctuation the operator check.
        const std::string code = stripComments(src);
        for (const std::string& w : identifiers(code)) EXPECT_FALSE(newerKeywords.count(w)) << w;
        // ES 1.00 reserves the integer bit operators; && and || are fine.
        for (const char* op : {"<<", ">>", "%", "^", "~"}) EXPECT_EQ(code.find(op), std::string::npos) << op;
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code[i] != '&' && code[i] != '|') continue;
            EXPECT_TRUE(i + 1 < code.size() && code[i + 1] == code[i]) << "bitwise " << code[i];
            // Steps over the second character of a matched pair; otherwise it would be compared
            // with whatever follows it and reported as a bitwise operator.
            ++i;
        }
    }
    EXPECT_NE(std::string(shapeFragmentShaderSource()).find("precision mediump float;"), std::string::npos);
    EXPECT_NE(std::string(shapeFragmentShaderSource()).find("gl_FragColor"), std::string::npos);
    EXPECT_NE(std::string(shapeVertexShaderSource()).find("gl_Position"), std::string::npos);
}

TEST(ShapeBatchShaders, StagesAndVertexLayoutAgree) {
    const auto vertexVaryings = declarations(shapeVertexShaderSource(), "varying");
    const auto fragmentVaryings = declarations(shapeFragmentShaderSource(), "varying");
    // Without this, a parse that found nothing would let the loop below pass without checking
    // anything.
    EXPECT_FALSE(fragmentVaryings.empty());
    for (const auto& [name, type] : fragmentVaryings) {
        const auto it = vertexVaryings.find(name);
        // Checked from the fragment side, so a varying that the vertex shader writes and the
        // fragment shader ignores is allowed. The assertion must come before the iterator is used.
        ASSERT_NE(it, vertexVaryings.end()) << name << " is read but never written";
        EXPECT_EQ(it->second, type) << name;
    }

    const auto attributes = declarations(shapeVertexShaderSource(), "attribute");
    const std::map<int, std::string> typeOf = {{1, "float"}, {2, "vec2"}, {3, "vec3"}, {4, "vec4"}};
    // Together with the lookup of each name below, equal counts also catch an attribute that the
    // shader declares but the layout table lacks.
    EXPECT_EQ(attributes.size(), shapeVertexAttributes().size());
    std::size_t bytes = 0;
    for (const ShapeAttribute& a : shapeVertexAttributes()) {
        ASSERT_TRUE(attributes.count(a.name)) << a.name << " is not declared in the vertex shader";
        EXPECT_EQ(attributes.at(a.name), typeOf.at(a.components)) << a.name;
        EXPECT_EQ(a.offset, bytes) << a.name << " overlaps or leaves a gap";
        // Normalised channels take one byte each and the others a four-byte float, so four colour
        // bytes advance the offset by 4 and a float vec2 by 8. The table must be listed in memory
        // order for the running sum to match.
        bytes += a.components * (a.normalizedBytes ? 1 : 4);
    }
    // The attributes must fill the struct to its last byte, so a field added to ShapeVertex
    // without a table entry, or padding at its end, fails here.
    EXPECT_EQ(bytes, sizeof(ShapeVertex));

    for (const char* uniform : {kShapeViewSizeUniform, kShapeAtlasUniform}) {
        // The leading space and the semicolon make the whole name match, not a part of a longer
        // one. Either stage may declare the uniform.
        const std::string decl = std::string(" ") + uniform + ";";
        const bool declared = std::string(shapeVertexShaderSource()).find(decl) != std::string::npos ||
                              std::string(shapeFragmentShaderSource()).find(decl) != std::string::npos;
        EXPECT_TRUE(declared) << uniform;
    }
}

} // namespace
} // namespace engine
