// The selection grid and the shop as a player uses them: tiles that buy and select, sales at and
// one coin below their price, the health upgrades, the back key over panels, the random-wave
// switch, and the faults mended here (an unlock paid in two saves, a stored grid choice outside
// the roster, a free upgrade past 6, a reset that left the old wallet in memory).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "menus/char_selection_controler.h"
#include "menus/menu_controler.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

// Remembers every snapshot that reached storage, as a crash at any moment would leave it.
class CommitLog : public MemoryBackend {
public:
    explicit CommitLog(std::vector<std::map<std::string, int>>& into) : into_(into) {}
    bool commit(const std::map<std::string, int>& all, std::string& error) override {
        into_.push_back(all);
        return MemoryBackend::commit(all, error);
    }

private:
    std::vector<std::map<std::string, int>>& into_;
};

struct MenuRun {
    Harness h;
    explicit MenuRun(std::map<std::string, int> keys = {}, HarnessConfig config = {}) : h(std::move(config)) {
        if (keys.count("Coin")) keys["profileInitialised"] = 1; // a returning player's wallet
        keys.emplace("firstTime", 0);
        for (auto& [k, v] : keys) h.store().setInt(k, v);
        EXPECT_TRUE(h.start(0));
        h.step();
    }
    void press(const std::string& path) {
        ASSERT_TRUE(h.click(path)) << path;
        h.step();
    }
    bool active(const std::string& path) { return h.find(path)->activeInHierarchy(); }
    std::string text(const std::string& path) { return h.find(path)->GetComponent<Text>()->text; }
    int key(const char* k) { return h.store().getInt(k); }
};

std::string tile(int i) { return "Canvas/SelectChar/Tile" + std::to_string(i); }

TEST(Grid, ATileBuysAtItsExactPriceSelectsAndStoresTheFighterAndOneCoinShortOnlyAlerts) {
    MenuRun m({{"Coin", 1500}}); // fighter 1's grid price
    m.press("Canvas/Main/Buttons/Fighters");
    ASSERT_TRUE(m.active("Canvas/SelectChar"));
    EXPECT_FALSE(m.active(tile(0) + "/Lock")) << "fighter 0 starts unlocked";
    EXPECT_TRUE(m.active(tile(1) + "/Lock"));
    EXPECT_EQ(m.text(tile(1) + "/Lock/Price"), "1500");
    EXPECT_EQ(m.key("indexPlayer"), -1) << "no choice until a tile is tapped";

    m.press(tile(1));
    EXPECT_EQ(m.key("1"), 1);
    EXPECT_EQ(m.key("Coin"), 0);
    EXPECT_EQ(DataScript::coin, 0);
    EXPECT_EQ(m.key("indexPlayer"), 1);
    EXPECT_FALSE(m.active(tile(1) + "/Lock"));
    EXPECT_FLOAT_EQ(m.h.find(tile(1))->GetComponent<Image>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(m.h.find(tile(0))->GetComponent<Image>()->color.a, 0.45f);
    EXPECT_EQ(m.h.find("Canvas/Main/Buttons/ChosenFighter")->GetComponent<Image>()->picture.name,
              "portrait_1");

    m.press(tile(2)); // 1500 more than the empty wallet
    EXPECT_EQ(m.key("2"), 0);
    EXPECT_EQ(m.key("Coin"), 0);
    EXPECT_EQ(m.key("indexPlayer"), 1);
    EXPECT_TRUE(m.active("Canvas/AlertPanel"));
    EXPECT_GE(m.h.find(tile(2))->GetComponent<Button>()->refusedAt, 0) << "the tile shakes";

    m.press("Canvas/AlertPanel/Ok");
    EXPECT_FALSE(m.active("Canvas/AlertPanel"));
    m.press("Canvas/SelectChar/Play");
    m.h.step();
    EXPECT_EQ(m.h.engine().currentScene(), 1);
    EXPECT_EQ(m.key("currentId"), 1);
}

// Both screens once stored the flag and the payment in two saves: a crash between them gave the
// fighter away (carousel: flag first) or took the coins for nothing.
TEST(Grid, EveryUnlockReachesStorageWithItsPaymentInOneCommit) {
    for (const char* screen : {"carousel", "grid"}) {
        std::vector<std::map<std::string, int>> commits;
        HarnessConfig config;
        config.storeBackend = std::make_unique<CommitLog>(commits);
        MenuRun m({}, std::move(config));
        if (std::string(screen) == "carousel") {
            m.press("Canvas/Main/Next");
            m.press("Canvas/Main/Unlock"); // 3000: the whole first-run wallet
        } else {
            m.press("Canvas/Main/Buttons/Fighters");
            m.press(tile(1));
        }
        ASSERT_EQ(m.key("1"), 1) << screen;
        for (const auto& c : commits) {
            const bool unlocked = c.count("1") && c.at("1") == 1;
            const bool paid = c.count("Coin") && c.at("Coin") < 3000;
            EXPECT_EQ(unlocked, paid)
                << screen << ": a commit with the fighter " << (unlocked ? "" : "not ")
                << "unlocked and the wallet at " << (c.count("Coin") ? c.at("Coin") : -1);
        }
    }
}

// A stored grid choice outside the roster once indexed past the tiles; now it is no choice.
TEST(Grid, AStoredChoiceOutsideTheRosterReadsAsNoChoiceAndIsLoggedOnce) {
    for (int stored : {40, -7, 22}) {
        MenuRun m({{"indexPlayer", stored}});
        m.press("Canvas/Main/Buttons/Fighters");
        m.h.step(3);
        EXPECT_EQ(CharSelectionControler::instance->currentIndex, 0) << stored;
        EXPECT_FLOAT_EQ(m.h.find(tile(0))->GetComponent<Image>()->color.a, 1.0f) << stored;
        EXPECT_EQ(m.h.find("Canvas/Main/Buttons/ChosenFighter")->GetComponent<Image>()->picture.name,
                  "portrait_0");
        int lines = 0;
        for (const std::string& line : m.h.log().lines)
            if (line.find("\"indexPlayer\" is " + std::to_string(stored)) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1) << stored;
    }
}

TEST(Grid, AFighterBoughtInTheCarouselShowsUnlockedWhenTheGridOpensAgain) {
    MenuRun m;
    m.press("Canvas/Main/Buttons/Fighters");
    m.h.key(Key::Escape);
    m.h.step();
    EXPECT_FALSE(m.active("Canvas/SelectChar"));
    m.press("Canvas/Main/Next");
    m.press("Canvas/Main/Unlock");
    m.press("Canvas/Main/Buttons/Fighters");
    EXPECT_FALSE(m.active(tile(1) + "/Lock"));
}

// An unlocked tile shows its fighter's best wave where a locked one shows its price; a fighter
// bought later shows its record once the grid opens again.
TEST(Grid, UnlockedTilesShowTheirFightersBestWave) {
    MenuRun m({{"1", 1}, {"bestWave_1", 12}, {"bestWave_2", 7}, {"bestScore_0", 50}, {"Coin", 1500}});
    m.press("Canvas/Main/Buttons/Fighters");
    EXPECT_EQ(m.text(tile(1) + "/Record"), "Wave 12");
    EXPECT_EQ(m.text(tile(0) + "/Record"), "") << "a score without a wave reached is no wave to show";
    EXPECT_EQ(m.text(tile(2) + "/Record"), "") << "a locked tile shows its price instead";
    m.press(tile(2));
    EXPECT_FALSE(m.active(tile(2) + "/Lock"));
    EXPECT_EQ(m.text(tile(2) + "/Record"), "Wave 7") << "bought: its record shows at once";
}

struct Sale {
    const char* name;
    std::map<std::string, int> profile;
    const char* button;
    int walletAfter;
    const char* key;
    int keyAfter;
};

// Each sale at its exact price leaves 0; a refused one changes nothing and shakes its button.
TEST(Shop, SalesAtTheirPriceAndRefusals) {
    const Sale sales[] = {
        {"weapons at 150", {{"Coin", 150}}, "BuyItem", 0, "Item", 15},
        {"weapons one coin short", {{"Coin", 149}}, "BuyItem", 149, "Item", 5},
        {"a health item at 100", {{"Coin", 100}}, "BuyHealth", 0, "numItemHealth", 2},
        {"a sixth health item",
         {{"Coin", 9000}, {"numItemHealth", 5}},
         "BuyHealth",
         9000,
         "numItemHealth",
         5},
        {"a mana item one short", {{"Coin", 99}}, "BuyMana", 99, "numItemMana", 1},
        {"a sixth mana item", {{"Coin", 9000}, {"numItemMana", 5}}, "BuyMana", 9000, "numItemMana", 5},
        {"health 4 to 5 at 5000", {{"Coin", 5000}}, "Upgrade", 0, "characterHealth", 5},
        {"health 5 to 6 one short",
         {{"Coin", 9999}, {"characterHealth", 5}},
         "Upgrade",
         9999,
         "characterHealth",
         5},
    };
    for (const Sale& s : sales) {
        MenuRun m(s.profile);
        m.press("Canvas/Main/Buttons/Shop");
        ASSERT_TRUE(m.active("Canvas/Shop")) << s.name;
        const bool refused = s.walletAfter == s.profile.at("Coin");
        const int refusalsBefore = m.h.eventCount("saleRefused");
        m.press(std::string("Canvas/Shop/") + s.button);
        EXPECT_EQ(m.key("Coin"), s.walletAfter) << s.name;
        EXPECT_EQ(DataScript::coin, s.walletAfter) << s.name;
        EXPECT_EQ(m.key(s.key), s.keyAfter) << s.name;
        EXPECT_EQ(m.h.eventCount("saleRefused") - refusalsBefore, refused ? 1 : 0) << s.name;
        EXPECT_EQ(m.h.find(std::string("Canvas/Shop/") + s.button)->GetComponent<Button>()->refusedAt >= 0,
                  refused)
            << s.name;
        EXPECT_EQ(m.text("Canvas/Shop/Wallet"), std::to_string(s.walletAfter)) << s.name;
        const bool short_ =
            refused && std::string(s.name).find("sixth") == std::string::npos; // not a full stock
        EXPECT_EQ(m.active("Canvas/AlertPanel"), short_)
            << s.name << ": the alert is for a short wallet only";
    }
}

// A kill between two saves once left the health and mana items and the health upgrade paid for and
// never given: every commit now holds both the goods and the payment, or neither.
TEST(Shop, EverySaleReachesStorageWithItsPaymentInOneCommit) {
    const Sale sales[] = {
        {"weapons", {{"Coin", 9000}}, "BuyItem", 8850, "Item", 15},
        {"a health item", {{"Coin", 9000}}, "BuyHealth", 8900, "numItemHealth", 2},
        {"a mana item", {{"Coin", 9000}}, "BuyMana", 8900, "numItemMana", 2},
        {"the health upgrade", {{"Coin", 9000}}, "Upgrade", 4000, "characterHealth", 5},
    };
    for (const Sale& s : sales) {
        std::vector<std::map<std::string, int>> commits;
        HarnessConfig config;
        config.storeBackend = std::make_unique<CommitLog>(commits);
        MenuRun m(s.profile, std::move(config));
        m.press("Canvas/Main/Buttons/Shop");
        const size_t before = commits.size();
        m.press(std::string("Canvas/Shop/") + s.button);
        ASSERT_EQ(m.key(s.key), s.keyAfter) << s.name;
        ASSERT_GT(commits.size(), before) << s.name;
        for (size_t i = before; i < commits.size(); ++i) {
            const auto& c = commits[i];
            const bool given = c.count(s.key) && c.at(s.key) == s.keyAfter;
            const bool paid = c.count("Coin") && c.at("Coin") == s.walletAfter;
            EXPECT_EQ(given, paid) << s.name << ": commit " << i - before << " holds " << s.key << " = "
                                   << (c.count(s.key) ? c.at(s.key) : -1) << " and the wallet at "
                                   << (c.count("Coin") ? c.at("Coin") : -1);
        }
    }
}

TEST(Shop, TheHealthBarFollowsTheLevelAndSixIsNotForSale) {
    MenuRun m({{"Coin", 15000}});
    m.press("Canvas/Main/Buttons/Shop");
    EXPECT_EQ(m.text("Canvas/Shop/HealthLevel"), "4/6");
    EXPECT_EQ(m.text("Canvas/Shop/UpgradePrice"), "5000");
    EXPECT_FLOAT_EQ(m.h.find("Canvas/Shop/Black")->transform.localScale().x, 1.0f);
    m.press("Canvas/Shop/Upgrade");
    m.h.step();
    EXPECT_EQ(m.text("Canvas/Shop/HealthLevel"), "5/6");
    EXPECT_EQ(m.text("Canvas/Shop/UpgradePrice"), "10000");
    EXPECT_FLOAT_EQ(m.h.find("Canvas/Shop/Black")->transform.localScale().x, 0.5f);
    m.press("Canvas/Shop/Upgrade");
    m.h.step();
    EXPECT_EQ(m.key("characterHealth"), 6);
    EXPECT_EQ(m.key("Coin"), 0);
    EXPECT_EQ(m.text("Canvas/Shop/HealthLevel"), "6/6");
    EXPECT_EQ(m.text("Canvas/Shop/Upgrade/Label"), "max");
    EXPECT_FALSE(m.active("Canvas/Shop/UpgradePrice"));
    EXPECT_FALSE(m.h.click("Canvas/Shop/Upgrade")) << "the top level's button is disabled";
}

// The upgrade at level 6 once cost 0, so any wallet "afforded" it and the level went to 7; a
// press that comes before the frame has disabled the button reaches it.
TEST(Shop, AnUpgradeWithNoPriceIsRefusedAndTheLevelNeverPassesSix) {
    MenuRun m({{"Coin", 20000}, {"characterHealth", 6}});
    m.press("Canvas/Main/Buttons/Shop");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.h.call("Canvas/Shop", "UpgradeHealth"));
    m.h.step();
    EXPECT_EQ(m.key("characterHealth"), 6);
    EXPECT_EQ(m.key("Coin"), 20000);
    EXPECT_EQ(m.h.eventCount("sale"), 0);
}

// Erasing the profile left the old wallet in memory, and the next sale wrote it back.
TEST(Settings, ErasingTheProfileStartsAFreshOneInMemoryToo) {
    MenuRun m({{"Coin", 700}, {"HiScore", 55}, {"3", 1}});
    m.press("Canvas/Main/Buttons/Settings");
    m.press("Canvas/Settings/Reset");
    ASSERT_TRUE(m.active("Canvas/ResetQuestion"));
    m.press("Canvas/ResetQuestion/No");
    EXPECT_FALSE(m.active("Canvas/ResetQuestion"));
    EXPECT_EQ(m.key("Coin"), 700) << "No keeps everything";
    m.press("Canvas/Settings/Reset");
    m.press("Canvas/ResetQuestion/Yes");
    m.h.step(2);
    EXPECT_EQ(m.key("Coin"), 3000);
    EXPECT_EQ(m.key("3"), 0);
    EXPECT_EQ(DataScript::Instance->highScore, 0);
    EXPECT_TRUE(m.active("Canvas/Guide/Welcome")) << "a fresh profile: the first-run guide again";
    m.h.store().setInt("firstTime", 0); // past the guide, for the sale below
    m.h.engine().loadScene(0);
    m.h.step(2);
    m.press("Canvas/Main/Buttons/Shop");
    m.press("Canvas/Shop/BuyItem");
    EXPECT_EQ(m.key("Coin"), 2850);
    EXPECT_EQ(m.key("Item"), 15);
    EXPECT_EQ(m.text("Canvas/Main/Wallet"), "2850");
}

TEST(Settings, TheRandomWaveSwitchIsStoredAndShownAgain) {
    MenuRun m;
    m.press("Canvas/Main/Buttons/Settings");
    EXPECT_FALSE(m.h.find("Canvas/Settings/RandomSwitch")->GetComponent<Toggle>()->isOn);
    m.press("Canvas/Settings/RandomSwitch");
    EXPECT_EQ(m.key("randomMode"), 1);
    m.h.engine().loadScene(0);
    m.h.step(2);
    m.press("Canvas/Main/Buttons/Settings");
    EXPECT_TRUE(m.h.find("Canvas/Settings/RandomSwitch")->GetComponent<Toggle>()->isOn);
    m.press("Canvas/Settings/RandomSwitch");
    EXPECT_EQ(m.key("randomMode"), 0);
}

// The back key closes the panel on top, one at a time; only on the main panel does it ask.
TEST(BackKey, ClosesTheTopPanelFirstAndAsksOnlyOnTheMainPanel) {
    MenuRun m({{"Coin", 0}});
    m.press("Canvas/Main/Buttons/Fighters");
    m.press(tile(5)); // too dear: the alert over the grid
    ASSERT_TRUE(m.active("Canvas/AlertPanel"));
    const auto back = [&] {
        m.h.key(Key::Escape);
        m.h.step();
    };
    back();
    EXPECT_FALSE(m.active("Canvas/AlertPanel"));
    EXPECT_TRUE(m.active("Canvas/SelectChar"));
    back();
    EXPECT_FALSE(m.active("Canvas/SelectChar"));
    EXPECT_FALSE(m.active("Canvas/ExitPanel"));
    m.press("Canvas/Main/Buttons/Shop");
    back();
    EXPECT_FALSE(m.active("Canvas/Shop"));
    EXPECT_TRUE(m.active("Canvas/Main"));
    EXPECT_FALSE(m.active("Canvas/ExitPanel"));
    m.press("Canvas/Main/Buttons/Settings");
    back();
    EXPECT_TRUE(m.active("Canvas/Main"));
    back();
    EXPECT_TRUE(m.active("Canvas/ExitPanel"));
}

} // namespace
