// An enemy's loot and where it lands: the one draw against the thresholds, and the stocks, run
// coins and counters each kind of drop adds to, read back from the profile and the HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/ui_item.h"
#include "enemies/item_drop.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/item.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"

using namespace engine;
using namespace game;

namespace {

// Drives a small scene with one looter and reads back what a drop changed. The fixture loads the
// scene below from memory over a seeded profile, and `start()` builds a new harness for each case,
// so no case sees the stocks or trace of the one before. A test then sets the four thresholds,
// calls `DropItem()` or `AddItem()`, and compares the trace, the played clips, the component
// fields, the store and the HUD texts. Thresholds and seeds belong to the current harness, so they
// are set after `start()`.
const char* kLootScene = R"({"objects": [
    {"name": "Profile", "components": [{"type": "DataScript"}]},
    {"name": "GameController", "components": [{"type": "GameController"}]},
    {"name": "SoundManager", "components": [{"type": "SoundManager", "heal": "clip:heal", "coin": "clip:coin",
        "sword": "clip:sword"}]},
    {"name": "Effects", "components": [{"type": "SpecialEffectsHelper", "health": "template:pickup_health",
        "mana": "template:pickup_mana", "coin": "template:pickup_coin", "weapon": "template:pickup_weapon"}]},
    {"name": "Fighter", "tag": "Player", "components": [{"type": "HealthItem"}, {"type": "ManaItem"}]},
    {"name": "HealthButton", "tag": "HealthButton",
     "children": [{"name": "Count", "components": [{"type": "Text"}]}]},
    {"name": "ManaButton", "tag": "ManaButton", "components": [{"type": "Text"}]},
    {"name": "WeaponCounter",
     "components": [{"type": "Text"}, {"type": "UI_Item", "txt_numItem": "WeaponCounter"}]},
    {"name": "Looter", "position": [2, 1, 0], "components": [{"type": "ItemDrop", "coinValue": 7}]}
]})";

struct EnemyLoot : ::testing::Test {
    // Declared before `h` because the config holds a pointer to it: members are destroyed in
    // reverse order, so the harness goes first.
    MemoryResources resources;
    std::unique_ptr<Harness> h;

    EnemyLoot() {
        // The scene names its components by these class names, so they are registered before any
        // `start()` loads it.
        TypeRegistry& r = TypeRegistry::global();
        r.add<DataScript>();
        r.add<GameController>();
        r.add<SoundManager>();
        r.add<SpecialEffectsHelper>();
        r.add<HealthItem>();
        r.add<ManaItem>();
        r.add<UI_Item>();
        r.add<ItemDrop>();
        resources.add("scenes/loot.json", kLootScene);
        // The file names match the `template:pickup_...` references in the scene, and `pickups()`
        // later reads the same names from the trace.
        for (const char* kind : {"health", "mana", "coin", "weapon"})
            resources.add(std::string("templates/pickup_") + kind + ".json", R"({"name": "Pickup"})");
    }

    // The profile as a returning player's: a few items of each kind and seven weapons.
    void start(std::map<std::string, int> stored = {{"numItemHealth", 3}, {"numItemMana", 2}, {"Item", 7}}) {
        HarnessConfig config;
        config.resources = &resources;
        config.houseAds = false;
        // The values are in the backend before the scene loads, so the components meet them as an
        // earlier save. A map passed in replaces the whole default, not single keys.
        config.storeBackend = std::make_unique<MemoryBackend>(std::move(stored));
        // The assignment destroys the previous harness before `start(0)` below loads the new
        // scene.
        h = std::make_unique<Harness>(std::move(config));
        h->engine().registerScene(0, "loot");
        ASSERT_TRUE(h->start(0));
        h->step();
    }
    // The reference points into the current harness, so it must be fetched again after each
    // `start()`.
    ItemDrop& drop() { return *h->find("Looter")->GetComponent<ItemDrop>(); }
    void thresholds(float life, float mana, float coin, float weapon) {
        ItemDrop& d = drop();
        d.percentLife = life, d.percentMana = mana, d.percentCoin = coin, d.percentWeapon = weapon;
    }
    std::string text(const char* path) { return h->find(path)->GetComponent<Text>()->text; }
    std::vector<std::string> dropped() {
        std::vector<std::string> out;
        for (auto& l : h->trace().ofKind("drop")) out.push_back(l["kind"]);
        return out;
    }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (auto& p : h->audio().played) out.push_back(p.clip);
        return out;
    }
    std::vector<std::string> pickups() {
        std::vector<std::string> out;
        // Checks x while collecting: the looter stands at x = 2, so a pickup made anywhere else
        // along x fails here.
        for (auto& l : h->trace().ofKind("spawn")) {
            out.push_back(l["template"]);
            EXPECT_FLOAT_EQ(l["x"].get<float>(), 2) << "made at the enemy's position";
        }
        return out;
    }
};

using Strings = std::vector<std::string>;

TEST_F(EnemyLoot, TheDrawGoesToTheFirstThresholdAtOrAboveItAndEachKindLandsInItsStock) {
    struct Case {
        const char* kind;
        float life, mana, coin, weapon;
        std::function<void(EnemyLoot&)> gained;
    };
    // A threshold of 1 takes any draw up to 1, and -1 lies below every draw from 0 up, so the
    // outcome needs no fixed seed. In the mana row life is -1 and is passed over, and mana at 1
    // takes the draw although coin and weapon would too.
    const Case cases[] = {
        {"health", 1, 1, 1, 1,
         [](EnemyLoot& t) {
             EXPECT_EQ(HealthItem::instance->currentNum, 4);
             EXPECT_EQ(t.h->store().getInt("numItemHealth"), 4);
             EXPECT_EQ(t.text("HealthButton/Count"), "4");
         }},
        {"mana", -1, 1, 1, 1,
         [](EnemyLoot& t) {
             EXPECT_EQ(ManaItem::Instance->currentNum, 3);
             EXPECT_EQ(t.h->store().getInt("numItemMana"), 3);
             EXPECT_EQ(t.text("ManaButton"), "3");
         }},
        {"coin", -1, -1, 1, 1,
         [](EnemyLoot& t) {
             // The 7 is the looter's `coinValue` on top of a run that starts at 0; the health
             // stock is read to show that it stayed at 3.
             EXPECT_EQ(GameController::Instance->currentCoin, 7);
             EXPECT_EQ(t.h->store().getInt("numItemHealth"), 3);
         }},
        {"weapon", -1, -1, -1, 1,
         [](EnemyLoot& t) {
             EXPECT_EQ(DataScript::item, 17) << "a pack of ten";
             EXPECT_EQ(t.h->store().getInt("Item"), 17);
             EXPECT_EQ(t.text("WeaponCounter"), "17");
         }},
        {"nothing", -1, -1, -1, -1,
         [](EnemyLoot& t) {
             EXPECT_EQ(HealthItem::instance->currentNum, 3);
             EXPECT_EQ(ManaItem::Instance->currentNum, 2);
             EXPECT_EQ(GameController::Instance->currentCoin, 0);
             EXPECT_EQ(DataScript::item, 7);
             EXPECT_EQ(t.text("WeaponCounter"), "7");
         }},
    };
    // Health and mana share one clip. "nothing" has no entry, so `sound.at()` below is reached
    // only when something drops.
    const std::map<std::string, std::string> sound = {
        {"health", "heal"}, {"mana", "heal"}, {"coin", "coin"}, {"weapon", "sword"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        start();
        thresholds(c.life, c.mana, c.coin, c.weapon);
        // Clips played while the scene started are counted here and cut off below, leaving only
        // those of the drop.
        const size_t soundsBefore = sounds().size();
        drop().DropItem();
        const bool some = std::string(c.kind) != "nothing";
        EXPECT_EQ(dropped(), some ? Strings{c.kind} : Strings{});
        EXPECT_EQ(pickups(), some ? Strings{std::string("pickup_") + c.kind} : Strings{});
        Strings played = sounds();
        played.erase(played.begin(), played.begin() + long(soundsBefore));
        EXPECT_EQ(played, some ? Strings{sound.at(c.kind)} : Strings{});
        // No frame is stepped after the drop, so the stores and HUD texts must already be up to
        // date when `DropItem()` returns.
        c.gained(*this);
    }
}

TEST_F(EnemyLoot, ADrawEqualToAThresholdCountsForIt) {
    const uint64_t seed = 99;
    // A separate generator with the same seed tells in advance the value the drop will draw.
    const float draw = Random(seed).value();
    // The nearest float under the draw, so a threshold set to it misses by the smallest possible
    // step.
    const float below = std::nextafter(draw, -1.0f);
    struct Case {
        const char* what;
        float life, mana, coin, weapon;
        Strings kind;
    };
    // In the second row the draw is above `below`, so life fails, and it equals mana, so mana
    // wins; a strict comparison would give coin instead.
    const Case cases[] = {
        {"equal to life", draw, 1, 1, 1, {"health"}},
        {"just above life, equal to mana", below, draw, 1, 1, {"mana"}},
        {"equal to weapons", below, below, below, draw, {"weapon"}},
        {"just above every threshold", below, below, below, below, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        thresholds(c.life, c.mana, c.coin, c.weapon);
        // Reseeded after `start()`, which makes a new harness, and right before the drop, so that
        // its first draw is the predicted one.
        h->random().reseed(seed);
        drop().DropItem();
        EXPECT_EQ(dropped(), c.kind);
    }
}

TEST_F(EnemyLoot, TheItemStocksShowFromTheFirstFrameAndGrowToFiveAtMost) {
    struct Case {
        int stored, afterOneMore;
    };
    // One step inside the range, the step that reaches the limit (4 to 5), and one from a full
    // stock, which stays at 5.
    for (Case c : {Case{1, 2}, Case{4, 5}, Case{5, 5}}) {
        SCOPED_TRACE(c.stored);
        start({{"numItemHealth", c.stored}, {"numItemMana", c.stored}, {"Item", 12}});
        // Read before any `AddItem()`, so these values can only come from the stored profile.
        EXPECT_EQ(HealthItem::instance->currentNum, c.stored);
        EXPECT_EQ(ManaItem::Instance->currentNum, c.stored);
        EXPECT_EQ(text("HealthButton/Count"), std::to_string(c.stored));
        EXPECT_EQ(text("ManaButton"), std::to_string(c.stored));
        EXPECT_EQ(text("WeaponCounter"), "12") << "the weapon counter too";

        HealthItem::instance->AddItem();
        ManaItem::Instance->AddItem();
        // Store and label are both read without another step, so `AddItem()` itself has to write
        // them.
        EXPECT_EQ(h->store().getInt("numItemHealth"), c.afterOneMore);
        EXPECT_EQ(h->store().getInt("numItemMana"), c.afterOneMore);
        EXPECT_EQ(text("HealthButton/Count"), std::to_string(c.afterOneMore));
        EXPECT_EQ(text("ManaButton"), std::to_string(c.afterOneMore));
    }
}

} // namespace
