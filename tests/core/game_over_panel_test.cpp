// The game-over panel's coins line: the run's coins under the score and the best score, and the
// doubled amount as soon as a watched video pays it.
#include <gtest/gtest.h>

#include <string>

#include "app/common/harness.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

std::string text(Harness& h, const char* path) { return h.find(path)->GetComponent<Text>()->text; }

TEST(GameOverPanel, ShowsTheRunsCoinsAndTheirDoublingByAVideo) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("game_over_coins", error)) << error;
    ASSERT_TRUE(
        h.stepUntil([] { return GameStateManager::Instance()->gameState == GameState::GameOver; }, 10));
    h.step();
    EXPECT_EQ(text(h, "Canvas/GameOverPanel/Score"), "12");
    EXPECT_EQ(text(h, "Canvas/GameOverPanel/HiScore"), "12");
    EXPECT_EQ(text(h, "Canvas/GameOverPanel/Coins"), "35");

    ASSERT_TRUE(h.click("Canvas/GameOverPanel/RewardVideoButton")) << "the offer is up";
    ASSERT_TRUE(h.click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
    h.stepSeconds(16); // the video, watched to its end
    ASSERT_EQ(GameController::Instance->currentCoin, 70);
    EXPECT_EQ(text(h, "Canvas/GameOverPanel/Coins"), "70");
}

TEST(GameOverPanel, ARunWithoutCoinsShowsNought) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("last_blow", error)) << error;
    h.find("Canvas/GameOverPanel/Coins")->GetComponent<Text>()->text = "stale";
    ASSERT_TRUE(
        h.stepUntil([] { return GameStateManager::Instance()->gameState == GameState::GameOver; }, 10));
    h.step();
    EXPECT_EQ(text(h, "Canvas/GameOverPanel/Coins"), "0");
}

} // namespace
