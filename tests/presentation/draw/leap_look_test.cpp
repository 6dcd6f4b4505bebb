// How the leap fighters' centre skills look: the shock wave, the great sword and the lightning wall
// each have a drawing of their own (not the unknown picture's dot), drawn from their object's
// animator clock, so a picture moves as its state plays and starts afresh when it is shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/leap_painter.h"
#include "presentation/draw/painted_scene.h"
#include "presentation/draw/scene_painter.h"
#include "presentation/hide_show.h"

using namespace engine;

namespace {

struct LeapLook : PaintedScene {
    void SetUp() override { start("skill_gallery"); }
    // The whole frame, or only the picture on `r` (at a fixed game time, so only its clock moves it).
    std::vector<ShapeVertex> paint(const Renderer* r = nullptr) {
        batch.clear();
        if (r)
            EXPECT_TRUE(game::paintLeap(batch, *r, Box{{960, 540}, {300, 150}}, 1.0f));
        else
            PaintedScene::paint();
        return {batch.vertices().begin(), batch.vertices().end()};
    }
    static bool same(const std::vector<ShapeVertex>& a, const std::vector<ShapeVertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i].position == b[i].position)) return false;
        return true;
    }
};

TEST_F(LeapLook, EachPictureIsItsOwnAndPlaysByItsAnimatorsClock) {
    GameObject* holder = h.engine().createObject("Holder");
    auto* renderer = holder->AddComponent<Renderer>();
    renderer->size = {6, 3};
    renderer->layer = "SkillEffect";
    renderer->picture = PictureRef{"no_such_picture"};
    only(holder);
    h.step();
    const size_t unknown = paint().size();
    holder->AddComponent<game::EffectOneTime>(); // the clock's state hides its object at the end
    ASSERT_TRUE(holder->AddComponent<Animator>()->setController("hakkel_shockwave"));
    int count = 0;
    const std::string_view* names = game::leapPictureNames(count);
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        renderer->picture = PictureRef{std::string(names[i])};
        holder->setActive(false);
        holder->setActive(true); // shown afresh: its state from the top
        h.stepSeconds(0.1);
        EXPECT_GT(paint().size(), unknown) << "drawn as an unknown picture's dot";
        const std::vector<ShapeVertex> early = paint(renderer);
        h.stepSeconds(0.3);
        EXPECT_FALSE(same(paint(renderer), early)) << "it moves as its state plays";
        holder->setActive(false);
        holder->setActive(true);
        h.stepSeconds(0.1);
        EXPECT_TRUE(same(paint(renderer), early)) << "shown again, it starts afresh";
    }
}

} // namespace
