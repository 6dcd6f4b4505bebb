// The one way the game uses the advertising network: a banner on menus, pause and game-over
// screens, a full-screen advertisement between matches (at most one per 30 s), and rewarded videos
// that pay by the mode the offering screen chose. Lives for the whole application run.
//
// A reward that was earned is always paid. The double-coin video doubles the run's coins while
// they are still the match's; if the run has been banked by the time the reward arrives (the
// match was left meanwhile), the run's coins as they stood when the video started go straight
// into the wallet instead, which is the same sum the player would have had.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ads_sdk.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace game {

class GameController;

class AdsManager : public engine::Component {
    GAME_COMPONENT(AdsManager)
public:
    static inline engine::Ref<AdsManager> Instance;

    enum TypeActionWhenCloseFullAds { QUIT = 0, REPLAY = 1 };
    static constexpr int MODE_ADDCOIN = 1;
    static constexpr int MODE_TRY_CHAR = 2;
    static constexpr int MODE_DOUBLE_COIN = 3;
    static constexpr int64_t kWaitMillis = 30000; // between full-screen ads, and between free-coin videos

    int currentRewardVideoMode = 0;
    int rewardValue = 100;
    std::string bannerId = "house-banner";
    std::string fullAdsId = "house-fullscreen";
    std::string rewardAdsId = "house-rewarded";
    int currentTypeActionWhenCloseFullAds = QUIT;
    int64_t lastTime = 0;                 // UTC ms of the last full-screen advertisement
    std::optional<int64_t> lastVideoTime; // UTC ms the free-coin panel last started a video; empty: never
    bool hasLoadBanner = false;
    bool isRequestingBanner = false;
    bool rewardVideoHandlerset = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void CheckTimeToShowFullBanner();
    void ShowFullBanner();
    void ProcessWhenCloseFullAds();
    bool HasLoadVideo();
    bool CheckTimeToShowRewardButton();
    void ShowRewardVideo();
    void ShowRewardVideoResetTime();

    void HandleOnBannerLoaded();
    void HandleOnBannerLoadFailed();
    void HandleOnFullAdsClose();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

private:
    engine::AdsSdk* sdk();
    void onNotice(const engine::AdNotice& n);
    int64_t nowMillis();
    void note(const char* what, const char* key = nullptr, const nlohmann::json& value = {});
    void updateOverlay();
    void payDoubleCoin();
    bool ownsListener_ = false;
    // The match whose coins the double-coin video doubles, and its coins when the video started.
    engine::Ref<GameController> doubleCoinMatch_;
    int doubleCoinStake_ = 0;

    // Our network keeps one object per unit, so "the SDK's objects" are the units this manager
    // has made and not destroyed; only those are destroyed with it.
    bool bannerView = false;
    bool interstitial = false;
    engine::AdsSdk* rewardBasedVideo = nullptr;
    bool bannerShown_ = false;       // so the tutorial's hide every frame traces once
    bool fullscreenShowing_ = false; // between our show and its close event
    bool videoShowing_ = false;
    engine::Ref<engine::GameObject> overlay_;
};

} // namespace game
