/*
 * Hands out coins for rewarded videos, a social page visit and a store rating. One-time rewards go
 * through payOnce, which guards each with a stored flag; videos go through AdsManager, which is
 * told the reward mode before the video is shown. BonusCoinScript also keeps a counter under kRate
 * that decides, at each Start, whether to show nothing, a plain rate button or the full prompt.
 * That counter is separate from kRateReward, the flag that says the rating coins were paid, so
 * answering the prompt and being paid are two steps.
 */
#include "menus/free_coin_panel.h"

#include <string>

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "menus/menu_sounds.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "services/ads_manager.h"
#include "services/game_service.h"
#include "services/links.h"

namespace game {

namespace {
void open(engine::Engine& e, const std::string& url) {
    if (engine::UrlOpener* urls = e.services().urls) urls->open(url);
}
void show(engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
// The prompt's states of "rate": answered by rating (77) or by declining (78).
constexpr int kRated = 77, kDeclined = 78;
} // namespace

// The flag is tested and set before the coins are added, so a second call finds 1 and returns
// false. A missing store or DataScript also returns false, with the flag untouched, and the reward
// can still be claimed later.
bool payOnce(engine::Engine& e, const char* flagKey, int coins, const char* what) {
    engine::SettingsStore* store = e.services().store;
    DataScript* data = DataScript::Instance.get();
    if (!store || !data || store->getInt(flagKey) != 0) return false;
    store->setInt(flagKey, 1);
    data->AddCoin(coins); // its save keeps the flag with the coins
    menu::note(e, "reward", {{"what", what}, {"coins", coins}});
    return true;
}

void FreeCoinPanel::describe(engine::TypeBuilder<FreeCoinPanel>& t) {
    t.base<engine::Component>()
        .field("watchBtn", &FreeCoinPanel::watchBtn)
        .field("rateCoinTxt", &FreeCoinPanel::rateCoinTxt)
        .field("likeCoinTxt", &FreeCoinPanel::likeCoinTxt)
        .field("likeReward", &FreeCoinPanel::likeReward)
        .field("rateReward", &FreeCoinPanel::rateReward)
        .op("RewardBtnClick", &FreeCoinPanel::RewardBtnClick)
        .op("LikeBtnClick", &FreeCoinPanel::LikeBtnClick)
        .op("RateBtnClick", &FreeCoinPanel::RateBtnClick)
        .op("Close", &FreeCoinPanel::Close);
}

void FreeCoinPanel::Start() {
    if (engine::SettingsStore* store = engine().services().store) {
        for (const char* key : {profile::kRate, profile::kLike, profile::kRateReward})
            if (!store->has(key)) store->setInt(key, 0);
    }
    // Draws the labels again now that the keys are sure to exist.
    OnEnable();
}

void FreeCoinPanel::OnEnable() { showLabels(); }

void FreeCoinPanel::showLabels() {
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    const auto label = [](engine::Ref<engine::Text>& t, bool paid, int coins) {
        if (engine::Text* text = t.get()) text->text = paid ? "Received" : "+" + std::to_string(coins);
    };
    // Reads kRateReward and not kRate: the latter is the prompt's counter and becomes non-zero
    // long before any coins are paid.
    label(rateCoinTxt, store->getInt(profile::kRateReward) != 0, rateReward);
    label(likeCoinTxt, store->getInt(profile::kLike) != 0, likeReward);
}

// The watch button follows the video's loading and the wait between offers while the panel is open.
void FreeCoinPanel::Update() {
    AdsManager* ads = AdsManager::Instance.get();
    if (engine::Button* b = watchBtn.get())
        b->interactable = ads && ads->CheckTimeToShowRewardButton() && ads->HasLoadVideo();
}

void FreeCoinPanel::RewardBtnClick() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads || !ads->HasLoadVideo()) return;
    // The mode has to be set before the video is shown, as it tells AdsManager what the video is
    // for.
    ads->currentRewardVideoMode = AdsManager::MODE_ADDCOIN;
    ads->ShowRewardVideoResetTime();
    // Blocks a second press right away; the next Update sets the button from the ads state again.
    if (engine::Button* b = watchBtn.get()) b->interactable = false;
}

void FreeCoinPanel::LikeBtnClick() {
    open(engine(), links::kSocialPage);
    // A later press still opens the page, but payOnce then pays nothing and the label stays at
    // "Received".
    payOnce(engine(), profile::kLike, likeReward, "like");
    showLabels();
}

void FreeCoinPanel::RateBtnClick() {
    open(engine(), links::storePage());
    payOnce(engine(), profile::kRateReward, rateReward, "rate");
    showLabels();
}

void FreeCoinPanel::Close() {
    menu::click();
    gameObject().setActive(false);
}

// ---- the bonus offer and the rating prompt ----

void BonusCoinScript::describe(engine::TypeBuilder<BonusCoinScript>& t) {
    t.base<engine::Component>()
        .field("demandPanel", &BonusCoinScript::demandPanel)
        .field("thanksPanel", &BonusCoinScript::thanksPanel)
        .field("rate_reward_coin", &BonusCoinScript::rate_reward_coin)
        .field("rewardVideoBtn", &BonusCoinScript::rewardVideoBtn)
        .field("rewardVideoPanel", &BonusCoinScript::rewardVideoPanel)
        .field("rewardText", &BonusCoinScript::rewardText)
        .field("maxNumToRate", &BonusCoinScript::maxNumToRate)
        .field("normalRateButton", &BonusCoinScript::normalRateButton)
        .op("RewardVideoBtnClick", &BonusCoinScript::RewardVideoBtnClick)
        .op("ClickYes", &BonusCoinScript::ClickYes)
        .op("ClickNo", &BonusCoinScript::ClickNo)
        .op("RateButtonClick", &BonusCoinScript::RateButtonClick)
        .op("NoRate", &BonusCoinScript::NoRate)
        .op("OKButonClick", &BonusCoinScript::OKButonClick)
        .op("GetBonusCoinButtonClick", &BonusCoinScript::GetBonusCoinButtonClick);
}

// With maxNumToRate 3 and a fresh profile, the stored value goes 0, 1, 2, 3, 4 over the first four
// starts. The first shows no rate button and the next three show the plain one. The fifth finds 4
// and tries the prompt, and so does each later start until an answer stores 77 or 78. maxNumToRate
// must stay below 76, or counting would run into those two values.
void BonusCoinScript::Start() {
    engine::SettingsStore* store = engine().services().store;
    if (!store) return;
    if (!store->has(profile::kRate)) {
        store->setInt(profile::kRate, 0);
        store->save();
    }
    const int r = store->getInt(profile::kRate);
    if (r <= maxNumToRate) {
        store->setInt(profile::kRate, r + 1);
        store->save();
        // The value just stored is the number of this start, so the button first appears on the
        // second one.
        if (r + 1 >= 2) show(normalRateButton, true);
    } else if (r == maxNumToRate + 1) {
        // The prompt needs the internet: the plain button shows until the probe says it answers.
        show(normalRateButton, true);
        if (GameService* service = GameService::Instance.get()) {
            waitingForProbe_ = true;
            service->CheckConnection();
        }
    } else if (r != kRated) {
        // Reached after declining: the plain button stays available, while a player who has rated
        // sees neither button nor prompt.
        show(normalRateButton, true);
    }
    // Run once by hand so that a video already loaded is offered without waiting for the next
    // update.
    Update();
}

void BonusCoinScript::Update() {
    if (waitingForProbe_) {
        GameService* service = GameService::Instance.get();
        // Three outcomes: no value means keep waiting, false ends the wait with the plain button
        // left in place, and true swaps that button for the prompt. A missing service counts as
        // offline, so the wait cannot go on forever.
        std::optional<bool> online = service ? service->connection() : std::optional<bool>(false);
        // While a probe is still running, the connection value may be left from before it, so it
        // is set aside until the probe ends.
        if (service && service->probing()) online.reset();
        if (online) {
            waitingForProbe_ = false;
            if (*online) {
                show(normalRateButton, false);
                show(demandPanel, true);
            }
        }
    }
    AdsManager* ads = AdsManager::Instance.get();
    // videoOffered_ is never reset, so the button is brought up once per component; after the
    // player opens the offer it does not return, whatever the answer.
    if (!videoOffered_ && ads && ads->HasLoadVideo()) {
        videoOffered_ = true;
        show(rewardVideoBtn, true);
    }
}

void BonusCoinScript::RewardVideoBtnClick() {
    show(rewardVideoPanel, true);
    show(rewardVideoBtn, false);
    engine::Random* random = engine().services().random;
    const int amount = random ? random->range(50, 100) : 50; // 50 to 99
    if (engine::Text* t = rewardText.get())
        t->text = "Watch a short video to get " + std::to_string(amount) + " coin?";
    // The amount shown in the text is handed over here, before ClickYes can start the video, so
    // that the offer and the reward agree.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->rewardValue = amount;
}

void BonusCoinScript::ClickYes() {
    show(rewardVideoPanel, false);
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->currentRewardVideoMode = AdsManager::MODE_ADDCOIN;
        ads->ShowRewardVideo();
    }
}

void BonusCoinScript::ClickNo() { show(rewardVideoPanel, false); }

// The answer is saved before the store page opens, so it is kept even if the player does not come
// back. No coins are paid yet: that is left to OKButonClick on the thanks panel.
void BonusCoinScript::RateButtonClick() {
    menu::click();
    if (engine::SettingsStore* store = engine().services().store) {
        store->setInt(profile::kRate, kRated);
        store->save();
    }
    show(demandPanel, false);
    open(engine(), links::storePage());
    show(thanksPanel, true);
}

void BonusCoinScript::NoRate() {
    show(demandPanel, false);
    if (engine::SettingsStore* store = engine().services().store) {
        store->setInt(profile::kRate, kDeclined);
        store->save();
    }
}

// Pays the rating reward once for the life of the profile, whichever screen paid it.
void BonusCoinScript::OKButonClick() {
    // The flag is shared with FreeCoinPanel::RateBtnClick, so whichever runs first pays its own
    // amount, by default 500 here or 300 there, and the other pays nothing. The sound tells the
    // two results apart.
    if (payOnce(engine(), profile::kRateReward, rate_reward_coin, "ratePrompt"))
        menu::unlockSound();
    else
        menu::click();
    show(demandPanel, false);
    show(thanksPanel, false);
}

// Closes the prompt without storing an answer: kRate keeps its value, so the next Start tries the
// prompt again.
void BonusCoinScript::GetBonusCoinButtonClick() {
    menu::click();
    show(demandPanel, false);
}

} // namespace game
