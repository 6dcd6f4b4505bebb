#include "core/data_script.h"

#include <algorithm>
#include <set>

#include "core/game_controller.h"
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
const char* const kInitialisedKey = "profileInitialised";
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
    if (engine::claimInstance(Instance, this)) engine().dontDestroyOnLoad(&gameObject());
}

void DataScript::Start() {
    if (Instance.get() != this) return;
    engine::SettingsStore& s = store();
    currentScore = 0;
    if (ScorePanel* panel = ScorePanel::instance.get()) panel->SetScore(0);
    if (!s.has("HiScore")) s.setInt("HiScore", 0);
    highScore = s.getInt("HiScore");
    if (!s.has(kInitialisedKey)) s.setInt("Coin", kFirstRunCoins);
    if (!s.has("Item")) s.setInt("Item", 5);
    if (!s.has("numItemHealth")) s.setInt("numItemHealth", 1);
    if (!s.has("numItemMana")) s.setInt("numItemMana", 1);
    coin = s.getInt("Coin");
    item = s.getInt("Item");
    if (!s.has(kInitialisedKey)) s.setInt(kInitialisedKey, 1);
    if (!s.has("currentId")) s.setInt("currentId", 0);
    if (!s.has("randomMode")) s.setInt("randomMode", 0);
    if (!s.has("characterHealth")) s.setInt("characterHealth", 4);
    s.save();
}

void DataScript::AddScore() {
    currentScore = saturatingAdd(currentScore, 1);
    if (ScorePanel* panel = ScorePanel::instance.get()) panel->SetScore(currentScore);
    if (engine().tracing()) engine().trace("score", {{"score", currentScore}});
}

void DataScript::ResetScore() { currentScore = 0; }

void DataScript::SaveScore() {
    store().setInt("Score", currentScore);
    store().save();
}

int DataScript::GetScore() { return store().getInt("Score"); }

void DataScript::SetHighScore() {
    highScore = std::max(highScore, currentScore);
    SaveHiScore(highScore);
}

void DataScript::SaveHiScore(int hi) {
    store().setInt("HiScore", hi);
    store().save();
}

int DataScript::GetHiScore() { return store().getInt("HiScore"); }
int DataScript::GetCoin() { return store().getInt("Coin"); }

namespace {
void traceWallet(engine::Engine& e) {
    if (!e.tracing()) return;
    int run = GameController::Instance ? GameController::Instance->currentCoin : 0;
    e.trace("coins", {{"run", run}, {"wallet", DataScript::coin}});
}
} // namespace

void DataScript::AddCoin(int num) {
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
    if (UI_Coin* ui = UI_Coin::instance.get()) ui->UpdateCoin();
}

void DataScript::BuyCharacter(int price) { AddRewardCoin(-price); }

int DataScript::GetCurrentId() { return store().getInt("currentId"); }

void DataScript::SetCurrentId(int id) {
    store().setInt("currentId", id);
    store().save();
}

bool DataScript::IsEnableRandomMode() { return store().getInt("randomMode") != 0; }

void DataScript::TurnOnRandomMode() {
    store().setInt("randomMode", 1);
    store().save();
}

void DataScript::TurnOffRandomMode() {
    store().setInt("randomMode", 0);
    store().save();
}

int DataScript::GetCurrentHealth() { return store().getInt("characterHealth"); }

void DataScript::UpgradeHealth() {
    store().setInt("characterHealth", store().getInt("characterHealth") + 1);
    store().save();
}

void DataScript::AddItem(int num) {
    item += num;
    store().setInt("Item", item); // reaches storage with the next save
}

void DataScript::UseItem() { AddItem(-1); }
void DataScript::BuyItem() { AddItem(10); }
int DataScript::GetNumItemHealth() { return store().getInt("numItemHealth"); }
int DataScript::GetNumItemMana() { return store().getInt("numItemMana"); }

void DataScript::SaveItemHealth(int num) {
    store().setInt("numItemHealth", num);
    store().save();
}

void DataScript::SaveItemMana(int num) {
    store().setInt("numItemMana", num);
    store().save();
}

bool DataScript::CanBuyHealth() { return GetNumItemHealth() < maxItem; }
bool DataScript::CanBuyMana() { return GetNumItemMana() < maxItem; }
void DataScript::BuyItemHealth() { SaveItemHealth(GetNumItemHealth() + 1); }
void DataScript::BuyItemMana() { SaveItemMana(GetNumItemMana() + 1); }

int DataScript::clampIndex(engine::Engine& e, const std::string& key, int value, int lo, int hi, int fallback) {
    if (value >= lo && value <= hi) return value;
    // Once per key and run: the profile's DataScript remembers what it has said.
    DataScript* d = Instance.get();
    if (!d || d->reported_.insert(key).second)
        e.log("the stored \"" + key + "\" is " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " +
              std::to_string(hi) + "; " + std::to_string(fallback) + " is used instead (the stored value is kept)");
    return fallback;
}

int DataScript::fighterIndex() {
    return clampIndex(engine(), "currentId", GetCurrentId(), 0, Roster::of(engine()).count() - 1, 0);
}

} // namespace game
