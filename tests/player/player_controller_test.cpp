// The fighter as a player's taps drive it: where taps count, the dash and its strike on the ray,
// the miss and its lock, attack cycling, blows, blinking and defeat.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "enemies/enemy_script.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "platform/ui.h"
#include "player/player_controller.h"

using namespace engine;
using namespace game;
using ::testing::ElementsAre;

namespace {

// Each test gets its own match, already one frame old, and places the enemies it needs. Distances
// count from where the fighter stands at the moment of the call, so they still hold after a dash.
struct Fight : ::testing::Test {
    Harness h;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
        h.step(); // past the first frame's Starts
    }
    // Read from Instance on each call and never kept, since the tests that build a second Harness
    // reach that match's fighter the same way.
    PlayerController& player() { return *PlayerController::Instance.get(); }
    float playerX() { return player().transform().position().x; }
    // Left and right are mirror images: same height, opposite offset, half a turn on the right.
    // Health and speed are written after instantiation, so they replace what the template brought.
    // If nothing is instantiated, the expectation fails and null comes back.
    EnemyScript* enemy(const std::string& side, float distance, int health = 1) {
        Vec3 p = player().transform().position();
        bool right = side == "right";
        GameObject* o = h.engine().instantiate(TemplateRef{"enemy_walker"},
                                               {right ? p.x + distance : p.x - distance, p.y, 0},
                                               {0, right ? 180.0f : 0.0f, 0});
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        h.engine().sendMessage(*o, "SetSide", side);
        auto* e = o->GetComponent<EnemyScript>();
        e->health = health;
        e->moveSpeed = 0; // stands where it is put, so each test decides the distance
        return e;
    }
    std::string state() { return player().animator->stateName(); }
    // On a window 1920 wide, 1700 lies in the right half and 200 in the left; 400 from the top
    // keeps both clear of the bottom fifth.
    void tapRight() { h.tap(1700, 400); }
    void tapLeft() { h.tap(200, 400); }
};

TEST_F(Fight, TapsCountOnlyInTheUpperFourFifthsOffTheMiddleAndNotWhilePaused) {
    struct Case {
        const char* what;
        float x, y; // window pixels, origin top left (1920 × 1080)
        bool paused;
        bool dashes;
    };
    // A fifth of 1080 is 216 pixels: y = 1000 is 80 above the bottom and ignored, while 1080 - 217
    // = 863 is one pixel clear of the band and dashes. 960 is the exact middle of 1920 and belongs
    // to neither half.
    const Case cases[] = {
        {"right half", 1500, 300, false, true},
        {"left half", 400, 300, false, true},
        {"bottom fifth", 1500, 1000, false, false},
        {"just above the bottom fifth", 1500, 1080 - 217, false, true},
        {"middle column", 960, 300, false, false},
        {"paused", 1500, 300, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new match per case, because a dash leaves isAttacking set and would spill into the
        // next case.
        Harness fresh;
        std::string error;
        ASSERT_TRUE(fresh.startScenario("match_without_waves", error)) << error;
        fresh.step();
        if (c.paused) fresh.call("GameController", "Pause");
        fresh.tap(c.x, c.y);
        fresh.step();
        EXPECT_EQ(PlayerController::Instance->isAttacking, c.dashes);
    }
}

TEST_F(Fight, TheTapOnResumeIsNotAlsoADash) {
    for (float side : {-1.0f, 1.0f}) { // either half of the button, so either half of the screen
        SCOPED_TRACE(side < 0 ? "left half" : "right half");
        Harness fresh;
        std::string error;
        ASSERT_TRUE(fresh.startScenario("match_without_waves", error)) << error;
        fresh.step();
        fresh.call("GameController", "Pause");
        fresh.step();
        Box r = fresh.find("Canvas/PausePanel/Resume")->GetComponent<Widget>()->screenRect();
        PlayerController& p = *PlayerController::Instance.get();
        float before = p.transform().position().x;
        // The widget's rectangle counts y up from the bottom and a tap counts it down from the
        // top, hence 1080 minus. The tap lands a quarter of the button's width off its centre,
        // away from the middle column, where no tap dashes anyway.
        fresh.tap(r.center.x + side * r.half.x / 2, 1080 - r.center.y);
        fresh.stepSeconds(0.5);
        // Checked first, because a tap that missed the button would prove nothing about the dash.
        ASSERT_EQ(GameStateManager::Instance()->gameState, GameState::Playing) << "Resume took the tap";
        EXPECT_FALSE(p.isAttacking);
        EXPECT_EQ(p.transform().position().x, before);
        EXPECT_TRUE(fresh.trace().ofKind("miss").empty());
    }
}

TEST_F(Fight, ArrowKeysDashEvenWhilePausedButTimeStandsStill) {
    h.call("GameController", "Pause");
    float x = playerX();
    h.key(Key::Right);
    h.step(10);
    EXPECT_TRUE(player().isAttacking);
    EXPECT_EQ(playerX(), x);
    h.call("GameController", "Resume");
    // Thirty frames finish the dash that was asked for during the pause; it is 3 units long, so
    // 2.9 leaves room for rounding.
    h.step(30);
    EXPECT_GT(playerX(), x + 2.9f);
}

TEST_F(Fight, AnEnemyInReachIsAttackedInTheFrameOfTheTap) {
    enemy("right", 1.2f);
    tapRight();
    h.step();
    EXPECT_EQ(state(), "Attack1");
}

TEST_F(Fight, TheStrikeHitsEveryEnemyOnTheRayButNeverADeadOne) {
    EnemyScript* a = enemy("right", 1.1f, 3);
    EnemyScript* b = enemy("right", 1.6f, 3);
    // Stands between the two living enemies, so b losing a point also shows that the ray goes on
    // past a dead one.
    EnemyScript* dead = enemy("right", 1.4f, 1);
    dead->DieBySkill();
    ASSERT_EQ(dead->gameObject().tag, "Enemy_Die");
    tapRight();
    h.stepSeconds(0.2);
    EXPECT_EQ(a->health, 2);
    EXPECT_EQ(b->health, 2);
    EXPECT_FALSE(player().isAttacking) << "a hit frees the fighter at once";
}

TEST_F(Fight, AMissLocksTheFighterForDelayMiss) {
    float x = playerX();
    tapRight();
    h.stepSeconds(0.35); // the dash (3 units) and its strike into the air
    ASSERT_EQ(h.trace().ofKind("miss").size(), 1u);
    EXPECT_TRUE(player().isAttacking);
    EXPECT_TRUE(player().gameObject().find("MissMarker")->activeInHierarchy());
    tapLeft();
    h.step();
    EXPECT_EQ(player().currentDirection, "right") << "taps are ignored while the miss lasts";
    h.stepSeconds(0.4);
    EXPECT_FALSE(player().isAttacking);
    tapLeft();
    h.step();
    EXPECT_EQ(player().currentDirection, "left");
    EXPECT_GT(x + 3.01f, playerX());
}

TEST_F(Fight, AttacksCycleThroughTheirStates) {
    std::vector<std::string> attacks;
    for (int i = 0; i < 4; ++i) {
        // One point of health, so each strike clears the way; the half second below lets the
        // attack end before the next tap.
        enemy("right", 1.0f, 1);
        tapRight();
        h.step();
        attacks.push_back(state());
        h.stepSeconds(0.5);
    }
    EXPECT_THAT(attacks, ElementsAre("Attack1", "Attack2", "Attack3", "Attack1"));
}

TEST_F(Fight, BlowsCostOnePointWithInvincibilityBetweenAndDefeatEndsTheMatch) {
    ASSERT_EQ(player().maxHealth, 4);
    player().Die("right");
    EXPECT_EQ(player().currentHealth, 3);
    // The bar's scale is the share of health left: 3 of 4 is 0.75.
    EXPECT_FLOAT_EQ(player().healthBar->transform.localScale().x, 0.75f);
    h.stepSeconds(0.5);
    player().Die("right");
    EXPECT_EQ(player().currentHealth, 3) << "blinking: no blow lands";
    h.stepSeconds(1.0);
    player().Die("right");
    EXPECT_EQ(player().currentHealth, 2) << "1.4 s after the first blow, blows land again";
    // Each wait outlasts the blinking, so both blows land and health goes from 2 to 1 to 0.
    for (int i = 0; i < 2; ++i) {
        h.stepSeconds(1.5);
        player().Die("right");
    }
    EXPECT_EQ(player().currentHealth, 0);
    EXPECT_TRUE(player().isDie);
    EXPECT_EQ(player().currentDirection, "right") << "the fighter faces its attacker";
    EXPECT_EQ(state(), "Dying");
    float x = playerX();
    h.stepSeconds(0.5);
    EXPECT_LT(playerX(), x) << "thrown away from a blow from the right";
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::Playing);
    // The match is still Playing 0.5 s after the last blow and over by 1.6 s, so defeat ends it
    // with a delay.
    h.stepSeconds(1.1);
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver);
    auto hits = h.trace().ofKind("playerHit");
    // Die was called five times; the call during the blinking leaves no entry.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits.back()["health"], 0);
}

TEST_F(Fight, AnEnemyInReachStrikesTheFighter) {
    EnemyScript* e = enemy("left", 0.9f, 1);
    (void)e;
    // Long enough for one blow, and the blinking after it keeps a second from costing another
    // point within this time.
    h.stepSeconds(1.0);
    EXPECT_EQ(player().currentHealth, 3);
    EXPECT_FALSE(h.trace().ofKind("blink").empty());
}

} // namespace
