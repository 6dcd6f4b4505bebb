// How the balls, the chain and the summons look, painted as a frame is: each template's picture
// has a drawing of its own (not the unknown picture's dot), and a ball that explodes is drawn as
// its burst, not as the ball.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/balls_painter.h"
#include "presentation/draw/painted_scene.h"
#include "presentation/draw/scene_painter.h"

using namespace engine;

namespace {

// Drawings are told apart by their vertex counts: a test puts one object alone in the frame,
// paints it and compares how much geometry came out.
struct BallsLook : PaintedScene {
    void SetUp() override { start("match_without_waves"); }
    // The frame with `keep` alone in it (and the camera).
    size_t paintOnly(const GameObject* keep) {
        only(keep);
        return paint().vertexCount();
    }
    GameObject* spawnShown(const char* templ) {
        GameObject* o = h.engine().instantiate(TemplateRef{templ}, {0, 0, 0});
        // A null result is handed back for the caller's ASSERT_TRUE to report; an object that was
        // made is switched on whatever state its template left it in.
        if (o) o->setActive(true);
        return o;
    }
};

TEST_F(BallsLook, EachTemplatesPictureHasADrawingOfItsOwn) {
    GameObject* dot = h.engine().createObject("Dot");
    auto* r = dot->AddComponent<Renderer>();
    r->size = {1, 1};
    r->layer = "SkillEffect";
    r->picture = PictureRef{"no_such_picture"};
    h.step();
    // The yardstick for the loop below: what a picture nobody knows costs in vertices. A
    // template's picture must cost more than this.
    const size_t unknown = paintOnly(dot);
    h.engine().destroy(dot);
    int count = 0;
    const std::string_view* names = game::ballPictureNames(count);
    std::vector<std::string> drawn;
    // The order matters: the pictures gathered here are compared as a sequence with
    // ballPictureNames, so a template added or moved must keep to the order of that table.
    for (const char* templ : {"skill_lumora_ball", "skill_hadro_bigbang_ball", "skill_oc_xoay", "skill_chain",
                              "skill_push_charka", "skill_wardeth", "skill_arrow"}) {
        SCOPED_TRACE(templ);
        GameObject* o = spawnShown(templ);
        ASSERT_TRUE(o);
        h.step();
        const Renderer* sprite = o->GetComponentInChildren<Renderer>(true);
        ASSERT_TRUE(sprite);
        drawn.push_back(sprite->picture.name);
        EXPECT_GT(paintOnly(o), unknown) << "drawn as an unknown picture's dot";
        h.engine().destroy(o);
        h.step();
    }
    EXPECT_EQ(drawn, std::vector<std::string>(names, names + count)) << "every picture is used by a template";
}

TEST_F(BallsLook, AnExplodingBallIsDrawnAsItsBurst) {
    for (const char* templ : {"skill_lumora_ball", "skill_hadro_bigbang_ball", "skill_oc_xoay"}) {
        SCOPED_TRACE(templ);
        GameObject* ball = spawnShown(templ);
        ASSERT_TRUE(ball);
        h.step();
        paintOnly(ball);
        // Copied out because the next paintOnly fills the same batch again; holding on to the
        // batch's own vertices would compare the burst with itself.
        const std::vector<ShapeVertex> flying(batch.vertices().begin(), batch.vertices().end());
        ball->GetComponent<Animator>()->Play("Explosion");
        h.step(3);
        paintOnly(ball);
        const std::vector<ShapeVertex> bursting(batch.vertices().begin(), batch.vertices().end());
        // Only the number of vertices is compared, so a burst has to be built of more or fewer
        // shapes than the ball in flight; a change of colour or size alone does not count.
        EXPECT_NE(bursting.size(), flying.size()) << "the same shapes as in flight";
        h.engine().destroy(ball);
        h.step();
    }
}

} // namespace
