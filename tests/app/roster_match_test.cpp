// Every fighter's whole bot match: the bot plays the fighter's whole kit (each skill button, the
// consumables, throws) and the match ends in a defeat. Waves past 30 grow and come faster, so a
// match that outlasts the hour means the late game stopped getting harder for that fighter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"

using namespace game;

namespace {

class RosterMatch : public ::testing::TestWithParam<int> {};

TEST_P(RosterMatch, TheBotPlaysTheWholeKitAndTheMatchEndsInADefeat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a whole match of every fighter is the plain build's; the sanitizers play shorter ones";
#endif
    const int fighter = GetParam();
    std::ostream nowhere(nullptr); // the lines are made (and counted) but go nowhere
    HarnessConfig config;
    config.traceOut = &nowhere;
    config.keepTrace = false;
    config.keepSounds = false;
    Harness h(std::move(config));
    h.store().setInt(std::to_string(fighter), 1);
    h.store().setInt("currentId", fighter);
    ASSERT_TRUE(h.start(1));
    AutoplayBot bot;
    // The fighter bobs about its starting height while it stands; it never drifts off the line the
    // enemies walk along (a drift of a unit made every strike miss).
    float home = 0, farthest = 0;
    bool homeSeen = false;
    for (int i = 0; i < 60 * 3600 && GameStateManager::Instance()->gameState != GameState::GameOver; ++i) {
        bot.think(h.engine());
        h.step();
        const PlayerController* p = PlayerController::Instance.get();
        if (!p || p->isDie || p->isUsingSkill) continue; // a skill may lift it on purpose
        const float y = p->transform().position().y;
        if (!homeSeen) home = y, homeSeen = true;
        farthest = std::max(farthest, std::fabs(y - home));
    }
    const PlayerController* p = PlayerController::Instance.get();
    ASSERT_NE(p, nullptr);
    EXPECT_LE(farthest, 2 * p->floatSpeed * p->FLOAT_COOLDOWN + 0.01f) << "the fighter drifted off its line";
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver)
        << "fighter " << fighter << " was still standing after an hour";
    EXPECT_GT(h.eventCount("skill"), 0) << "skill casts";
    EXPECT_GT(h.eventCount("itemUsed"), 0) << "items used";
    // A FastMovePlayer's throw buttons dash instead (fastDash): the buttons were used all the same.
    EXPECT_GT(h.eventCount("throw") + h.eventCount("fastDash"), 0) << "throws";
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterMatch, ::testing::Range(0, 22));

} // namespace
