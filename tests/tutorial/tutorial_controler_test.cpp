// The tutorial as a new player meets it: taps on the half the hand points to, taps that are
// ignored, the teleporting enemy, the skill button for the last enemy, the finish panel; and the
// ways it could have waited for good (a miss, a blow the enemy survives) asked for again.
#include <gtest/gtest.h>

#include <string>

#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"
#include "spawning/spawner.h"
#include "tutorial/enemy_in_tutorial.h"
#include "tutorial/tutorial_controler.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kRightX = 1440, kLeftX = 480, kUpperY = 400; // window pixels, origin top left

// The tutorial scene started as the menu's button starts it, with what a test reads of it.
struct TutorialPlay {
    Harness h;
    bool start() {
        if (!h.start(2)) return false;
        h.step();
        return tutorial() != nullptr;
    }
    TutorialControler* tutorial() { return TutorialControler::instance.get(); }
    GameObject* hand() { return h.find("Canvas/Hand"); }
    std::string text() { return h.find("Canvas/TutorialText")->GetComponent<Text>()->text; }
    SkillButton* skill() { return h.find("Canvas/Skill2Right")->GetComponent<SkillButton>(); }
    EnemyInTutorial* enemy(int n) {
        return h.find("Enemies/Enemy" + std::to_string(n))->GetComponent<EnemyInTutorial>();
    }
    // Waits for the next tap the tutorial asks for and says on which side the hand points.
    const char* awaitAsk() {
        EXPECT_TRUE(h.stepUntil([&] { return tutorial()->canClick; }, 12)) << "no tap was asked for";
        EXPECT_TRUE(hand()->activeInHierarchy());
        const float x = hand()->GetComponent<Image>()->anchor.x;
        return x > 0.5f ? "right" : "left";
    }
    void tapSide(const char* side) {
        h.tap(std::string(side) == "right" ? kRightX : kLeftX, kUpperY);
        h.step();
    }
    int traced(const char* step) {
        int n = 0;
        for (const auto& line : h.trace().ofKind("tutorial"))
            if (line["step"] == step) ++n;
        return n;
    }
};

struct TutorialRun : ::testing::Test, TutorialPlay {
    void SetUp() override { ASSERT_TRUE(start()); }
};

TEST_F(TutorialRun, PlaysFromTheFirstEnemyToTheFinishPanelThroughItsTaps) {
    EXPECT_FALSE(hand()->activeInHierarchy()) << "no hand before an enemy arrives";
    tapSide("right");
    EXPECT_FALSE(enemy(1)->isDie) << "a tap before any is asked for does nothing";

    // Enemy 1 from the right, enemy 2 from the left, the phantom from the right (it reappears on
    // the left and needs a second tap there), enemy 4 from the left.
    const char* const sides[] = {"right", "left", "right", "left", "left"};
    int textBefore = 0;
    for (int i = 0; i < 5; ++i) {
        ASSERT_STREQ(awaitAsk(), sides[i]) << "ask " << i;
        if (i != 3) EXPECT_GT(tutorial()->textIndex(), textBefore) << "an arrival moves the text on";
        if (i == 3) EXPECT_EQ(tutorial()->textIndex(), textBefore) << "a reappearance does not";
        if (i == 1) {
            // The missed taps in the middle: the other half, the bottom fifth, the middle line.
            const int text = tutorial()->textIndex();
            tapSide("right");
            h.tap(kLeftX, 1080 - 216);
            h.step();
            h.tap(960, kUpperY);
            h.step();
            EXPECT_TRUE(tutorial()->canClick) << "ignored taps leave the tap asked for";
            EXPECT_EQ(tutorial()->textIndex(), text);
            EXPECT_FALSE(enemy(2)->isDie);
        }
        EXPECT_FALSE(skill()->canUseSkill) << "the skill button stays covered until the last enemy";
        tapSide(sides[i]);
        EXPECT_FALSE(tutorial()->canClick);
        EXPECT_FALSE(hand()->activeInHierarchy());
        textBefore = tutorial()->textIndex();
        tapSide(sides[i]);
        EXPECT_EQ(tutorial()->textIndex(), textBefore) << "a second tap before the next ask does nothing";
    }

    // The last enemy uncovers the skill button and the hand moves onto it.
    ASSERT_TRUE(h.stepUntil([&] { return skill()->canUseSkill; }, 12));
    EXPECT_EQ(h.eventCount("kill"), 4) << "each of the four fell to its taps";
    EXPECT_FALSE(h.find("Canvas/Skill2Right/CoolDown")->activeInHierarchy());
    EXPECT_TRUE(hand()->activeInHierarchy());
    EXPECT_GT(hand()->GetComponent<Image>()->anchor.x, 0.9f);
    EXPECT_EQ(text(), "Press the SKILL button to finish it!");
    ASSERT_TRUE(h.click("Canvas/Skill2Right"));
    ASSERT_TRUE(h.stepUntil([&] { return enemy(5)->isDie; }, 3));
    h.step(2);
    EXPECT_EQ(text(), "Finish Tutorial!");
    EXPECT_FALSE(h.find("Canvas/FinishPanel")->activeInHierarchy());
    h.stepSeconds(2.1);
    EXPECT_TRUE(h.find("Canvas/FinishPanel")->activeInHierarchy());
    EXPECT_FALSE(h.find("Canvas/TutorialText")->activeInHierarchy());

    // No spawner in this scene: the tutorial counted its enemies itself.
    EXPECT_EQ(Spawner::instance.get(), nullptr);
    EXPECT_EQ(tutorial()->enemiesDown(), 5);
    EXPECT_EQ(h.eventCount("kill"), 5);
    ASSERT_EQ(h.trace().ofKind("tutorialEnd").size(), 1u);
    EXPECT_EQ(h.trace().ofKind("tutorialEnd")[0]["how"], "finished");
    EXPECT_EQ(traced("tap"), 5) << "one accepted tap per ask";
    EXPECT_EQ(traced("rearm"), 0) << "a clean run is never asked again";

    ASSERT_TRUE(h.click("Canvas/FinishPanel/Ready"));
    ASSERT_TRUE(h.stepUntil([&] { return h.engine().currentScene() == 0; }, 10));
}

// A pad's left and right (the d-pad or the shoulders) are the taps, its B with LT held the skill
// button; the wrong side does nothing, as a tap there would.
TEST_F(TutorialRun, TheGamePadAlonePlaysItToTheFinishPanel) {
    for (int i = 0; i < 5; ++i) {
        const bool right = std::string(awaitAsk()) == "right";
        if (i == 0) {
            h.pad(right ? PadButton::Left : PadButton::Right);
            h.step();
            EXPECT_TRUE(tutorial()->canClick) << "the other side is no answer";
        }
        h.pad(i % 2 ? (right ? PadButton::RightShoulder : PadButton::LeftShoulder)
                    : (right ? PadButton::Right : PadButton::Left));
        h.step();
        EXPECT_FALSE(tutorial()->canClick) << "ask " << i;
    }
    ASSERT_TRUE(h.stepUntil([&] { return skill()->canUseSkill; }, 12));
    h.pad(PadButton::LeftTrigger);
    h.pad(PadButton::B);
    ASSERT_TRUE(h.stepUntil([&] { return enemy(5)->isDie; }, 3));
    h.stepSeconds(2.5);
    EXPECT_TRUE(h.find("Canvas/FinishPanel")->activeInHierarchy());
    EXPECT_EQ(traced("tap"), 5);
    ASSERT_EQ(h.trace().ofKind("tutorialEnd").size(), 1u);
    EXPECT_EQ(h.trace().ofKind("tutorialEnd")[0]["how"], "finished");
}

// Two ways the tutorial used to wait for good, since only an arrival or a teleport asked for a tap.
TEST(TutorialSoftLock, AsksAgainOnceTheFighterIsIdleWhenATapLeftTheEnemyStanding) {
    struct Case {
        const char* name;
        int health;
        void (*afterTap)(EnemyInTutorial& enemy);
        const char* askedNext;
    };
    const Case cases[] = {
        // The blow lands but the enemy survives it: pushed back, it stands out of the tap's sight.
        {"survived", 2, [](EnemyInTutorial&) {}, "right"},
        // The enemy is no longer where the dash goes: it is behind the fighter, so the tap misses.
        {"missed", 1,
         [](EnemyInTutorial& enemy) {
             Vec3 p = enemy.transform().position();
             p.x = PlayerController::Instance->transform().position().x - 1.2f;
             enemy.transform().setPosition(p);
         },
         "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialPlay run;
        ASSERT_TRUE(run.start());
        Harness& h = run.h;
        auto enemy = [&](int n) { return run.enemy(n); };
        auto awaitAsk = [&] { return run.awaitAsk(); };
        auto text = [&] { return run.text(); };
        auto tutorial = [&] { return run.tutorial(); };
        enemy(1)->health = c.health;
        ASSERT_STREQ(awaitAsk(), "right");
        run.tapSide("right");
        const std::string afterTap = text();
        c.afterTap(*enemy(1));
        ASSERT_STREQ(awaitAsk(), c.askedNext);
        EXPECT_FALSE(enemy(1)->isDie);
        EXPECT_EQ(run.traced("rearm"), 1);
        EXPECT_EQ(text(), "Missed! Tap again where the hand points.");
        const int index = tutorial()->textIndex();
        run.tapSide(c.askedNext);
        EXPECT_EQ(text(), afterTap) << "the line the first tap brought comes back";
        EXPECT_EQ(tutorial()->textIndex(), index);
        ASSERT_TRUE(h.stepUntil([&] { return enemy(1)->isDie; }, 3));
        ASSERT_TRUE(h.stepUntil([&] { return enemy(2)->gameObject().activeInHierarchy(); }, 2))
            << "the tutorial goes on to the next enemy";
    }
}

TEST_F(TutorialRun, TheTextStaysOnItsLastLineAndStepsPastTheLastEnemyActivateNothing) {
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(h.call("Tutorial", "ChangeTutorialText"));
    EXPECT_EQ(tutorial()->textIndex(), int(tutorial()->tutorialtxtString.size()) - 1);
    EXPECT_EQ(text(), tutorial()->tutorialtxtString.back());
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(h.call("Tutorial", "NextStep"));
    h.stepSeconds(1.2);
    EXPECT_EQ(tutorial()->enemyInPlay(), nullptr) << "no enemy past maxStep";
    EXPECT_FALSE(tutorial()->finished()) << "only the last enemy's death ends the tutorial";
}

TEST(TutorialScene, AMaxStepBeyondTheEnemiesIsADataErrorAndHeldToThem) {
    Harness h;
    ASSERT_TRUE(h.start(2));
    TutorialControler::instance->maxStep = 9; // before its Start, as scene data would set it
    h.step();
    bool reported = false;
    for (const DataError& e : h.engine().dataErrors())
        reported = reported || e.field == "TutorialControler.maxStep";
    EXPECT_TRUE(reported);
    EXPECT_EQ(TutorialControler::instance->maxStep, 5);
}

TEST(TutorialScene, TheMenuButtonOpensItAndSkipGoesBack) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step();
    ASSERT_TRUE(h.click("Canvas/Main/Tutorial"));
    h.step(2);
    EXPECT_EQ(h.engine().currentScene(), 2);
    EXPECT_EQ(h.store().getInt("howtoplay"), 1);
    ASSERT_TRUE(h.click("Canvas/Skip"));
    h.step(2);
    EXPECT_EQ(h.engine().currentScene(), 0);
    ASSERT_EQ(h.trace().ofKind("tutorialEnd").size(), 1u);
    EXPECT_EQ(h.trace().ofKind("tutorialEnd")[0]["how"], "skipped");
}

} // namespace
