// The hit effects of a crowd of kills, counted by the allocation program's operator new: once the
// pool holds as many copies of each effect as are in play at once, a hit allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/alloc_count.h"
#include "app/common/harness.h"
#include "enemies/enemy_script.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"

namespace game {
namespace {

TEST(EffectPoolAllocations, ACrowdsHitEffectsAllocateNothingOnceThePoolHasGrown) {
    HarnessConfig config;
    config.keepTrace = false;
    config.keepSounds = false;
    Harness h(std::move(config));
    std::string error;
    ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
    h.step();
    PlayerController::Instance->canGetHit = false; // the crowd strikes back: the match must go on
    std::vector<engine::GameObject*> crowd;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* e =
            h.engine().instantiate(engine::TemplateRef{"enemy_1"}, {float(i % 2 ? 3 + i : -3 - i), 0, 0});
        ASSERT_NE(e, nullptr);
        // A standing crowd: walkers bunching up would grow the contact lists, which is no effect's doing.
        e->GetComponent<EnemyScript>()->moveSpeed = 0;
        crowd.push_back(e);
    }
    h.step();
    // Every `every`-th enemy of the crowd is struck each frame, in turn, each way a kill shows it.
    int frame = 0;
    auto strike = [&](int frames, size_t every) {
        for (int f = 0; f < frames; ++f, ++frame) {
            SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
            ASSERT_NE(fx, nullptr);
            for (size_t i = size_t(frame) % every; i < crowd.size(); i += every) {
                fx->GenRandomEffect(crowd[i]);
                fx->GenRandomSkillEffect(crowd[i]);
                fx->GenSwordSkillEffect(crowd[i]);
            }
            h.step();
        }
    };
    // The effects are drawn at random, so how many copies of one are in play at once wanders: a
    // busier second than the ones counted grows the pool past any of theirs.
    strike(60, 1);
    const long long before = bench::allocations();
    strike(600, 3);
    EXPECT_EQ(bench::allocations() - before, 0);
    EXPECT_GT(SpecialEffectsHelper::Instance->pool().resting() +
                  SpecialEffectsHelper::Instance->pool().inPlay(),
              12);
}

} // namespace
} // namespace game
