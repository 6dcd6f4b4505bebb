/*
 * Runs the banner, the full-screen advertisement and the rewarded video, and carries on with the
 * game's own business around them. Requests go out to the AdsSdk, and its answers come back
 * through onNotice, which passes them to the handlers. A full-screen advertisement delays a
 * pending replay or quit until it closes, or lets it go ahead at once when none is shown. A
 * rewarded video pays when the Rewarded event arrives, and its closing only clears up and loads
 * the next. While either of the two is showing, updateOverlay keeps a tap-catching object over the
 * scene.
 */
#include "services/ads_manager.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "core/saturating_add.h"
#include "core/ui_coin.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "services/house_ad_overlay.h"

namespace game {

using engine::AdEvent;
using engine::AdNotice;
using engine::AdUnit;

void AdsManager::describe(engine::TypeBuilder<AdsManager>& t) {
    // currentTypeActionWhenCloseFullAds and currentRewardVideoMode are not listed, so scene data
    // cannot set them as fields; code has to choose them before it asks for an advertisement.
    t.base<engine::Component>()
        .field("rewardValue", &AdsManager::rewardValue)
        .field("bannerId", &AdsManager::bannerId)
        .field("fullAdsId", &AdsManager::fullAdsId)
        .field("rewardAdsId", &AdsManager::rewardAdsId)
        .op("ShowBanner", &AdsManager::ShowBanner)
        .op("HideBanner", &AdsManager::HideBanner)
        .op("DestroyBanner", &AdsManager::DestroyBanner)
        .op("RequestBanner", &AdsManager::RequestBanner)
        .op("RequestInterstitial", &AdsManager::RequestInterstitial)
        .op("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo)
        .op("CheckTimeToShowFullBanner", &AdsManager::CheckTimeToShowFullBanner)
        .op("ShowFullBanner", &AdsManager::ShowFullBanner)
        .op("ProcessWhenCloseFullAds", &AdsManager::ProcessWhenCloseFullAds)
        .op("HasLoadVideo", &AdsManager::HasLoadVideo)
        .op("CheckTimeToShowRewardButton", &AdsManager::CheckTimeToShowRewardButton)
        .op("ShowRewardVideo", &AdsManager::ShowRewardVideo)
        .op("ShowRewardVideoResetTime", &AdsManager::ShowRewardVideoResetTime);
}

engine::AdsSdk* AdsManager::sdk() { return engine().services().ads; }

int64_t AdsManager::nowMillis() {
    engine::Clock* clock = engine().services().clock;
    // Without a clock every reading is 0, so the time between any two readings is 0 as well.
    return clock ? clock->utcNowMillis() : 0;
}

void AdsManager::note(const char* what, const char* key, const nlohmann::json& value) {
    if (!engine().tracing()) return;
    nlohmann::json fields = {{"what", what}};
    if (key) fields[key] = value;
    engine().trace("ads", std::move(fields));
}

// ---- lifecycle ----

void AdsManager::Awake() {
    // The wait for the first full-screen advertisement counts from here, so a player is not met by
    // one right after the start.
    lastTime = nowMillis();
    // A reloaded menu brings a copy: it must leave the first one's advertisements alone.
    if (!engine::claimInstance(Instance, this)) return;
    engine().dontDestroyOnLoad(&gameObject());
    if (engine::AdsSdk* ads = sdk()) {
        // The listener holds a Ref rather than this, so a notice that arrives after the manager is
        // gone finds null and is dropped. It is set before the three requests below so that even
        // an immediate answer is heard.
        ads->listener = [self = engine::Ref<AdsManager>(this)](const AdNotice& n) {
            if (AdsManager* m = self.get()) m->onNotice(n);
        };
        ownsListener_ = true;
    } else {
        engine().log("AdsManager on \"" + gameObject().path() +
                     "\": no advertising network in this build; every advertisement is skipped");
    }
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdsManager::OnDestroy() {
    // These flags are set by the requests. A surplus copy that left Awake early has made none, so
    // its end does not destroy the first manager's advertisements.
    if (bannerView || interstitial) {
        DestroyBanner();
        if (engine::AdsSdk* ads = sdk()) ads->destroy(AdUnit::Interstitial);
        interstitial = false;
        note("fullscreen destroyed");
    }
    // The network may outlive this engine (a test's, or the next run's): leave it no dangling call.
    if (ownsListener_)
        if (engine::AdsSdk* ads = sdk()) ads->listener = nullptr;
    ownsListener_ = false;
}

// ---- banner ----

void AdsManager::ShowBanner() {
    // A banner that is not there yet is only asked for; its Loaded notice calls this method again,
    // and it appears then.
    if (!hasLoadBanner) {
        RequestBanner();
        return;
    }
    // The banner would cover the fight: never during play.
    if (GameController* gc = GameController::Instance.get()) {
        GameStateManager* gsm = gc->GSM ? gc->GSM : GameStateManager::Instance();
        // Only play blocks the banner. In a scene without a GameController, such as a menu, it is
        // shown straight away.
        if (gsm->gameState == GameState::Playing) return;
    }
    if (engine::AdsSdk* ads = sdk()) ads->show(AdUnit::Banner);
    if (!bannerShown_) note("banner shown");
    bannerShown_ = true;
}

void AdsManager::HideBanner() {
    if (engine::AdsSdk* ads = sdk()) ads->hide(AdUnit::Banner);
    if (bannerShown_) note("banner hidden");
    bannerShown_ = false;
}

void AdsManager::DestroyBanner() {
    if (engine::AdsSdk* ads = sdk()) ads->destroy(AdUnit::Banner);
    bannerView = false;
    bannerShown_ = false;
    note("banner destroyed");
}

void AdsManager::RequestBanner() {
    // A request in progress or a banner already loaded makes this a no-op, so ShowBanner can call
    // it as often as it likes without starting a second load.
    if (isRequestingBanner || hasLoadBanner) return;
    isRequestingBanner = true;
    bannerView = true;
    if (engine::AdsSdk* ads = sdk()) ads->load(AdUnit::Banner, bannerId);
    note("banner requested");
}

void AdsManager::HandleOnBannerLoaded() {
    // Must be set before ShowBanner is called, which would otherwise take the banner for missing
    // and try to request it again.
    hasLoadBanner = true;
    note("banner loaded");
    ShowBanner(); // which keeps it hidden when it arrives during play
}

void AdsManager::HandleOnBannerLoadFailed() {
    // The next ShowBanner asks again.
    isRequestingBanner = false;
}

// ---- full-screen advertisement ----

void AdsManager::RequestInterstitial() {
    interstitial = true;
    if (engine::AdsSdk* ads = sdk()) ads->load(AdUnit::Interstitial, fullAdsId);
    note("fullscreen requested");
}

// Makes sure the pending action runs whether or not an advertisement appears: at once if none is
// loaded or the last was too recent, otherwise when the one shown here closes. The caller must
// have set currentTypeActionWhenCloseFullAds first.
void AdsManager::CheckTimeToShowFullBanner() {
    engine::AdsSdk* ads = sdk();
    if (!ads || !ads->isLoaded(AdUnit::Interstitial)) {
        // The player is never held up for an advertisement that is not there.
        note("fullscreen skipped", "reason", "not loaded");
        RequestInterstitial();
        ProcessWhenCloseFullAds();
        return;
    }
    int64_t now = nowMillis();
    // The wait has to be exceeded, not just reached. lastTime moves only when an advertisement is
    // shown, so a skipped one does not start the wait again.
    if (now - lastTime > kWaitMillis) {
        lastTime = now;
        ShowFullBanner(); // the pending action waits for its close
        return;
    }
    note("fullscreen skipped", "reason", "too soon");
    ProcessWhenCloseFullAds();
}

// Called on its own with nothing loaded, this only asks for an advertisement and leaves the
// pending action alone; CheckTimeToShowFullBanner is the way in that also runs it.
void AdsManager::ShowFullBanner() {
    engine::AdsSdk* ads = sdk();
    if (!ads || !ads->isLoaded(AdUnit::Interstitial)) {
        RequestInterstitial();
        return;
    }
    ads->show(AdUnit::Interstitial);
    fullscreenShowing_ = true;
    note("fullscreen shown");
    updateOverlay();
}

void AdsManager::ProcessWhenCloseFullAds() {
    // The action is not cleared after it has run, so it stays in force until someone sets another.
    // Any value other than REPLAY and QUIT leaves the scene as it is.
    switch (currentTypeActionWhenCloseFullAds) {
    case REPLAY: engine().reloadScene(); break;
    case QUIT: engine().loadScene(0); break;
    default: break;
    }
}

void AdsManager::HandleOnFullAdsClose() {
    // The flag is cleared and the overlay taken down before the action runs. The overlay is kept
    // across scene loads, so a reload alone would leave it lying over the new scene, catching
    // every tap.
    fullscreenShowing_ = false;
    note("fullscreen closed");
    updateOverlay();
    ProcessWhenCloseFullAds();
    RequestInterstitial(); // ready for the next time
}

// ---- rewarded video ----

void AdsManager::RequestRewardBasedVideo() {
    rewardBasedVideo = sdk();
    // The network has one video object: its events are heard once, however often it is loaded.
    if (!rewardVideoHandlerset) rewardVideoHandlerset = true;
    if (rewardBasedVideo) rewardBasedVideo->load(AdUnit::RewardedVideo, rewardAdsId);
    note("video requested");
}

bool AdsManager::HasLoadVideo() {
    engine::AdsSdk* ads = sdk();
    return ads && ads->isLoaded(AdUnit::RewardedVideo);
}

bool AdsManager::CheckTimeToShowRewardButton() {
    // A wait that is over is not enough: the button is offered only while a video is ready to
    // play.
    if (!HasLoadVideo()) return false;
    if (!lastVideoTime) return true; // never offered yet: no wait
    return nowMillis() - *lastVideoTime > kWaitMillis;
}

void AdsManager::ShowRewardVideo() {
    if (!HasLoadVideo()) return;
    // The match and its coins are noted now because the match may end, or bank its coins, while
    // the video plays. payDoubleCoin needs both to pay the right sum afterwards.
    if (currentRewardVideoMode == MODE_DOUBLE_COIN) {
        doubleCoinMatch_ = GameController::Instance;
        doubleCoinStake_ = GameController::Instance ? GameController::Instance->currentCoin : 0;
    }
    // sdk() needs no null check here, since HasLoadVideo has just returned true, which it does
    // only with a network present.
    sdk()->show(AdUnit::RewardedVideo);
    videoShowing_ = true;
    note("video shown");
    updateOverlay();
}

void AdsManager::ShowRewardVideoResetTime() {
    ShowRewardVideo();
    // The wait is measured from the moment the video is offered, not from its end. ShowRewardVideo
    // called directly leaves it untouched.
    lastVideoTime = nowMillis();
}

void AdsManager::HandleRewardBasedVideoStarted() {}

void AdsManager::HandleRewardBasedVideoRewarded() {
    note("video rewarded", "mode", currentRewardVideoMode);
    // The mode is read when the reward arrives, not when the video starts, so it must not be
    // changed while a video is playing.
    switch (currentRewardVideoMode) {
    case MODE_ADDCOIN:
        if (DataScript* d = DataScript::Instance.get())
            d->AddCoin(rewardValue);
        else
            engine().log("AdsManager: a video reward of " + std::to_string(rewardValue) +
                         " coins was lost: no DataScript to pay it into");
        break;
    case MODE_DOUBLE_COIN: payDoubleCoin(); break;
    default: break; // MODE_TRY_CHAR grants nothing yet
    }
}

// Doubles the match's coins in whichever place they now are. With 120 coins when the video
// started, a match still open goes from 120 to 240. If the match is gone or has banked its coins,
// the noted 120 is paid into DataScript instead, since changing currentCoin would no longer reach
// the player.
void AdsManager::payDoubleCoin() {
    GameController* gc = doubleCoinMatch_.get();
    if (!gc || gc->coinsBanked()) {
        if (DataScript* d = DataScript::Instance.get()) d->AddCoin(doubleCoinStake_);
        return;
    }
    // The doubling uses the match's present coins, not the noted stake, and saturatingAdd replaces
    // a plain + because doubling a very large count could overflow. The shown count is refreshed
    // afterwards, as it does not follow the field by itself.
    gc->currentCoin = saturatingAdd(gc->currentCoin, gc->currentCoin);
    if (UI_Coin* ui = UI_Coin::instance.get()) ui->UpdateCoin();
    if (engine().tracing()) engine().trace("coins", {{"run", gc->currentCoin}, {"wallet", DataScript::coin}});
}

// Nothing is paid here, so a video closed without a Rewarded event earns nothing. The next one is
// requested straight away to be ready for the next offer.
void AdsManager::HandleRewardBasedVideoClosed() {
    videoShowing_ = false;
    note("video closed");
    updateOverlay();
    RequestRewardBasedVideo();
}

// ---- the network's events, on the main thread ----

void AdsManager::onNotice(const AdNotice& n) {
    // Events that a unit has no line for are ignored, such as Opened for a banner.
    switch (n.unit) {
    case AdUnit::Banner:
        if (n.event == AdEvent::Loaded) HandleOnBannerLoaded();
        if (n.event == AdEvent::FailedToLoad) {
            note("banner failed", "reason", n.detail);
            HandleOnBannerLoadFailed();
        }
        break;
    case AdUnit::Interstitial:
        if (n.event == AdEvent::Loaded) note("fullscreen loaded");
        if (n.event == AdEvent::FailedToLoad) note("fullscreen failed", "reason", n.detail);
        if (n.event == AdEvent::Closed) HandleOnFullAdsClose();
        break;
    case AdUnit::RewardedVideo:
        // Video notices count only once RequestRewardBasedVideo has run; it sets the flag before
        // it calls load.
        if (!rewardVideoHandlerset) break;
        switch (n.event) {
        case AdEvent::Loaded: note("video loaded"); break;
        case AdEvent::FailedToLoad: note("video failed", "reason", n.detail); break;
        case AdEvent::Started: HandleRewardBasedVideoStarted(); break;
        case AdEvent::Rewarded: HandleRewardBasedVideoRewarded(); break;
        case AdEvent::Closed: HandleRewardBasedVideoClosed(); break;
        case AdEvent::Opened: break;
        }
        break;
    }
}

// ---- the overlay's close button ----

void AdsManager::updateOverlay() {
    // Brings the overlay into line with the two showing flags, so each caller changes its flag
    // first and then calls this. Repeated calls are harmless: an overlay that already exists is
    // kept, and with nothing showing there may be none to remove.
    bool wanted = fullscreenShowing_ || videoShowing_;
    engine::GameObject* o = overlay_.get();
    if (!wanted) {
        if (o) engine().destroy(o);
        overlay_ = nullptr;
        return;
    }
    if (o) return;
    // Made afresh each time so it is the last made, on top of every widget of the scene below.
    o = engine().createObject("AdOverlay");
    // Keeps the overlay alive if a scene loads while the advertisement is still up; only the
    // branch above takes it down.
    engine().dontDestroyOnLoad(o);
    o->AddComponent<HouseAdOverlay>();
    // The overlay takes every tap, so nothing of the scene below can be pressed through it.
    auto* button = o->AddComponent<engine::Button>();
    button->fullScreen = true;
    // Both kinds of close button aim at the overlay object itself, which carries the
    // HouseAdOverlay, and differ only in where the "Close" operation is attached.
    button->target = o;
    if (videoShowing_) {
        // A video closes only through its own button in the corner: a stray tap never costs the
        // reward. The rest of the screen swallows taps and does nothing.
        engine::GameObject* close = engine().createObject("Close", o);
        auto* closeButton = close->AddComponent<engine::Button>();
        closeButton->anchor = {1, 1};
        closeButton->offset = {-100, -100};
        closeButton->size = {140, 140};
        closeButton->target = o;
        closeButton->op = "Close";
    } else {
        button->op = "Close"; // a promotion goes away with a tap anywhere
    }
    overlay_ = o;
}

} // namespace game
