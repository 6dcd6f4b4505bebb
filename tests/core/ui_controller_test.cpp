// The match set-up: the fighter from the profile, alone, with its cool-downs from its table rows;
// spawners and camera switched on, or in a test scene held until E; the camera following sideways.
#include <gtest/gtest.h>

#include "app/common/harness.h"
#include "core/camera_script.h"
#include "core/ui_controller.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "spawning/spawner.h"
#include "spawning/wave_tables.h"

using namespace engine;
using namespace game;

namespace {

// The expected cool-downs are read from the same tables by id, so retuning a row does not break
// this test, while taking another fighter's row does if the times differ.
TEST(MatchSetUp, TheChosenFighterAloneComesWithTheCoolDownsOfItsRows) {
    for (int id : {0, 7, 21}) {
        SCOPED_TRACE(id);
        Harness h;
        // The choice must be stored before the scene starts, because the set-up picks the fighter
        // from it.
        h.store().setInt("currentId", id);
        ASSERT_TRUE(h.start(1));
        h.step();
        int active = 0;
        for (GameObject* f : h.find("Fighters")->children()) active += f->activeInHierarchy();
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(h.find("Fighters/Fighter" + std::to_string(id))->activeInHierarchy());
        ASSERT_TRUE(PlayerController::Instance);
        // For these ids the controller sits on the fighter object itself, not on a child.
        EXPECT_EQ(&PlayerController::Instance->gameObject(), h.find("Fighters/Fighter" + std::to_string(id)));
        UIController& ui = *UIController::instance.get();
        EXPECT_EQ(ui.skill1Time, Skill1Info(h.resources()).GetTime(id));
        EXPECT_EQ(ui.skill2Time, Skill2Info(h.resources()).GetTime(id));
        EXPECT_EQ(ui.skillCenterTime, SkillCenterInfo(h.resources()).GetTime(id));
        // Equality alone would also pass if both sides were 0.
        EXPECT_GT(ui.skillCenterTime, 0);
        EXPECT_TRUE(ui.spawner->enabled());
        EXPECT_TRUE(ui.cameraScript->enabled());
    }
}

// 40 is past the last id, 21. The match falls back to fighter 0 but leaves the stored choice as it
// was.
TEST(MatchSetUp, AnIdOutOfRangePlaysFighterZero) {
    Harness h;
    h.store().setInt("currentId", 40);
    ASSERT_TRUE(h.start(1));
    h.step();
    EXPECT_TRUE(h.find("Fighters/Fighter0")->activeInHierarchy());
    EXPECT_EQ(h.store().getInt("currentId"), 40);
}

TEST(MatchSetUp, ATestSceneWaitsForEAndTheCameraFollowsSidewaysOnly) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
    h.step(3);
    EXPECT_FALSE(Spawner::instance->enabled()) << "a test scene holds the waves";
    // The key takes effect in the step that follows, so the spawner is checked only after it.
    h.key(Key::E);
    h.step();
    EXPECT_TRUE(Spawner::instance->enabled());
    EXPECT_TRUE(UIController::instance->cameraScript->enabled());
    GameObject* cam = h.find("Main Camera");
    // Taken once the camera script is on, so y and z are compared over the walk alone.
    Vec3 before = cam->transform.position();
    h.key(Key::Right);
    h.stepSeconds(0.5);
    Vec3 fighter = PlayerController::Instance->transform().position();
    Vec3 after = cam->transform.position();
    // The camera's x equals the fighter's in the same frame, with no lag or offset.
    EXPECT_FLOAT_EQ(after.x, fighter.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.z, before.z);
}

} // namespace
