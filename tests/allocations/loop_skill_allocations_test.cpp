// The looping centre skills' frames, counted by the allocation program's operator new: once the
// loop runs, its per-frame steering and probe allocate nothing, a tap turning it included.
#include <gtest/gtest.h>

#include "../../bench/alloc_count.h"
#include "app/common/harness.h"
#include "app/skill_scenarios.h"
#include "platform/sanitizers.h"
#include "player/player_controller.h"

namespace game {
namespace {

TEST(LoopSkillAllocations, TheLoopsFramesAndItsTurnsAllocateNothing) {
#ifdef GAME_ASAN
    GTEST_SKIP() << "the sanitizer build frees each routine's frame at once, to catch late uses of it";
#endif
    for (int fighter : {0, 1}) {
        SCOPED_TRACE(fighter);
        HarnessConfig config;
        config.keepTrace = false;
        config.keepSounds = false;
        Harness h(std::move(config));
        h.store().setInt("currentId", fighter);
        std::string error;
        ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
        h.step();
        readyEverySkillButton(h.engine());
        ASSERT_TRUE(h.click("Canvas/SkillCenter"));
        ASSERT_TRUE(h.stepUntil([] { return PlayerController::Instance->lastingSkill != nullptr; }, 2));
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                if (i % 10 == 0) h.tap(i % 20 == 0 ? 300.0f : 1620.0f, 400);
                h.step();
            }
        };
        frames(40); // the loop's own first beats fill what they keep
        const long long before = bench::allocations();
        frames(60);
        EXPECT_EQ(bench::allocations() - before, 0);
        EXPECT_NE(PlayerController::Instance->lastingSkill, nullptr) << "still inside the loop";
    }
}

} // namespace
} // namespace game
