// How the ice sword, spear storm and big ball look, painted as a frame is: each picture has a
// drawing of its own (not the unknown picture's dot), and each follows its object's animation,
// which sits on the object above the picture: the ball's blast swells, the ice blade rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/ice_painter.h"
#include "presentation/draw/painted_scene.h"
#include "presentation/draw/scene_painter.h"

using namespace engine;

namespace {

struct IceLook : PaintedScene {
    void SetUp() override { start("match_without_waves", 15); }
    // The height of what was drawn after the first `skip` vertices (the scenery behind), in pixels.
    float drawnHeight(size_t skip) {
        paint();
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = skip; i < batch.vertexCount(); ++i) {
            lo = std::min(lo, batch.vertices()[i].position.y);
            hi = std::max(hi, batch.vertices()[i].position.y);
        }
        return batch.vertexCount() > skip ? hi - lo : 0;
    }
};

TEST_F(IceLook, EachPictureHasADrawingOfItsOwn) {
    GameObject* holder = h.engine().createObject("Holder");
    auto* renderer = holder->AddComponent<Renderer>();
    renderer->size = {2, 2};
    renderer->layer = "SkillEffect";
    h.step();
    only(holder);
    renderer->picture = PictureRef{"no_such_picture"};
    const size_t unknown = paint().vertexCount();
    int count = 0;
    const std::string_view* names = game::icePictureNames(count);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        renderer->picture = PictureRef{std::string(names[i])};
        EXPECT_GT(paint().vertexCount(), unknown) << "drawn as an unknown picture's dot";
    }
}

// The pictures sit on a child of the animated object: read from the picture's own object they would
// never move.
TEST_F(IceLook, ThePicturesFollowTheirObjectsAnimation) {
    struct Case {
        const char* templ;
        const char* state; // played after the first look
        float later;       // seconds into it
    } const kCases[] = {{"skill_bigball", "Explosion", 0.3f}, {"skill_ice_blade", "Burst", 0.2f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.templ);
        only(nullptr);
        const size_t scenery = paint().vertexCount();
        GameObject* o = h.engine().instantiate(TemplateRef{c.templ}, {0, -1.6f, 0}, {0, 0, 0});
        ASSERT_NE(o, nullptr);
        o->setActive(true);
        only(o);
        auto* animator = o->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        animator->Play(c.state);
        const float before = drawnHeight(scenery);
        h.stepSeconds(c.later);
        EXPECT_GT(drawnHeight(scenery), before * 1.3f) << "the picture did not follow its animation";
        h.engine().destroy(o);
        h.step();
    }
}

} // namespace
