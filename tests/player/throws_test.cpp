// Throws as a player makes them, through the HUD's throw buttons in the match scene: the shared
// cool-down, the refusals, the weapon leaving at the release frame, what the weapons strike, and
// where they go when they strike nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "enemies/enemy_script.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "player/throw_button.h"
#include "player/throw_item.h"

using namespace engine;
using namespace game;

namespace {

using Sounds = std::vector<std::string>;

// Tests call start before anything else, and some call it several times to get a fresh match.
// References and pointers from player(), button(), enemy() and weapons() belong to the current
// harness and must not be kept across a start.
struct Throws : ::testing::Test {
    std::unique_ptr<Harness> harness;
    Harness& h() { return *harness; }

    // A fresh match with this many weapons in the profile; both throw buttons ready unless asked.
    void start(int weapons, bool ready = true) {
        // The assignment builds the new harness first and then destroys the old one, so the
        // scenario below starts with just the new one alive.
        harness = std::make_unique<Harness>();
        // Written before the scenario starts, so that the match finds this count in the profile
        // when it loads.
        h().store().setInt("Item", weapons);
        std::string error;
        ASSERT_TRUE(h().startScenario("match_without_waves", error)) << error;
        h().step();
        // The throw buttons begin a match cooling down. BuffMana ends that at once, which spares
        // each test the wait; with ready false they stay as the match left them.
        if (ready)
            for (const char* side : {"Left", "Right"}) button(side).BuffMana();
    }
    PlayerController& player() { return *PlayerController::Instance.get(); }
    ThrowButton& button(const char* side) {
        return *h().find(std::string("Canvas/Throw") + side)->GetComponent<ThrowButton>();
    }
    // Returns the clips played by this press alone: the length of the log is noted first, and what
    // was added by the click and the frame after it is copied out. With 3 clips before and 4
    // after, the result is the fourth. An empty result means the press was silent.
    Sounds press(const char* side) {
        const size_t mark = h().audio().played.size();
        EXPECT_TRUE(h().click(std::string("Canvas/Throw") + side));
        h().step();
        Sounds out;
        for (size_t i = mark; i < h().audio().played.size(); ++i) out.push_back(h().audio().played[i].clip);
        return out;
    }
    std::string count(const char* side) {
        return h().find(std::string("Canvas/Throw") + side + "/Count")->GetComponent<Text>()->text;
    }
    // The sign of dx chooses the side: 4 is four units to the right, -4 four to the left. A speed
    // of 0 keeps the enemy there until a test moves it.
    EnemyScript* enemy(float dx, int health) {
        Vec3 p = player().transform().position();
        const bool right = dx > 0;
        GameObject* o = h().engine().instantiate(TemplateRef{"enemy_walker"}, {p.x + dx, p.y, 0},
                                                 {0, right ? 180.0f : 0.0f, 0});
        EXPECT_NE(o, nullptr);
        h().engine().sendMessage(*o, "SetSide", right ? "right" : "left");
        auto* e = o->GetComponent<EnemyScript>();
        e->health = health;
        e->moveSpeed = 0;
        return e;
    }
    // Counts a weapon while it is an active object at the top level of the scene, so an inactive
    // one is already treated as gone.
    std::vector<GameObject*> weapons() {
        std::vector<GameObject*> out;
        for (GameObject* root : h().engine().roots())
            if (root->GetComponent<ThrowItem>() && root->activeInHierarchy()) out.push_back(root);
        return out;
    }
};

TEST_F(Throws, WithNoWeaponsBothButtonsOnlyRefuseWhateverTheirCoolDown) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "cooling down");
        start(0, ready);
        for (const char* side : {"Left", "Right"}) {
            SCOPED_TRACE(side);
            // The expected reason is noStock even while the button is cooling down, so the stock
            // has to be checked before the cool-down.
            EXPECT_EQ(press(side), Sounds{"switchSound"});
            EXPECT_EQ(button(side).canUseSkill, ready) << "the cool-down is untouched";
            EXPECT_GE(h().find(std::string("Canvas/Throw") + side)->GetComponent<Button>()->refusedAt, 0);
            EXPECT_EQ(h().trace().ofKind("refused").back()["why"], "noStock");
        }
        EXPECT_FALSE(player().isUsingSkill);
        EXPECT_EQ(player().animator->stateName(), "Idle");
        EXPECT_EQ(DataScript::item, 0);
    }
}

TEST_F(Throws, AThrowFromOneSideRestartsBothButtonsFromTheFirstButtonsLength) {
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        start(5);
        // Different lengths, so the result shows whose was used: after a press on Right, both
        // buttons must still count from 2 and not from 3.5.
        button("Left").coolTimeMax = 2;
        button("Right").coolTimeMax = 3.5f; // the pair takes entry 0's length
        EXPECT_EQ(press(side), Sounds{});
        EXPECT_EQ(player().currentDirection, side == std::string("Left") ? "left" : "right");
        EXPECT_EQ(player().animator->stateName(), "Throw");
        for (const char* b : {"Left", "Right"}) {
            EXPECT_FALSE(button(b).canUseSkill) << b;
            // press has already run one frame: 2 - 1/60 is about 1.983, within the 0.02 allowed.
            // Of a full 2 that is a fill of about 0.99; measured against Right's own 3.5 it would
            // be only 0.57.
            EXPECT_NEAR(button(b).coolTime, 2, 0.02f) << b;
            EXPECT_GT(button(b).foreGround->fillAmount, 0.98f) << b;
        }
        // Cooling down, each button refuses with the refusal sound until its time is up.
        h().stepSeconds(0.5);
        EXPECT_EQ(press("Right"), Sounds{"switchSound"});
        EXPECT_EQ(h().trace().ofKind("refused").back()["why"], "coolingDown");
        // 0.5 s, the frame inside press and 1.6 s make just over 2.1 s, enough for the 2 s
        // cool-down. Had the refused press restarted it, the buttons would still be cooling here.
        h().stepSeconds(1.6);
        EXPECT_TRUE(button("Left").canUseSkill);
        EXPECT_TRUE(button("Right").canUseSkill);
        // rfind with position 0 tests whether the name begins with "Throw". Two lines for the
        // whole match means one per button, and none from BuffMana in start.
        int throwButtonsReady = 0; // the skill buttons of the HUD count down beside them
        for (const auto& line : h().trace().ofKind("ready"))
            throwButtonsReady += line["button"].get<std::string>().rfind("Throw", 0) == 0;
        EXPECT_EQ(throwButtonsReady, 2);
    }
}

TEST_F(Throws, AReadyButtonRefusesWhileTheFighterIsBusyAndIgnoresADefeatedFighter) {
    start(5);
    h().tap(1700, 400); // a dash
    h().step();
    ASSERT_TRUE(player().isUsingSkill);
    EXPECT_EQ(press("Left"), Sounds{"switchSound"});
    EXPECT_EQ(h().trace().ofKind("refused").back()["why"], "busy");
    // A refusal for being busy costs no cool-down, so the button can be used as soon as the
    // fighter is free.
    EXPECT_TRUE(button("Left").canUseSkill);

    start(5);
    // One point left, so a single blow defeats the fighter. The half second after the press is far
    // longer than a swing needs to release, so a throw begun by mistake would show.
    player().currentHealth = 1;
    player().Die("right");
    EXPECT_EQ(press("Left"), Sounds{}) << "silently ignored";
    h().stepSeconds(0.5);
    EXPECT_EQ(DataScript::item, 5);
    EXPECT_TRUE(weapons().empty());
}

TEST_F(Throws, TheWeaponCountDropsAtTheReleaseFrameNotAtThePress) {
    start(5);
    press("Right");
    EXPECT_EQ(count("Right"), "5") << "pressed, not yet released";
    EXPECT_EQ(count("Left"), "5");
    EXPECT_TRUE(weapons().empty());
    Animator& a = *player().animator;
    // Runs frame by frame up to the release; the state check ends the loop if the swing finishes
    // without one. While the count still reads 5 there must be no weapon either, so both change in
    // the same frame.
    while (count("Right") == "5" && a.IsInState("Throw")) {
        EXPECT_TRUE(weapons().empty());
        h().step();
    }
    EXPECT_EQ(count("Right"), "4");
    EXPECT_EQ(count("Left"), "4");
    EXPECT_EQ(h().find("Canvas/Weapons")->GetComponent<Text>()->text, "4");
    // The new count is already in the profile at the release, not just on the HUD.
    EXPECT_EQ(h().store().getInt("Item"), 4);
    // The release is noticed on a whole frame: 0.12 s is 7.2 frames at 60 a second, so the time
    // read can be up to one frame late.
    EXPECT_NEAR(a.stateTime(), 0.12f, 1.0f / 60) << "the release frame of \"Throw\"";
    ASSERT_EQ(weapons().size(), 1u);
    EXPECT_GT(weapons()[0]->transform.position().x, player().transform().position().x) << "in front";
    auto throws = h().trace().ofKind("throw");
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_EQ(throws[0]["side"], "right");
    EXPECT_EQ(throws[0]["left"], 4);
    EXPECT_FALSE(player().isUsingSkill) << "free again once the weapon is away";
    h().stepSeconds(0.2);
    EXPECT_EQ(a.stateName(), "Idle");
}

// The mended fault: a release that came after defeat spent a weapon from the profile.
TEST_F(Throws, AReleaseAfterDefeatSpendsNothing) {
    start(5);
    press("Left");
    player().currentHealth = 1;
    player().Die("left");
    // Calls the release directly, so the test holds whether or not the interrupted swing would
    // still have sent it. The 0.3 s that follow cover the swing's own release time as well.
    h().call(player().gameObject().path(), "ThrowItem");
    h().stepSeconds(0.3);
    EXPECT_EQ(DataScript::item, 5);
    EXPECT_EQ(h().store().getInt("Item"), 5);
    EXPECT_TRUE(weapons().empty());
}

// Without the swing, nothing would ever release the weapon and the fighter would stay busy for good.
TEST_F(Throws, AFighterWhoseAnimationsHaveNoThrowThrowsAtOnceAndIsFreeAgain) {
    start(5);
    // Swaps in a controller that has no "Throw" state. The weapon is then expected after the
    // single frame that press runs, with no release to wait for.
    ASSERT_TRUE(player().animator->setController("miss_marker"));
    press("Right");
    EXPECT_EQ(weapons().size(), 1u);
    EXPECT_EQ(DataScript::item, 4);
    EXPECT_FALSE(player().isUsingSkill);
}

TEST_F(Throws, AnExplodingWeaponStrikesEveryEnemyThatMeetsItsBlastAStrongOneOnlyTheFirst) {
    struct Case {
        const char* weapon;
        bool explodes;
        int firstLoses, secondLoses;
    };
    // With 5 health each, the losses can be read directly. The strong weapon takes 2 from the
    // first enemy and nothing from the second although it explodes, so hasExplosionEffect alone
    // does not decide who is struck.
    const Case cases[] = {
        {"throw_weapon", true, 1, 1},
        {"throw_weapon", false, 1, 0}, // a plain weapon goes at its first strike
        {"strong_throw_weapon", true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + (c.explodes ? "" : ", not exploding"));
        start(5);
        player().throwItem = TemplateRef{c.weapon};
        // Three units lie between the two, so the weapon meets the first alone and the second
        // stays unhurt until it is moved.
        EnemyScript* first = enemy(4, 5);
        EnemyScript* second = enemy(7, 5);
        press("Right");
        ASSERT_TRUE(h().stepUntil([&] { return !weapons().empty(); }, 0.5));
        // Set on the weapon in flight, after it leaves the hand and before it reaches the first
        // enemy, so the template itself stays unchanged.
        weapons()[0]->GetComponent<ThrowItem>()->hasExplosionEffect = c.explodes;
        ASSERT_TRUE(h().stepUntil([&] { return h().eventCount("weaponHit") > 0; }, 1));
        // The second enemy walks into the spot where the first was struck.
        const Vec3 struck = first->transform().position();
        second->transform().setPosition({struck.x, struck.y, 0});
        h().stepSeconds(0.1);
        EXPECT_EQ(5 - first->health, c.firstLoses);
        EXPECT_EQ(5 - second->health, c.secondLoses);
        // Each comparison counts as 0 or 1: losses of 1 and 1 expect two hits, losses of 2 and 0
        // expect one, since a strike is traced once however much it takes.
        EXPECT_EQ(h().eventCount("weaponHit"), (c.firstLoses > 0) + (c.secondLoses > 0));
        h().stepSeconds(1);
        EXPECT_TRUE(weapons().empty()) << "gone once its strike or explosion is over";
    }
}

TEST_F(Throws, AWeaponThatMeetsNothingGoesWhenTheViewLosesIt) {
    start(5);
    press("Left");
    ASSERT_TRUE(h().stepUntil([&] { return !weapons().empty(); }, 0.5));
    // Name, lifetime and view are copied now, because the weapon will be gone when they are
    // compared.
    const std::string name = weapons()[0]->name;
    const float lifetime = weapons()[0]->GetComponent<ThrowItem>()->lifetime;
    const Box view = h().engine().mainCamera()->viewBox();
    h().stepSeconds(1.5);
    // The wait has to be shorter than the lifetime; otherwise the weapon could have gone by age
    // and the test would say nothing about the view.
    ASSERT_LT(1.5f, lifetime) << "gone before its safety net";
    EXPECT_TRUE(weapons().empty());
    bool destroyed = false;
    // The trace holds other objects' ends too, so the weapon is picked out by name, and its x at
    // that moment must lie beyond the left edge.
    for (auto& line : h().trace().ofKind("destroy"))
        if (line["name"] == name) {
            destroyed = true;
            EXPECT_LT(line["x"].get<float>(), view.minX()) << "past the left edge of the view";
        }
    EXPECT_TRUE(destroyed);
}

} // namespace
