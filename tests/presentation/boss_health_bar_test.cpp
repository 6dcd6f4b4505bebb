// The boss on the HUD, read from the match scene as a player sees it: announced when it arrives
// (and the next boss too), its bar filling with the health it has left, gone when it dies.
#include <gtest/gtest.h>

#include <string>

#include "app/common/harness.h"
#include "enemies/boss.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "spawning/boss_spawner.h"

using namespace engine;
using namespace game;

namespace {

TEST(BossHud, TheBossIsAnnouncedItsBarFollowsItsHealthAndGoesWithIt) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("boss", error)) << error;
    GameObject& bar = *h.find("Canvas/BossBar");
    GameObject& announce = *h.find("Canvas/BossAnnounce");
    const Image& fill = *h.find("Canvas/BossBar/Fill")->GetComponent<Image>();
    for (int arrival = 1; arrival <= 2; ++arrival) {
        SCOPED_TRACE("boss " + std::to_string(arrival));
        h.step(2);
        Boss* boss = Boss::Instance.get();
        ASSERT_TRUE(boss);
        EXPECT_TRUE(bar.activeSelf());
        EXPECT_TRUE(announce.activeSelf()) << "its entrance is not announced";
        EXPECT_FLOAT_EQ(fill.fillAmount, 1);
        boss->health = boss->arrivedWith() / 2;
        h.stepSeconds(3);
        EXPECT_FALSE(announce.activeSelf()) << "the announcement stays up";
        EXPECT_NEAR(fill.fillAmount, 0.5f, 0.05f);
        boss->health = 1;
        boss->Die();
        h.step(2);
        EXPECT_FALSE(bar.activeSelf()) << "the bar outlives the boss";
        h.stepSeconds(4); // its body goes; the next boss may take its memory
        ASSERT_TRUE(BossSpawner::instance->GenEnemy(1));
    }
}

} // namespace
