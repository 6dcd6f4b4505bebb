// The bot reads the enemies' tells as a player reads the screen: a bomb on its way is struck out
// of the air before it lands, and a robot charging its shot is struck first. Both only work if
// the bomb lies across the line the fighter's strike probes along, whatever height it flies at.
#include <gtest/gtest.h>

#include <string>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "platform/game_object.h"
#include "player/player_controller.h"

using namespace engine;
using namespace game;

namespace {

struct Shot {
    const char* name;
    const char* shooter; // a template whose shot comes at the fighter, or "" for a lone bomb
    float distance;
};

TEST(AutoplayBot, StrikesTheEnemiesBombOutOfTheAirOrItsShooterFirst) {
    const Shot shots[] = {{"a bomb on its way", "", 4.2f}, {"a robot about to fire", "enemy_9", 3.8f}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        Harness h;
        std::string error;
        ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
        PlayerController& fighter = *PlayerController::Instance.get();
        const Vec3 p = fighter.transform().position();
        const std::string what = *s.shooter ? s.shooter : "enemy_bomb";
        GameObject* o =
            h.engine().instantiate(TemplateRef{what}, {p.x + s.distance, p.y + 0.2f, 0}, {0, 180, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        const int health = fighter.currentHealth;
        AutoplayBot bot;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            bot.think(h.engine());
            h.step();
        }
        EXPECT_EQ(fighter.currentHealth, health) << "the shot landed";
        int struck = 0;
        for (const nlohmann::json& e : h.trace().ofKind("bomb")) struck += e.value("cause", "") == "fighter";
        EXPECT_EQ(struck, 0);
    }
}

} // namespace
