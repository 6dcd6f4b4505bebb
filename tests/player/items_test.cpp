// The health and mana items as a player uses them, through the HUD's item buttons in the match
// scene: what is spent, what is kept in the profile, what is heard, and what a defeated fighter
// can no longer do.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/item.h"
#include "player/item_buttons.h"
#include "player/item_labels.h"
#include "player/player_controller.h"
#include "player/throw_button.h"

using namespace engine;
using namespace game;

namespace {

// Each test builds a match with start(), puts the fighter in the wanted condition with hurt() or
// defeat(), then clicks a button through the harness and compares what changed in the item
// objects, the profile store, the played sounds and the trace. The helpers look everything up
// again through the harness or the singletons, because start() may run several times in one test
// and replaces the whole match. Call start() before any other helper, since harness is null until
// then, and take no pointer or reference across a second start().
struct Items : ::testing::Test {
    std::unique_ptr<Harness> harness;
    size_t soundMark = 0;
    Harness& h() { return *harness; }

    // A fresh match with these stocks in the profile.
    void start(int health, int mana) {
        // The new harness is fully built before the assignment destroys the old one, so for a
        // moment two exist.
        harness = std::make_unique<Harness>();
        // The stocks are written before the scenario starts, so that anything reading the profile
        // during set-up finds them.
        h().store().setInt("numItemHealth", health);
        h().store().setInt("numItemMana", mana);
        std::string error;
        // A failed ASSERT leaves only this helper, not the calling test, which would carry on with
        // a half-started match.
        ASSERT_TRUE(h().startScenario("match_without_waves", error)) << error;
        h().step(); // past the first frame's Starts
    }
    PlayerController& player() { return *PlayerController::Instance.get(); }
    // Sets health directly instead of dealing a blow, so no hit reaction or blinking gets in the
    // way. With 0 it means full health. The bar is refreshed by hand because the field was written
    // from outside.
    void hurt(int by) {
        player().currentHealth = player().maxHealth - by;
        player().UpdateHealthBar();
    }
    void defeat() {
        // Both lines make the single blow below fatal whatever happened earlier: the fighter can
        // be hit, and has just one point left to lose.
        player().canGetHit = true;
        player().currentHealth = 1;
        player().Die("left");
        ASSERT_TRUE(player().isDie);
    }
    // Presses the button as a tap would, in the frame that follows; returns the sounds it made.
    std::vector<std::string> press(const std::string& path) {
        // Marking the length of the sound log first keeps earlier sounds, such as those of a
        // defeat, out of the result. Any sound played during the stepped frame counts, whatever
        // its source.
        soundMark = h().audio().played.size();
        EXPECT_TRUE(h().click(path)) << path;
        h().step();
        std::vector<std::string> out;
        for (size_t i = soundMark; i < h().audio().played.size(); ++i)
            out.push_back(h().audio().played[i].clip);
        return out;
    }
    std::string text(const std::string& path) { return h().find(path)->GetComponent<Text>()->text; }
    // A negative refusedAt means the button has not refused a press.
    bool refused(const std::string& path) { return h().find(path)->GetComponent<Button>()->refusedAt >= 0; }
    ThrowButton& throwButton(const char* side) {
        // The side is "Left" or "Right", completing names such as Canvas/ThrowLeft.
        return *h().find(std::string("Canvas/Throw") + side)->GetComponent<ThrowButton>();
    }
};

using Sounds = std::vector<std::string>;

TEST_F(Items, TheHealthButtonHealsOnlyAHurtLivingFighterAndOtherwiseClicksAndKeepsTheItem) {
    struct Case {
        const char* what;
        int stock, hurtBy;
        bool defeated;
        Sounds heard;
        int stockAfter, healthGained;
        const char* why; // the refusal traced, or nothing
    };
    // In the first row health starts one below the maximum, so the press gains 1 and the stock
    // goes from 1 to 0. An empty sound list, as for the defeated fighter, demands complete
    // silence, not even the refusal click. That row's hurtBy is not used.
    const Case cases[] = {
        {"hurt, one in stock", 1, 1, false, {"heal"}, 0, 1, nullptr},
        {"at full health", 1, 0, false, {"switchSound"}, 1, 0, "fullHealth"},
        {"hurt, none in stock", 0, 1, false, {"switchSound"}, 0, 0, "noStock"},
        // The mended fault: a defeated fighter was healed and the item spent from the profile.
        {"defeated", 2, 0, true, {}, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.stock, 0);
        EXPECT_TRUE(h().find("Canvas/HealthItemButton")->GetComponent<Btn_HealthItem>()->enabled())
            << "the match set-up enables the item buttons";
        if (c.defeated)
            defeat();
        else
            hurt(c.hurtBy);
        // Read after the defeat or the hurt, so the difference measures the press alone.
        const int before = player().currentHealth;
        EXPECT_EQ(press("Canvas/HealthItemButton"), c.heard);
        EXPECT_EQ(player().currentHealth - before, c.healthGained);
        EXPECT_EQ(HealthItem::instance->currentNum, c.stockAfter);
        EXPECT_EQ(h().store().getInt("numItemHealth"), c.stockAfter) << "the profile keeps the stock";
        EXPECT_EQ(text("Canvas/HealthItemButton/Count"), std::to_string(c.stockAfter));
        // healthGained doubles as the expected number of uses, which works only while an item
        // heals exactly one point; a row gaining 2 would need a separate count.
        EXPECT_EQ(h().eventCount("itemUsed"), c.healthGained);
        ASSERT_TRUE(HealthItem::instance->effect);
        EXPECT_EQ(HealthItem::instance->effect->activeSelf(), c.healthGained > 0) << "the heal is seen";
        EXPECT_EQ(refused("Canvas/HealthItemButton"), c.why != nullptr);
        if (c.why) {
            // The trace belongs to this case's own harness, so the last refusal cannot come from
            // an earlier row.
            EXPECT_EQ(h().trace().ofKind("refused").back()["why"], c.why);
        }
    }
}

TEST_F(Items, ABossBonusHealsOnePointUpToTheMaximumLeavesTheStockAndNeverHealsTheDefeated) {
    struct Case {
        const char* what;
        int hurtBy;
        bool defeated;
        int healthGained;
    };
    // The last case is a mended fault: the bonus raised a defeated fighter's health.
    const Case cases[] = {{"hurt", 2, false, 1}, {"at full health", 0, false, 0}, {"defeated", 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(3, 0);
        if (c.defeated)
            defeat();
        else
            hurt(c.hurtBy);
        const int before = player().currentHealth;
        // The bonus is called directly on the item, without going through the HUD button or a
        // frame step.
        HealthItem::instance->UseItemBonus();
        EXPECT_EQ(player().currentHealth - before, c.healthGained);
        EXPECT_EQ(HealthItem::instance->currentNum, 3);
    }
}

TEST_F(Items, AManaItemReadiesEveryButtonOfItsListAndIsSpentEvenWhenAllAreReady) {
    // Both passes expect the same outcome, 2 in stock becoming 1, so readiness beforehand must not
    // save the item.
    for (bool allReady : {false, true}) {
        SCOPED_TRACE(allReady ? "every button already ready" : "the throw buttons cooling down");
        start(0, 2);
        if (allReady)
            for (const char* side : {"Left", "Right"}) throwButton(side).BuffMana();
        else
            ASSERT_FALSE(throwButton("Left").canUseSkill) << "a match begins with the throws cooling down";
        EXPECT_EQ(press("Canvas/ManaItemButton"), Sounds{"heal"});
        EXPECT_EQ(ManaItem::Instance->currentNum, 1);
        EXPECT_EQ(h().store().getInt("numItemMana"), 1);
        EXPECT_EQ(text("Canvas/ManaItemButton/Count"), "1");
        for (const char* side : {"Left", "Right"}) {
            ThrowButton& b = throwButton(side);
            EXPECT_TRUE(b.canUseSkill) << side;
            // A cool time of -1 and an empty foreground are the resting values of a ready button;
            // checking them as well as canUseSkill catches a button that is usable but still drawn
            // as cooling.
            EXPECT_FLOAT_EQ(b.coolTime, -1) << side;
            EXPECT_FLOAT_EQ(b.foreGround->fillAmount, 0) << side;
        }
        EXPECT_EQ(h().trace().ofKind("itemUsed").back()["item"], "mana");
        ASSERT_TRUE(ManaItem::Instance->effect);
        EXPECT_TRUE(ManaItem::Instance->effect->activeSelf());
    }
}

TEST_F(Items, WithoutManaTheButtonClicksAndADefeatedFighterKeepsItsMana) {
    start(0, 0);
    EXPECT_EQ(press("Canvas/ManaItemButton"), Sounds{"switchSound"});
    EXPECT_TRUE(refused("Canvas/ManaItemButton"));
    EXPECT_FALSE(throwButton("Left").canUseSkill) << "nothing readied";

    // A second match, because the first has no mana left to keep.
    start(0, 3);
    defeat();
    EXPECT_EQ(press("Canvas/ManaItemButton"), Sounds{});
    EXPECT_EQ(ManaItem::Instance->currentNum, 3);
    EXPECT_EQ(h().store().getInt("numItemMana"), 3) << "the stock is not lost to a defeated fighter";
}

// The mended fault: an entry of the list that carries no cool-down button was dereferenced.
TEST_F(Items, AManaListEntryWithoutACoolDownButtonIsPassedOver) {
    start(0, 1);
    // Bound by reference, so the edits below reach the button's own list and not a copy.
    auto& list = h().find("Canvas/ManaItemButton")->GetComponent<Btn_ManaItem>()->buttons;
    // The odd entry goes in front of the throw buttons, so a loop that stopped at it would leave
    // them cooling and fail the checks below; the empty reference at the end covers a null entry.
    list.insert(list.begin(), Ref<GameObject>(h().find("Canvas/Score")));
    list.push_back(Ref<GameObject>());
    EXPECT_EQ(press("Canvas/ManaItemButton"), Sounds{"heal"});
    EXPECT_TRUE(throwButton("Left").canUseSkill);
    EXPECT_TRUE(throwButton("Right").canUseSkill);
}

TEST_F(Items, TheStoredCountLabelsShowTheProfileFromTheFirstFrameAndFollowIt) {
    start(2, 4);
    GameObject* label = h().engine().createObject("Labels");
    auto* healthText = label->AddComponent<Text>();
    auto* manaText = h().engine().createObject("ManaLabel")->AddComponent<Text>();
    label->AddComponent<HealthScript>()->numHealth = healthText;
    label->AddComponent<ManaScript>()->numMana = manaText;
    // One frame lets the newly added label components run before their texts are read.
    h().step();
    EXPECT_EQ(healthText->text, "2");
    EXPECT_EQ(manaText->text, "4");
    h().click("Canvas/ManaItemButton");     // spends one in play
    h().store().setInt("numItemHealth", 5); // and the shop (or anything else) writes the profile
    // The click takes effect while stepping, and the second frame lets the labels catch up even if
    // they ran before it in the first. Mana then shows 4 - 1 = 3, while health shows the 5 written
    // straight to the store.
    h().step(2);
    EXPECT_EQ(healthText->text, "5");
    EXPECT_EQ(manaText->text, "3");
}

TEST_F(Items, APickupsPictureRisesTwoUnitsAndIsGoneAfterAThirdOfASecond) {
    start(0, 0);
    GameObject* pickup = h().engine().instantiate(TemplateRef{"pickup_health"}, {2, 0.4f, 0});
    ASSERT_NE(pickup, nullptr);
    // A Ref turns false once its object is destroyed, which the last checks rely on; a raw pointer
    // would dangle.
    Ref<GameObject> rise(pickup->find("Rise"));
    ASSERT_TRUE(rise);
    // Taken before the first step, so the two units are measured from the starting height.
    const float from = rise->transform.position().y;
    h().step();
    EXPECT_GT(rise->transform.position().y, from);
    h().stepSeconds(0.25);
    ASSERT_TRUE(rise) << "still there at a quarter of a second";
    EXPECT_NEAR(rise->transform.position().y, from + 2, 0.05f) << "no higher than two units up";
    // With the single step and the 0.25 seconds before it, this passes 0.35 seconds, just beyond
    // the third of a second.
    h().stepSeconds(0.1);
    EXPECT_FALSE(rise);
    EXPECT_NE(h().find(pickup->name), nullptr) << "the pickup itself stays with its sparkle";
}

} // namespace
