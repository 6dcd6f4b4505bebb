// How the beam looks, painted as a frame is: its caps each have a drawing of their own (not the
// unknown picture's dot), and a longer beam is drawn longer.
#include <gtest/gtest.h>

#include <string>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "presentation/draw/beam_painter.h"
#include "presentation/draw/painted_scene.h"
#include "presentation/draw/scene_painter.h"
#include "skills/orvel_script.h"

using namespace engine;

namespace {

struct BeamLook : PaintedScene {
    void SetUp() override { start("skills", 2); }
    // The beam's parts alone in the frame (and the camera).
    void onlyTheBeam() {
        for (GameObject* root : h.engine().roots())
            if (!root->GetComponent<Camera>() && root != fighters()) root->setActive(false);
        GameObject& f = game::PlayerController::Instance->gameObject();
        for (GameObject* child : f.children())
            if (child->name != "Orvel") child->setActive(false);
    }
    GameObject* fighters() { return h.find("Fighters"); }
    size_t paint() { return PaintedScene::paint().vertexCount(); }
};

TEST_F(BeamLook, EachCapIsDrawnAsItselfAndTheBeamAsLongAsItHasGrown) {
    ASSERT_TRUE(h.click("Canvas/SkillCenter"));
    ASSERT_TRUE(h.stepUntil([] { return game::PlayerController::Instance->lastingSkill != nullptr; }, 2));
    GameObject* beam = h.find("Fighters/Fighter2/Orvel");
    ASSERT_TRUE(beam && beam->activeSelf());
    onlyTheBeam();
    const size_t drawn = paint();
    int count = 0;
    const std::string_view* names = game::beamPictureNames(count);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        Renderer* cap = nullptr;
        for (const char* part : {"Start", "End"})
            if (auto* r = h.find(std::string("Fighters/Fighter2/Orvel/") + part)->GetComponent<Renderer>();
                r->picture.name == names[i])
                cap = r;
        ASSERT_NE(cap, nullptr) << "the beam wears this picture";
        cap->picture = PictureRef{"no_such_picture"};
        EXPECT_LT(paint(), drawn) << "drawn as an unknown picture's dot";
        cap->picture = PictureRef{std::string(names[i])};
    }
    // The body's picture stretches with its box: drawn from the hands to the end cap.
    auto* body = h.find("Fighters/Fighter2/Orvel/Body/Sprite")->GetComponent<Renderer>();
    const Box before = body->bounds();
    h.step(10);
    const Box after = body->bounds();
    EXPECT_GT(after.half.x, before.half.x + 1);
    EXPECT_NEAR(after.maxX(), h.find("Fighters/Fighter2/Orvel/End")->transform.position().x, 0.6f);
}

} // namespace
