// The profile: first-run values, a second start, the wallet in step with the store, and stored
// values that index lists read back safely.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <climits>
#include <functional>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "platform/game_object.h"
#include "platform/native/sqlite_store.h"
#include "presentation/sound_manager.h"
#include "services/ads_manager.h"

using namespace engine;
using namespace game;

namespace {

// Checks the saved profile by starting the game on a chosen store and comparing what DataScript
// holds in memory with what the store holds. A profile is prepared either by handing the harness a
// filled MemoryBackend or by writing to its store. Each test starts scene 0 and steps before it
// touches DataScript::Instance. The coin and item fields are static, so both copies, memory and
// store, have to agree after every change. The last test reloads the menu and checks that the
// managers stay the same objects.
TEST(DataScript, AFreshProfileGetsItsFirstRunValuesAndASecondStartChangesNothing) {
    std::map<std::string, int> afterFirst;
    {
        // Lives in a scope of its own so that the first game is gone before the second starts; the
        // two would otherwise share the static fields of DataScript.
        Harness h;
        ASSERT_TRUE(h.start(0));
        h.step();
        SettingsStore& s = h.store();
        const std::pair<const char*, int> expected[] = {{"Coin", 3000},     {"HiScore", 0},
                                                        {"Item", 5},        {"numItemHealth", 1},
                                                        {"numItemMana", 1}, {"characterHealth", 4},
                                                        {"currentId", 0},   {"randomMode", 0},
                                                        {"Sound", 1},       {"Music", 1}};
        for (auto& [key, value] : expected) EXPECT_EQ(s.getInt(key), value) << key;
        EXPECT_EQ(DataScript::coin, 3000);
        EXPECT_EQ(DataScript::item, 5);
        // Moves the wallet away from its first-run 3000, so that a second start writing the
        // first-run values again would show.
        h.store().setInt("Coin", 120);
        h.store().save();
        afterFirst = h.store().values();
    }
    HarnessConfig config;
    // The second game starts from a copy of exactly what the first one left in its store.
    config.storeBackend = std::make_unique<MemoryBackend>(afterFirst);
    Harness again(std::move(config));
    ASSERT_TRUE(again.start(0));
    again.step();
    // "rate" counts the menu's visits until the rating prompt comes: the one key meant to move.
    std::map<std::string, int> second = again.store().values();
    // Operator [] reads a missing key as 0, so this also holds if the first start had not stored
    // the key. It is then erased from both maps to let the rest be compared whole.
    EXPECT_EQ(second["rate"], afterFirst["rate"] + 1);
    second.erase("rate");
    afterFirst.erase("rate");
    EXPECT_EQ(second, afterFirst) << "no first-run value is written twice";
    EXPECT_EQ(DataScript::coin, 120);
}

TEST(DataScript, TheWalletMovesInMemoryAndStoreTogether) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step();
    DataScript& d = *DataScript::Instance.get();
    d.AddCoin(50);
    d.AddRewardCoin(-200);
    d.BuyCharacter(300);
    // 3000 + 50 - 200 - 300 = 2550; a negative reward is simply taken off.
    EXPECT_EQ(DataScript::coin, 2550);
    EXPECT_EQ(h.store().getInt("Coin"), 2550);
    d.AddItem(-1);
    EXPECT_EQ(h.store().getInt("Item"), 4);
    // One below the most a stock may hold: at 4 a purchase is still allowed, and the one that
    // follows makes it 5 and closes the shop for this item.
    d.SaveItemHealth(4);
    EXPECT_TRUE(d.CanBuyHealth());
    d.BuyItemHealth();
    EXPECT_FALSE(d.CanBuyHealth());
}

TEST(DataScript, WalletAndScoreSumsStopAtThe32BitLimits) {
    struct Case {
        const char* what;
        int wallet;
        std::function<void(DataScript&)> act;
        int expected;
    };
    // 2147483600 + 100 passes INT_MAX by 53, and INT_MIN + 50 - 100 falls 50 short of INT_MIN, so
    // a plain int sum would overflow in each of the first four rows. The last row shows that a sum
    // within the limits is left alone.
    const Case cases[] = {
        {"coins banked into a full wallet", 2147483600, [](DataScript& d) { d.AddCoin(100); }, INT_MAX},
        {"a reward into a full wallet", 2147483600, [](DataScript& d) { d.AddRewardCoin(100); }, INT_MAX},
        {"a purchase from a wallet stored far below 0", INT_MIN + 50,
         [](DataScript& d) { d.BuyCharacter(100); }, INT_MIN},
        {"a negative sum", INT_MIN + 50, [](DataScript& d) { d.AddCoin(-100); }, INT_MIN},
        {"an ordinary sum", 100, [](DataScript& d) { d.AddCoin(-30); }, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        ASSERT_TRUE(h.start(0));
        h.step();
        // Set after the start, in both places: a negative wallet present at the start would be
        // brought up to 0 before the sum under test.
        h.store().setInt("Coin", c.wallet);
        DataScript::coin = c.wallet;
        c.act(*DataScript::Instance.get());
        EXPECT_EQ(DataScript::coin, c.expected);
        EXPECT_EQ(h.store().getInt("Coin"), c.expected);
    }
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step();
    DataScript::Instance->currentScore = INT_MAX;
    DataScript::Instance->AddScore();
    EXPECT_EQ(DataScript::Instance->currentScore, INT_MAX) << "a score point past the limit";
}

TEST(DataScript, AnOutOfRangeFighterIdReadsAsFighterZeroAndStaysStored) {
    Harness h;
    // Stored before the start, so that the game meets the bad id while loading.
    h.store().setInt("currentId", 57);
    ASSERT_TRUE(h.start(0));
    h.step();
    EXPECT_EQ(DataScript::Instance->fighterIndex(), 0);
    // Unlike the wallet and the stocks in the next test, a bad id is not replaced in the store;
    // only the reading of it falls back to 0.
    EXPECT_EQ(h.store().getInt("currentId"), 57);
    EXPECT_TRUE(h.log().contains("\"currentId\" is 57"));
}

// A damaged or edited profile: each value out of its range plays as the nearest one in range, is
// logged once with the key and the stored value, and the next write starts from the value in range.
TEST(DataScript, StoredValuesOutOfRangePlayAsTheNearestLimitAndAreLoggedOnce) {
    struct Case {
        const char* key;
        int stored;
        int playsAs;
    };
    // The rows touch 0 as the lower limit of the wallet and the stocks, 5 as the upper limit of
    // the two item stocks and 6 as that of the health.
    const Case cases[] = {
        {"Coin", -500, 0},       {"Item", -3, 0},        {"numItemHealth", -1, 0},
        {"numItemHealth", 9, 5}, {"numItemMana", 12, 5}, {"characterHealth", 40, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        HarnessConfig config;
        // Each profile carries a single damaged key, so a repair or a log line can be traced to
        // it.
        config.storeBackend = std::make_unique<MemoryBackend>(
            std::map<std::string, int>{{"profileInitialised", 1}, {c.key, c.stored}});
        Harness h(std::move(config));
        ASSERT_TRUE(h.start(0));
        // Several frames, so that a warning repeated on every frame would be counted more than
        // once below.
        h.step(3);
        DataScript& d = *DataScript::Instance.get();
        // The last branch takes whatever key is left, which is characterHealth in this table. A
        // row with a new key needs its own branch, or it would be compared with the health.
        const int read = std::string(c.key) == "Coin"            ? d.GetCoin()
                         : std::string(c.key) == "Item"          ? DataScript::item
                         : std::string(c.key) == "numItemHealth" ? d.GetNumItemHealth()
                         : std::string(c.key) == "numItemMana"   ? d.GetNumItemMana()
                                                                 : d.GetCurrentHealth();
        EXPECT_EQ(read, c.playsAs);
        EXPECT_EQ(h.store().getInt(c.key), c.playsAs) << "every reader sees the value in range";
        // The quotes belong to the search: they keep "Item" from matching a line about
        // "numItemHealth".
        const std::string said = "\"" + std::string(c.key) + "\" is " + std::to_string(c.stored);
        EXPECT_EQ(std::count_if(h.log().lines.begin(), h.log().lines.end(),
                                [&](const std::string& l) { return l.find(said) != std::string::npos; }),
                  1);
        // The cast holds because the config above handed the store a MemoryBackend. This looks at
        // what was committed to the backend, not only at what the store answers.
        const auto& committed = static_cast<MemoryBackend&>(h.store().backend()).committed();
        EXPECT_EQ(committed.at(c.key), c.playsAs) << "the wrong value is never written back";
    }
}

TEST(DataScript, PlayFromARepairedWalletAndStockStartsAtTheLimit) {
    HarnessConfig config;
    config.storeBackend = std::make_unique<MemoryBackend>(
        std::map<std::string, int>{{"profileInitialised", 1}, {"Coin", -500}, {"numItemHealth", -1}});
    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step();
    DataScript& d = *DataScript::Instance.get();
    // Adding to the raw -500 would give -490; the repaired wallet starts at 0 and gives 10. The
    // purchase below works the same way: 0 + 1, not -1 + 1.
    d.AddCoinWhenKillEnemy(10);
    EXPECT_EQ(h.store().getInt("Coin"), 10) << "not -490";
    EXPECT_EQ(DataScript::coin, 10);
    d.BuyItemHealth();
    EXPECT_EQ(h.store().getInt("numItemHealth"), 1) << "not 0";
}

TEST(Managers, AReloadedMenuBringsSecondCopiesThatRemoveThemselves) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step();
    // Addresses taken before the reload, to show afterwards that the first managers survived and
    // were not replaced by the new menu's copies.
    DataScript* data = DataScript::Instance.get();
    SoundManager* sound = SoundManager::Instance.get();
    AdsManager* ads = AdsManager::Instance.get();
    size_t adRequests = h.trace().ofKind("ads").size();
    h.engine().reloadScene();
    // Gives the second copies time to remove themselves before the roots are counted.
    h.step(3);
    EXPECT_EQ(DataScript::Instance.get(), data);
    EXPECT_EQ(SoundManager::Instance.get(), sound);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    // Counts root objects, not components, so 3 means that each manager sits on a root of its own
    // and no second copy is left beside it.
    int copies = 0;
    for (GameObject* r : h.engine().roots())
        if (r->GetComponent<DataScript>() || r->GetComponent<SoundManager>() || r->GetComponent<AdsManager>())
            ++copies;
    EXPECT_EQ(copies, 3);
    EXPECT_EQ(h.trace().ofKind("ads").size(), adRequests)
        << "the second advertising manager requests nothing";
}

} // namespace
