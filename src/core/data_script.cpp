/*
 * Keeps the player's progress in the settings store, with the wallet and the item stock mirrored
 * in static members. Awake claims the single instance and repairs out-of-range values; Start then
 * fills in missing keys and loads the mirrors. That order matters to purchases, because Buy tests
 * the wallet in memory and not the stored one. Changes go to the store first and reach the file
 * with a save, which several related writes may share.
 */
#include "core/data_script.h"

#include <algorithm>
#include <set>

#include "core/game_controller.h"
#include "core/profile_keys.h"
#include "core/roster.h"
#include "core/saturating_add.h"
#include "core/ui_coin.h"
#include "platform/engine.h"
#include "platform/settings_store.h"

namespace game {

using engine::TypeBuilder;

namespace {
// Present once the first start has written the profile's first-run values; an erased store
// lacks it, so the next start grants the starting coins again.
const char* const kInitialisedKey = profile::kInitialised;

// The key must be in the profile table, as the result of the lookup is used without a test.
int firstRun(const char* key) { return profile::findProfileKey(key)->firstRun; }

// Expects a value already known to be out of range: whatever is not below the least is worded as
// above the most.
std::string limitText(const profile::ProfileKey& k, int value) {
    return value < k.min ? "below its least " + std::to_string(k.min)
                         : "above its most " + std::to_string(k.max);
}
} // namespace

void DataScript::describe(TypeBuilder<DataScript>& t) {
    t.base<engine::Component>()
        .field("maxItem", &DataScript::maxItem)
        .op("AddScore", &DataScript::AddScore)
        .op("ResetScore", &DataScript::ResetScore)
        .op("SaveScore", &DataScript::SaveScore)
        .op("SetHighScore", &DataScript::SetHighScore)
        .op("SaveHiScore", &DataScript::SaveHiScore)
        .op("AddCoin", &DataScript::AddCoin)
        .op("AddRewardCoin", &DataScript::AddRewardCoin)
        .op("AddCoinWhenKillEnemy", &DataScript::AddCoinWhenKillEnemy)
        .op("BuyCharacter", &DataScript::BuyCharacter)
        .op("SetCurrentId", &DataScript::SetCurrentId)
        .op("TurnOnRandomMode", &DataScript::TurnOnRandomMode)
        .op("TurnOffRandomMode", &DataScript::TurnOffRandomMode)
        .op("UpgradeHealth", &DataScript::UpgradeHealth)
        .op("AddItem", &DataScript::AddItem)
        .op("UseItem", &DataScript::UseItem)
        .op("BuyItem", &DataScript::BuyItem)
        .op("SaveItemHealth", &DataScript::SaveItemHealth)
        .op("SaveItemMana", &DataScript::SaveItemMana)
        .op("BuyItemHealth", &DataScript::BuyItemHealth)
        .op("BuyItemMana", &DataScript::BuyItemMana);
}

engine::SettingsStore& DataScript::store() { return *engine().services().store; }

void DataScript::Awake() {
    // A copy that loses the claim stops here, before it is kept across scenes or touches the
    // stored values.
    if (!engine::claimInstance(Instance, this)) return;
    engine().dontDestroyOnLoad(&gameObject());
    repairStoredValues();
}

// Before anything reads the profile: a value an edit or damage put out of range is replaced by the
// nearest one in range (it reaches the file with the next save), so every reader plays the same
// value and no sum starts from a negative wallet. The chosen fighter stays stored as it is and is
// clamped where it is used.
void DataScript::repairStoredValues() {
    engine::SettingsStore& s = store();
    std::vector<profile::ProfileKey> keys = profile::profileKeys();
    // Per-fighter keys depend on the size of the roster, so they are added to this local list:
    // three fighters add nine keys.
    for (int id = 0; id < Roster::of(engine()).count(); ++id) {
        keys.push_back(profile::unlockFlag(id));
        keys.push_back(profile::bestWaveRecord(id));
        keys.push_back(profile::bestScoreRecord(id));
    }
    for (const profile::ProfileKey& k : keys) {
        // A missing key stays missing, so that initialiseProfile can still tell it needs its
        // first-run value.
        if (k.keptWhenOutOfRange || !s.has(k.key)) continue;
        const int stored = s.getInt(k.key);
        const int inRange = profile::clampToRange(k, stored);
        if (inRange == stored) continue;
        report(k.key, stored, limitText(k, stored) + "; it plays as " + std::to_string(inRange));
        s.setInt(k.key, inRange);
    }
}

void DataScript::report(const std::string& key, int stored, const std::string& what) {
    if (!reported_.insert(key).second) return;
    engine().log("profile: the stored \"" + key + "\" is " + std::to_string(stored) + ", " + what);
}

// Clamps what it returns and leaves the store as it is: with a least value of 0, a stored -5 reads
// as 0. A key outside the profile table comes back as stored.
int DataScript::readKey(const char* key) {
    const int stored = store().getInt(key);
    const profile::ProfileKey* k = profile::findProfileKey(key);
    if (!k) return stored;
    const int inRange = profile::clampToRange(*k, stored);
    if (inRange != stored)
        report(key, stored, limitText(*k, stored) + "; it plays as " + std::to_string(inRange));
    return inRange;
}

void DataScript::Start() {
    // A copy that lost the claim must not go on: it would set the score panel to 0 and reload the
    // wallet shared by all instances.
    if (Instance.get() != this) return;
    initialiseProfile();
}

// Serves both a normal start and a fresh profile after an erase. Keys already present keep their
// values, so on a later start this mainly loads the members from the store.
void DataScript::initialiseProfile() {
    engine::SettingsStore& s = store();
    currentScore = 0;
    if (ScorePanel* panel = ScorePanel::instance.get()) panel->SetScore(0);
    // The first run's values, in the order they have always been written.
    auto firstRunOf = [&](const char* key) {
        if (!s.has(key)) s.setInt(key, firstRun(key));
    };
    firstRunOf(profile::kHiScore);
    highScore = readKey(profile::kHiScore);
    // The marker decides here, not the presence of the coin key. It must therefore be written
    // further down: set before this test, it would cost a new player the starting coins.
    if (!s.has(kInitialisedKey)) s.setInt(profile::kCoin, kFirstRunCoins);
    firstRunOf(profile::kItem);
    firstRunOf(profile::kNumItemHealth);
    firstRunOf(profile::kNumItemMana);
    coin = readKey(profile::kCoin);
    item = readKey(profile::kItem);
    firstRunOf(kInitialisedKey);
    firstRunOf(profile::kCurrentId);
    firstRunOf(profile::kRandomMode);
    firstRunOf(profile::kCharacterHealth);
    s.save();
}

void DataScript::AddScore() {
    currentScore = saturatingAdd(currentScore, 1);
    if (ScorePanel* panel = ScorePanel::instance.get()) panel->SetScore(currentScore);
    if (engine().tracing()) engine().traceLine("score").integer("score", currentScore);
}

void DataScript::ResetScore() {
    currentScore = 0;
    // Leaving a match starts the score afresh before the scene goes: a strike landing in between
    // scores from 0 (the trace checker follows the score through this line).
    if (engine().tracing()) engine().traceLine("scoreReset");
}

void DataScript::SaveScore() {
    store().setInt("Score", currentScore);
    store().save();
}

int DataScript::GetScore() { return readKey(profile::kScore); }

void DataScript::SetHighScore() {
    // A weaker match leaves the best alone: with a best of 120 and a score of 90, 120 is stored
    // again.
    highScore = std::max(highScore, currentScore);
    SaveHiScore(highScore);
}

void DataScript::SaveHiScore(int hi) {
    store().setInt("HiScore", hi);
    store().save();
}

// `match` is a copy whose score is overwritten with currentScore, so whatever score the caller put
// there has no effect. The high score is raised before either value is written, which keeps the
// stored pair consistent.
RecordsUpdate DataScript::SaveMatchResult(MatchResult match) {
    highScore = std::max(highScore, currentScore);
    store().setInt(profile::kScore, currentScore);
    store().setInt(profile::kHiScore, highScore);
    match.score = currentScore;
    const RecordsUpdate update = writeRecords(store(), match);
    store().save();
    if (engine().tracing())
        engine()
            .traceLine("records")
            .integer("fighter", match.fighter)
            .integer("wave", match.wave)
            .integer("score", match.score)
            .flag("newBestWave", update.newBestWave)
            .flag("newBestScore", update.newBestScore)
            .integer("kills", update.kills);
    return update;
}

void DataScript::AddKill() { matchKills = saturatingAdd(matchKills, 1); }

int DataScript::GetHiScore() { return readKey(profile::kHiScore); }
int DataScript::GetCoin() { return readKey(profile::kCoin); }

namespace {
void traceWallet(engine::Engine& e) {
    if (!e.tracing()) return;
    // Outside a match there may be no GameController, and the run's coins are then traced as 0.
    int run = GameController::Instance ? GameController::Instance->currentCoin : 0;
    e.traceLine("coins").integer("run", run).integer("wallet", DataScript::coin);
}
} // namespace

void DataScript::AddCoin(int num) {
    // Starts from the stored wallet and refreshes the copy in memory, whereas AddRewardCoin starts
    // from the copy and overwrites the store. Both give the same total as long as the two are
    // equal, so code that changes one must change the other.
    int total = saturatingAdd(store().getInt("Coin"), num);
    store().setInt("Coin", total);
    coin = total;
    store().save();
    traceWallet(engine());
}

void DataScript::AddRewardCoin(int num) {
    coin = saturatingAdd(coin, num);
    store().setInt("Coin", coin);
    store().save();
    traceWallet(engine());
}

void DataScript::AddCoinWhenKillEnemy(int num) {
    AddRewardCoin(num);
    // The display is refreshed after the wallet has changed, and a scene without one still gets
    // the coins.
    if (UI_Coin* ui = UI_Coin::instance.get()) ui->UpdateCoin();
}

void DataScript::BuyCharacter(int price) { AddRewardCoin(-price); }

bool DataScript::BuyUnlock(const std::string& flagKey, int price) { return Buy(flagKey, 1, price); }

bool DataScript::Buy(const std::string& key, int value, int price) {
    // A negative price is refused because subtracting it would add coins. A wallet of 500 can pay
    // exactly 500 and ends at 0; a price of 501 changes nothing.
    if (price < 0 || coin < price) return false;
    coin -= price;
    store().setInt(key, value);
    store().setInt(profile::kCoin, coin);
    store().save();
    traceWallet(engine());
    return true;
}

// What the game holds in memory goes with the stored profile: a later sale must not write the old
// wallet back over the fresh one.
void DataScript::EraseProfile() {
    // The store must be emptied first: with the marker gone, initialiseProfile grants the starting
    // coins again and saves the result. Clearing the reported keys lets a fault in the new profile
    // be logged afresh.
    store().deleteAll();
    reported_.clear();
    initialiseProfile();
}

// Gives the stored id without clamping; code that indexes the roster should use fighterIndex.
int DataScript::GetCurrentId() { return store().getInt(profile::kCurrentId); }

void DataScript::SetCurrentId(int id) {
    store().setInt("currentId", id);
    store().save();
}

bool DataScript::IsEnableRandomMode() { return readKey(profile::kRandomMode) != 0; }

void DataScript::TurnOnRandomMode() {
    store().setInt("randomMode", 1);
    store().save();
}

void DataScript::TurnOffRandomMode() {
    store().setInt("randomMode", 0);
    store().save();
}

int DataScript::GetCurrentHealth() { return readKey(profile::kCharacterHealth); }

void DataScript::UpgradeHealth() {
    store().setInt(profile::kCharacterHealth, GetCurrentHealth() + 1);
    store().save();
}

void DataScript::AddItem(int num) {
    // The copy in memory and the store change together here, and both UseItem and BuyItem pass
    // through this method.
    item += num;
    store().setInt("Item", item); // reaches storage with the next save
}

void DataScript::UseItem() { AddItem(-1); }
void DataScript::BuyItem() { AddItem(10); }
int DataScript::GetNumItemHealth() { return readKey(profile::kNumItemHealth); }
int DataScript::GetNumItemMana() { return readKey(profile::kNumItemMana); }

void DataScript::SaveItemHealth(int num) {
    store().setInt("numItemHealth", num);
    store().save();
}

void DataScript::SaveItemMana(int num) {
    store().setInt("numItemMana", num);
    store().save();
}

// The limit is tested here and not in BuyItemHealth, so ask before buying: with maxItem at 5, a
// stock of 4 may grow and a stock of 5 may not. The same holds for mana.
bool DataScript::CanBuyHealth() { return GetNumItemHealth() < maxItem; }
bool DataScript::CanBuyMana() { return GetNumItemMana() < maxItem; }
// Raises the stock by one and takes no coins; payment is a separate matter for the caller.
void DataScript::BuyItemHealth() { SaveItemHealth(GetNumItemHealth() + 1); }
void DataScript::BuyItemMana() { SaveItemMana(GetNumItemMana() + 1); }

// An outside value gives the fallback, not the nearest bound: with a range of 0 to 4 and a
// fallback of 0, a 7 becomes 0 and not 4.
int DataScript::clampIndex(engine::Engine& e, const std::string& key, int value, int lo, int hi,
                           int fallback) {
    if (value >= lo && value <= hi) return value;
    // Once per key and run: the profile's DataScript remembers what it has said.
    DataScript* d = Instance.get();
    // With no instance there is nowhere to remember the key, so the message is logged on each
    // call.
    if (!d || d->reported_.insert(key).second)
        e.log("profile: the stored \"" + key + "\" is " + std::to_string(value) + ", outside " +
              std::to_string(lo) + " to " + std::to_string(hi) + "; " + std::to_string(fallback) +
              " is used instead (the stored value is kept)");
    return fallback;
}

int DataScript::fighterIndex() {
    const profile::ProfileKey& k = *profile::findProfileKey(profile::kCurrentId);
    // The upper bound comes from the roster and not from the profile table, so it follows the
    // number of fighters: five of them allow ids up to 4.
    return clampIndex(engine(), k.key, GetCurrentId(), k.min, Roster::of(engine()).count() - 1, k.firstRun);
}

} // namespace game
