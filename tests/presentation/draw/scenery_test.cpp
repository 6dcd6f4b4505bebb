// The battlefield's scenery: four looks of their own, the same picture for the same camera, layers
// that slide by their parallax (the ground exactly with the world), the screen covered edge to
// edge at 16:9 and 21:9, the fallback for unknown pictures, and the ground under the fighter's feet
// in the shipped match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "presentation/background_script.h"
#include "presentation/draw/scenery_layers.h"
#include "presentation/draw/scenery_looks.h"
#include "presentation/draw/scenery_painter.h"

using namespace engine;
using game::SceneryFrame;
using game::SceneryLayer;
using game::SceneryLook;

namespace {

// World size and pixel size are tied by kScale: dividing pixels by it gives units, so a shift of
// one unit on the nearest layer is 100 pixels in every expected value below.
constexpr float kHeight = 1080, kScale = 100; // 10.8 world units tall, as the match camera sees

// `ratio` is width over height and feeds frameAt; `name` only reaches the trace messages.
struct ScreenShape {
    float ratio;
    const char* name;
};
constexpr ScreenShape kScreens[] = {{16.0f / 9.0f, "16:9"}, {21.0f / 9.0f, "21:9"}};

// Builds a frame by hand, without an engine or a Camera. The view box is a centre and half
// extents: 16:9 gives 1920 pixels and a half width of 9.6 units, 21:9 gives 2520 pixels and 12.6.
// The fields not set here, `hiddenBelow` among them, keep their defaults, so nothing is cut from
// the sky unless a test asks for it.
SceneryFrame frameAt(float cameraX, float widthPerHeight, float seconds = 0) {
    // Rounded because the float product can land a hair off a whole pixel, and the screen-wide
    // checks compare shapes with this width.
    const float width = std::round(kHeight * widthPerHeight);
    SceneryFrame f;
    f.toPixels.view = Box{{cameraX, 0}, {width / kScale / 2, kHeight / kScale / 2}};
    f.toPixels.scale = kScale;
    f.screen = {width, kHeight};
    f.seconds = seconds;
    return f;
}

// One shape as the batch holds it: a quad of four vertices.
struct Quad {
    ShapeVertex v[4];
    // The extents come from all four corners, so they hold whatever corner the shape starts at and
    // also for a tilted one.
    float minX() const {
        return std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    }
    float maxX() const {
        return std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    }
    float minY() const {
        return std::min({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    }
    float maxY() const {
        return std::max({v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y});
    }
    // Both colours need full alpha, so a shape that fades out towards its second colour does not
    // count. Only the first vertex is read, which relies on the four corners carrying the same
    // pair of alphas.
    bool opaque() const { return v[0].color[3] == 255 && v[0].color2[3] == 255; }
    // The batch stores the kind as a float in each vertex, hence the casts. contains() is only
    // meaningful for these two kinds, since a circle or a capsule leaves part of its quad empty.
    bool solid() const {
        return v[0].kind == float(ShapeKind::Quad) || v[0].kind == float(ShapeKind::Gradient);
    }
    // Quads and gradients fill their corners' convex hull (corners go counter-clockwise).
    bool contains(Vec2 p) const {
        // The cross product tells on which side of the edge a to b the point lies; negative is
        // outside. For the edge (0, 0) to (10, 0), the point (5, 2) gives 20 and (5, -2) gives
        // -20. The small tolerance keeps points on an edge inside, so two quads that share an edge
        // leave no false gap between them.
        for (int i = 0; i < 4; ++i) {
            Vec2 a = v[i].position, b = v[(i + 1) % 4].position;
            if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f) return false;
        }
        return true;
    }
    // The same shape moved by `dx` pixels.
    bool isMoved(const Quad& o, float dx) const {
        // Corner i is compared with corner i, so both shapes must list their corners in the same
        // order. Position gets a tolerance of 0.02 pixels for rounding, and y must not change.
        // Colour and kind must match as well, or a neighbour with the same outline in another tint
        // would pass as the moved shape.
        for (int i = 0; i < 4; ++i) {
            if (std::fabs(v[i].position.x + dx - o.v[i].position.x) > 0.02f) return false;
            if (std::fabs(v[i].position.y - o.v[i].position.y) > 0.02f) return false;
            if (std::memcmp(v[i].color, o.v[i].color, 4) != 0 || v[i].kind != o.v[i].kind) return false;
            if (std::fabs(v[i].params.x - o.v[i].params.x) > 1e-3f) return false;
        }
        return true;
    }
};

// Relies on the batch holding nothing but runs of four vertices. The order of the shapes is kept,
// which same() depends on.
std::vector<Quad> quadsOf(const ShapeBatch& batch) {
    std::vector<Quad> out(batch.vertexCount() / 4);
    for (size_t i = 0; i < out.size(); ++i)
        std::copy_n(batch.vertices().begin() + std::ptrdiff_t(i * 4), 4, out[i].v);
    return out;
}

// Each call paints into a new batch, so two results can differ only through the look, the frame,
// or something the painter itself remembers.
std::vector<Quad> paintLook(const SceneryLook& look, const SceneryFrame& frame) {
    ShapeBatch batch;
    batch.setView(frame.screen.x, frame.screen.y);
    game::paintScenery(batch, look, frame);
    return quadsOf(batch);
}

// Paints one layer without the sky or its neighbours, so a gap in it cannot be masked by what lies
// behind.
std::vector<Quad> paintLayer(const SceneryLayer& layer, const SceneryFrame& frame) {
    ShapeBatch batch;
    batch.setView(frame.screen.x, frame.screen.y);
    game::paintSceneryLayer(batch, layer, frame);
    return quadsOf(batch);
}

// Compares bytes, without a tolerance: an equal camera must give equal floats, shape by shape and
// in the same order. The sizes are compared first so that memcmp does not read past the shorter
// list.
bool same(const std::vector<Quad>& a, const std::vector<Quad>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Quad)) == 0;
}

// Shapes of a layer's tiles: everything but the screen-wide fills.
bool tileShape(const Quad& q, float width) { return !(q.minX() <= 0 && q.maxX() >= width); }

// One opaque filled shape has to contain the point by itself. Several translucent ones over each
// other do not add up to cover, and paint order plays no part.
bool covered(const std::vector<Quad>& quads, Vec2 p, bool gradientsOnly = false) {
    for (const Quad& q : quads) {
        if (!q.solid() || !q.opaque()) continue;
        // The sky's bands: gradients, or plain quads where a band has one colour.
        if (gradientsOnly && q.v[0].kind != float(ShapeKind::Gradient) &&
            q.v[0].kind != float(ShapeKind::Quad))
            continue;
        if (q.contains(p)) return true;
    }
    return false;
}

// The menu's landscape is appended by hand after the indexed looks, so every test that walks this
// list holds it to the same rules as the match's pictures.
std::vector<const SceneryLook*> everyLook() {
    std::vector<const SceneryLook*> looks;
    for (int i = 0; i < game::sceneryLookCount(); ++i) looks.push_back(&game::sceneryLookAt(i));
    looks.push_back(&game::menuLook());
    return looks;
}

std::string lookName(const SceneryLook& look) { return look.name.empty() ? "menu" : std::string(look.name); }

TEST(Scenery, FourPicturesEachDrawALookOfTheirOwnWithinTheShapeBudget) {
    ASSERT_GE(game::sceneryLookCount(), 4);
    std::vector<std::vector<Quad>> drawn;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "background_" + std::to_string(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(game::sceneryLook(name).name, name)
            << "the picture has a look of its own, not the fallback";
        // All four are painted with the same frame, so a difference between two of them can only
        // come from the look.
        drawn.push_back(paintLook(game::sceneryLook(name), frameAt(3.3f, 16.0f / 9.0f)));
        EXPECT_GT(drawn.back().size(), 60u) << "a sky with a few layers of silhouettes";
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(same(drawn[size_t(j)], drawn.back())) << "looks like background_" << j;
    }
    // The widest screen sees the most shapes; wherever the camera stands, a look stays cheap.
    for (const SceneryLook* look : everyLook()) {
        size_t most = 0;
        // The number of tiles on screen can change with the camera's position, so the peak over 59
        // positions is what counts against the budget, not a single sample.
        for (float x = -40; x < 40; x += 1.37f)
            most = std::max(most, paintLook(*look, frameAt(x, 21.0f / 9.0f)).size());
        EXPECT_LE(most, 250u) << lookName(*look);
    }
}

TEST(Scenery, TheSameCameraDrawsTheSamePicture) {
    for (const SceneryLook* look : everyLook()) {
        SCOPED_TRACE(lookName(*look));
        const auto first = paintLook(*look, frameAt(37.3f, 16.0f / 9.0f));
        // The result is dropped on purpose: if the painter kept an offset or a cache from the last
        // camera, the next picture from the first position would differ.
        paintLook(*look, frameAt(-512.6f, 16.0f / 9.0f)); // somewhere else in between
        EXPECT_TRUE(same(first, paintLook(*look, frameAt(37.3f, 16.0f / 9.0f))));
        EXPECT_FALSE(same(first, paintLook(*look, frameAt(40.1f, 16.0f / 9.0f))))
            << "a moved camera sees more";
    }
}

// Every shape of a layer that is well inside the screen in both frames moves by exactly its
// parallax times the camera's step; the ground moves with the world, everything behind it less.
TEST(Scenery, LayersSlideByTheirParallaxTheGroundExactlyWithTheWorld) {
    constexpr float kStep = 0.75f; // world units
    for (const SceneryLook* look : everyLook()) {
        ASSERT_GT(look->layerCount, 1);
        // Layers are stored back to front, so the last one is the nearest.
        const SceneryLayer& ground = look->layers[size_t(look->layerCount - 1)];
        EXPECT_EQ(ground.style, game::LayerStyle::Ground) << lookName(*look) << ": the ground is nearest";
        EXPECT_EQ(ground.parallax, 1.0f) << lookName(*look);
        for (int i = 0; i < look->layerCount; ++i) {
            const SceneryLayer& layer = look->layers[size_t(i)];
            SCOPED_TRACE(lookName(*look) + ", layer " + std::to_string(i));
            // The last layer has no nearer neighbour to compare with. Neighbours may share a
            // parallax, but everything behind the ground must stay below 1.
            if (i + 1 < look->layerCount) {
                EXPECT_LT(layer.parallax, 1.0f);
                EXPECT_LE(layer.parallax, look->layers[size_t(i + 1)].parallax) << "back to front";
            }
            // The negative start matters for repeated tiles: below zero, truncating a tile number
            // and taking its floor give different results.
            for (float from : {0.0f, 123.4f, -77.7f}) {
                const SceneryFrame a = frameAt(from, 21.0f / 9.0f), b = frameAt(from + kStep, 21.0f / 9.0f);
                const auto before = paintLayer(layer, a), after = paintLayer(layer, b);
                // The camera steps right, so the picture slides left: -75 pixels at parallax 1,
                // -30 at 0.4. The margin is larger than the biggest shift, so a shape 120 pixels
                // inside the later frame was at least 45 pixels inside the earlier one and must be
                // found there.
                const float shift = -layer.parallax * kStep * kScale, margin = 120;
                int checked = 0;
                for (const Quad& q : after) {
                    if (!tileShape(q, b.screen.x) || q.minX() < margin || q.maxX() > b.screen.x - margin)
                        continue;
                    ++checked;
                    // Searches for the shape instead of pairing by index, because a tile that
                    // enters or leaves at an edge renumbers the rest.
                    EXPECT_TRUE(std::any_of(before.begin(), before.end(),
                                            [&](const Quad& p) { return p.isMoved(q, shift); }))
                        << "a shape at x " << q.minX() << " did not move by " << shift << " px";
                }
                // Without a minimum the loop could pass having compared nothing. Cloud layers are
                // exempt, as they may have fewer shapes in the middle of the screen.
                if (layer.style != game::LayerStyle::Clouds) {
                    EXPECT_GE(checked, 3) << "from " << from;
                }
            }
        }
    }
}

TEST(Scenery, SkyAndLayersCoverTheScreenEdgeToEdge) {
    // At 10000.3 a float resolves only about 0.001 units, roughly 0.1 pixels here, so seams caused
    // by rounding far from the origin would show up.
    for (const ScreenShape& screen : kScreens)
        for (float cameraX : {0.0f, 3.7f, -250.15f, 10000.3f})
            for (const SceneryLook* look : everyLook()) {
                SCOPED_TRACE(lookName(*look) + " at " + screen.name + ", camera x " +
                             std::to_string(cameraX));
                const SceneryFrame frame = frameAt(cameraX, screen.ratio);
                const float w = frame.screen.x, h = frame.screen.y;
                // The outer columns sit half a pixel inside the borders, where a tile row that
                // stops short would show first.
                const float xs[] = {0.5f, w * 0.25f, w * 0.5f, w * 0.75f, w - 0.5f};

                ShapeBatch sky;
                game::paintSkyOf(sky, *look, frame);
                const auto skyQuads = quadsOf(sky);
                for (float x : xs)
                    for (float y = 0.5f; y < h; y += h / 17)
                        ASSERT_TRUE(covered(skyQuads, {x, y}, true)) << "no sky at " << x << ", " << y;

                for (int i = 0; i < look->layerCount; ++i) {
                    const SceneryLayer& layer = look->layers[size_t(i)];
                    // Clouds are separate shapes with sky between them, so no full cover is asked
                    // of them.
                    if (layer.style == game::LayerStyle::Clouds) continue;
                    SCOPED_TRACE("layer " + std::to_string(i));
                    const auto quads = paintLayer(layer, frame);
                    // The camera stays at height 0, so every layer's foot line is where the world's is.
                    const float foot = frame.toPixels({0, layer.baseY}).y;
                    for (float x : xs) {
                        // Pixel y grows upward: `foot - 2` is just below the foot line and 1 is at
                        // the bottom of the screen.
                        EXPECT_TRUE(covered(quads, {x, foot - 2})) << "a gap below the foot line at x " << x;
                        EXPECT_TRUE(covered(quads, {x, 1})) << "a gap at the screen's bottom at x " << x;
                    }
                    // Whatever a wider screen shows within this one's borders is drawn here too: the
                    // tiles reach past both edges however wide the screen.
                    constexpr float kExtra = 1500;
                    // The centre stays put while screen and view grow together, 1920 to 4920
                    // pixels and 9.6 to 24.6 units of half width. The scale is unchanged, so each
                    // world point lands 1500 pixels further right than in the narrow frame.
                    SceneryFrame wide = frame;
                    wide.screen.x += 2 * kExtra;
                    wide.toPixels.view.half.x += kExtra / kScale;
                    int shown = 0;
                    for (const Quad& q : paintLayer(layer, wide)) {
                        // Back to the narrow frame's pixels. Shapes that reach less than 3 pixels
                        // into it are skipped, since the narrow painting may rightly leave them
                        // out.
                        const float from = q.minX() - kExtra, to = q.maxX() - kExtra;
                        if (!tileShape(q, wide.screen.x) || to < 3 || from > w - 3) continue;
                        ++shown;
                        EXPECT_TRUE(std::any_of(quads.begin(), quads.end(),
                                                [&](const Quad& p) { return q.isMoved(p, -kExtra); }))
                            << "missing the shape at x " << from << " to " << to;
                    }
                    EXPECT_GT(shown, 3);
                }
            }
}

// The match's ground line is where the figures' feet are: the fighter and the enemies stand with
// their picture's bottom edge on it. A look of the match puts its ground's top edge there.
// The sky and the far layers leave out what the opaque ground covers; the whole picture must still
// have an opaque shape at every pixel, the strip along the ground's edge included.
TEST(Scenery, WhatTheGroundHidesIsLeftOutWithoutLeavingAHole) {
    for (const ScreenShape& screen : kScreens)
        for (const SceneryLook* look : everyLook()) {
            SCOPED_TRACE(lookName(*look) + " at " + screen.name);
            const SceneryFrame frame = frameAt(3.7f, screen.ratio);
            const auto quads = paintLook(*look, frame);
            const float w = frame.screen.x, h = frame.screen.y;
            // Here any shape of the whole picture may cover the point, so a far layer cut too high
            // shows as a hole unless another opaque shape fills it.
            for (float x : {0.5f, w * 0.3f, w * 0.6f, w - 0.5f})
                for (float y = 0.5f; y < h; y += h / 41)
                    ASSERT_TRUE(covered(quads, {x, y})) << "a hole at " << x << ", " << y;

            ShapeBatch sky;
            game::paintSkyOf(sky, *look, frame);
            const SceneryLayer& ground = look->layers[size_t(look->layerCount - 1)];
            if (ground.style != game::LayerStyle::Ground) continue;
            SceneryFrame cut = frame;
            // `hiddenBelow` is a height in pixels, so the ground's world height has to go through
            // the same frame that paints the sky.
            cut.hiddenBelow = frame.toPixels({0, ground.baseY}).y;
            ShapeBatch cutSky;
            game::paintSkyOf(cutSky, *look, cut);
            float area = 0, cutArea = 0;
            // Sums bounding boxes and counts overlaps twice; that is enough, as only the
            // comparison of the two sums matters.
            for (const Quad& q : quadsOf(sky)) area += (q.maxX() - q.minX()) * (q.maxY() - q.minY());
            for (const Quad& q : quadsOf(cutSky)) cutArea += (q.maxX() - q.minX()) * (q.maxY() - q.minY());
            EXPECT_LT(cutArea, area) << "the sky still fills what the ground covers";
        }
}

TEST(Scenery, TheGroundIsUnderTheFeetInTheShippedMatch) {
    game::Harness h;
    ASSERT_TRUE(h.start(1));
    h.step(3);
    ASSERT_TRUE(game::PlayerController::Instance);
    Renderer* body = game::PlayerController::Instance->gameObject().GetComponentInChildren<Renderer>();
    ASSERT_NE(body, nullptr);
    // First half of the proof: the figure's lower edge is at kGroundY. The loop below gives the
    // other half, that each picture's ground is painted up to that same height.
    EXPECT_NEAR(body->bounds().minY(), game::kGroundY, 0.01f);
    Camera* camera = h.engine().mainCamera();
    ASSERT_NE(camera, nullptr);

    GameObject* piece = h.find("BackgroundPiece");
    ASSERT_NE(piece, nullptr);
    auto* pictures = piece->GetComponent<game::BackgroundScript>();
    ASSERT_NE(pictures, nullptr);
    for (const PictureRef& picture : pictures->sprites) {
        SCOPED_TRACE(picture.name);
        const SceneryLook& look = game::sceneryLook(picture.name);
        EXPECT_EQ(look.name, picture.name) << "every picture the match can pick has a look of its own";
        const SceneryLayer& ground = look.layers[size_t(look.layerCount - 1)];
        EXPECT_EQ(ground.baseY, game::kGroundY);

        // frameAt supplies the screen size and the scale, then the real camera's box replaces its
        // view, because the match camera need not stand at height 0.
        SceneryFrame frame = frameAt(camera->viewBox().center.x, 16.0f / 9.0f);
        frame.toPixels.view = camera->viewBox();
        const float line = frame.toPixels({0, game::kGroundY}).y;
        // Takes the highest upper edge among the opaque screen-wide fills; v[2] is the corner
        // opposite v[0]. Tile shapes are left out, as they may rise above the line. If no fill is
        // found, `top` stays 0 and the check against the line fails.
        float top = 0;
        for (const Quad& q : paintLayer(ground, frame))
            if (!tileShape(q, frame.screen.x) && q.opaque()) top = std::max(top, q.v[2].position.y);
        EXPECT_NEAR(top, line, 0.01f) << "the ground's fill ends at the feet";
    }
}

TEST(Scenery, ThePainterFallsBackOnUnknownPicturesAndDriftsTheMenu) {
    game::Harness h;
    ASSERT_TRUE(h.start(0));
    game::SceneryPainter painter;
    ShapeBatch batch;
    const SceneryFrame frame = frameAt(0, 16.0f / 9.0f);
    batch.setView(frame.screen.x, frame.screen.y);
    // One painter and one batch serve all calls, so the batch is cleared first and each result
    // holds a single picture. Both times of the context get the same value.
    auto paintSky = [&](std::string_view picture, float seconds) {
        batch.clear();
        game::PaintContext context{h.engine(), batch, frame.toPixels, seconds, seconds};
        painter.paintSky(context, picture);
        return quadsOf(batch);
    };
    // Painted without the SceneryPainter, so equality below also shows that the painter adds
    // nothing of its own on top of the look.
    const auto first = paintLook(game::sceneryLook("background_0"), frame);
    // Near misses of a real name: a number too high, a capital letter, no number, another word.
    // Names have to match exactly, case included.
    for (const char* unknown : {"background_9", "Background_1", "background_", "sky"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(game::sceneryLook(unknown).name, "background_0");
        EXPECT_TRUE(same(paintSky(unknown, 0), first));
    }
    // The expected picture is painted at second 0 and the painter is given second 5, so any
    // dependence on time would break the equality.
    EXPECT_TRUE(same(paintSky("background_3", 5), paintLook(game::sceneryLook("background_3"), frame)))
        << "a match's scenery stands still while time goes by";

    const auto menu = paintSky("", 0);
    EXPECT_TRUE(same(menu, paintLook(game::menuLook(), frame)));
    EXPECT_FALSE(same(menu, first));
    // Only the time differs between these two paintings, so the difference must come from the
    // drift.
    EXPECT_FALSE(same(paintSky("", 20), menu)) << "the title screen's landscape drifts with real time";
}

} // namespace
