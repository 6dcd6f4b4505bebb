// The player's profile as the game uses it: the wallet, the running match's score and the high
// score, the item stocks, the chosen fighter, the health level and the random-wave switch, all
// kept in the settings store (every key, its first-run value and its range: core/profile_keys.h). One
// DataScript lives for the whole run; a later copy brought by a reloaded menu destroys its own object.
#pragma once

#include <set>
#include <string>

#include "core/records.h"
#include "platform/component.h"

namespace engine {
class SettingsStore;
}

namespace game {

class DataScript : public engine::Component {
    GAME_COMPONENT(DataScript)
public:
    static inline engine::Ref<DataScript> Instance;

    int currentScore = 0;
    int matchKills = 0; // enemies defeated in the running match (the records' kills)
    int highScore = 0;
    int maxItem = 5;
    static inline int coin = 0; // the wallet in memory; always equal to the stored "Coin"
    static inline int item = 0; // throwing weapons in memory; always equal to the stored "Item"

    static constexpr int kFirstRunCoins = 3000;

    void Awake() override;
    void Start() override;

    void AddScore();
    void ResetScore();
    void SaveScore();
    int GetScore();
    void SetHighScore();
    void SaveHiScore(int hi);
    // Game over: "Score", the high score raised to it and the fighter's records (core/records.h)
    // go to storage in one save, so a crash between them cannot keep a last score above the best
    // one (the new best lost). `match` brings the fighter, the wave and the kills; the score is
    // currentScore.
    RecordsUpdate SaveMatchResult(MatchResult match);
    void AddKill();
    int GetHiScore();
    int GetCoin();
    void AddCoin(int num);
    void AddRewardCoin(int num);
    void AddCoinWhenKillEnemy(int num);
    void BuyCharacter(int price);
    // Unlocks (stores 1 under `flagKey`) and pays `price` from the wallet in one save; false, with
    // nothing changed, when the wallet holds less than the price.
    bool BuyUnlock(const std::string& flagKey, int price);
    // Stores `value` under `key` (the goods) and pays `price` in one save; false, with nothing
    // changed, when the wallet holds less. A crash can leave neither goods given away nor coins
    // taken for nothing.
    bool Buy(const std::string& key, int value, int price);
    // Erases the whole profile and starts a fresh one at once, in memory too (wallet, stocks, high
    // score): the menu's reset.
    void EraseProfile();
    int GetCurrentId();
    void SetCurrentId(int id);
    bool IsEnableRandomMode();
    void TurnOnRandomMode();
    void TurnOffRandomMode();
    int GetCurrentHealth();
    void UpgradeHealth();
    void AddItem(int num);
    void UseItem();
    void BuyItem();
    int GetNumItemHealth();
    int GetNumItemMana();
    void SaveItemHealth(int num);
    void SaveItemMana(int num);
    bool CanBuyHealth();
    bool CanBuyMana();
    void BuyItemHealth();
    void BuyItemMana();

    // For readers that index with stored values: the stored value stays as it is, the index is
    // clamped (fighter 0 for an id out of range), and the first fault of each key is logged.
    int fighterIndex();
    static int clampIndex(engine::Engine& engine, const std::string& key, int value, int lo, int hi,
                          int fallback);

private:
    void initialiseProfile();
    engine::SettingsStore& store();
    // A stored value held to its range in the profile table; the first fault of each key is logged.
    int readKey(const char* key);
    void repairStoredValues();
    void report(const std::string& key, int stored, const std::string& what);
    std::set<std::string> reported_;
};

} // namespace game
