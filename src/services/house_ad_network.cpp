#include "services/house_ad_network.h"

#include <cmath>

#include <fmt/format.h>

namespace game {

using engine::AdEvent;
using engine::AdNotice;
using engine::AdUnit;

namespace {
// Frames of 1/60 s never add up to an exact half second in floating point: a countdown that is
// this close to zero is done, so a 0.5 s load takes 30 frames and not 31.
constexpr double kDoneEpsilon = 1e-6;

bool isFullScreen(AdUnit unit) { return unit != AdUnit::Banner; }

float usable(float value, float lo, float hi, float fallback) {
    if (std::isnan(value)) return fallback;
    return value < lo ? lo : value > hi ? hi : value;
}

std::string describeBad(const char* name, float value, const char* wanted) {
    return fmt::format("house ads: {} must be {}, got {}", name, wanted, value);
}
} // namespace

std::string houseAdOptionsError(const HouseAdOptions& o) {
    auto share = [](float v) { return !std::isnan(v) && v >= 0 && v <= 1; };
    auto seconds = [](float v) { return std::isfinite(v) && v >= 0; };
    if (!share(o.fill)) return describeBad("fill", o.fill, "between 0 and 1");
    if (!share(o.fail)) return describeBad("fail", o.fail, "between 0 and 1");
    if (!seconds(o.delay)) return describeBad("delay", o.delay, "0 or more seconds");
    if (!seconds(o.fullscreenSeconds) || o.fullscreenSeconds <= 0)
        return describeBad("fullscreenSeconds", o.fullscreenSeconds, "more than 0 seconds");
    if (!seconds(o.videoSeconds) || o.videoSeconds <= 0)
        return describeBad("videoSeconds", o.videoSeconds, "more than 0 seconds");
    return {};
}

HouseAdNetwork::HouseAdNetwork(HouseAdOptions options, uint64_t seed) : random_(seed) {
    const HouseAdOptions defaults;
    // An advertisement that never closes would hold the player at game over for good.
    constexpr float kLongest = 3600;
    options_.fill = usable(options.fill, 0, 1, defaults.fill);
    options_.fail = usable(options.fail, 0, 1, defaults.fail);
    options_.delay = usable(options.delay, 0, kLongest, defaults.delay);
    options_.fullscreenSeconds =
        usable(options.fullscreenSeconds, 0.01f, kLongest, defaults.fullscreenSeconds);
    options_.videoSeconds = usable(options.videoSeconds, 0.01f, kLongest, defaults.videoSeconds);
}

void HouseAdNetwork::load(AdUnit unit, const std::string& unitId) {
    // Every load makes a fresh advertisement object: whatever was loaded before is gone.
    Slot& s = slot(unit);
    s.unitId = unitId;
    s.loading = true;
    s.loadLeft = options_.delay;
    s.loaded = false;
    if (unit == AdUnit::Banner) bannerVisible_ = false;
}

void HouseAdNetwork::show(AdUnit unit) {
    Slot& s = slot(unit);
    if (!s.loaded) return;
    if (unit == AdUnit::Banner) {
        bannerVisible_ = true;
        return;
    }
    if (s.showing) return;
    // A shown advertisement is used up; the next one needs a new load.
    s.loaded = false;
    s.showing = true;
    s.showLeft = unit == AdUnit::RewardedVideo ? options_.videoSeconds : options_.fullscreenSeconds;
    post({unit, AdEvent::Opened, "", 0});
    if (unit == AdUnit::RewardedVideo) post({unit, AdEvent::Started, "", 0});
}

void HouseAdNetwork::hide(AdUnit unit) {
    if (unit == AdUnit::Banner) {
        bannerVisible_ = false;
        return;
    }
    if (slot(unit).showing) close(unit, false);
}

void HouseAdNetwork::destroy(AdUnit unit) {
    // A destroyed object raises nothing more, not even the close of one on screen.
    slot(unit) = Slot{};
    if (unit == AdUnit::Banner) bannerVisible_ = false;
}

bool HouseAdNetwork::isLoaded(AdUnit unit) const { return slot(unit).loaded; }
bool HouseAdNetwork::isLoading(AdUnit unit) const { return slot(unit).loading; }
bool HouseAdNetwork::isShowing(AdUnit unit) const {
    return unit == AdUnit::Banner ? bannerVisible_ : slot(unit).showing;
}
double HouseAdNetwork::remainingSeconds(AdUnit unit) const {
    const Slot& s = slot(unit);
    return s.showing ? s.showLeft : 0;
}
engine::AdsOnScreen HouseAdNetwork::onScreen() const {
    engine::AdsOnScreen view;
    view.banner = bannerVisible_;
    if (isShowing(AdUnit::RewardedVideo)) {
        view.video = true;
        view.secondsLeft = remainingSeconds(AdUnit::RewardedVideo);
        view.length = options_.videoSeconds;
    } else if (isShowing(AdUnit::Interstitial)) {
        view.promotion = true;
        view.secondsLeft = remainingSeconds(AdUnit::Interstitial);
        view.length = options_.fullscreenSeconds;
    }
    return view;
}

const std::string& HouseAdNetwork::unitId(AdUnit unit) const { return slot(unit).unitId; }

void HouseAdNetwork::tick(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0; // also a NaN
    for (AdUnit unit : {AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo}) {
        Slot& s = slot(unit);
        if (s.loading) {
            s.loadLeft -= realSeconds;
            if (s.loadLeft <= kDoneEpsilon) finishLoad(unit);
        }
        if (s.showing) {
            s.showLeft -= realSeconds;
            if (s.showLeft <= kDoneEpsilon) close(unit, true);
        }
    }
}

void HouseAdNetwork::closeClicked() {
    for (AdUnit unit : {AdUnit::Interstitial, AdUnit::RewardedVideo})
        if (slot(unit).showing) close(unit, false);
}

void HouseAdNetwork::finishLoad(AdUnit unit) {
    Slot& s = slot(unit);
    s.loading = false;
    s.loadLeft = 0;
    if (s.unitId.empty()) {
        post({unit, AdEvent::FailedToLoad, "empty unit id", 0});
        return;
    }
    // Both draws every time, so the sequence of outcomes depends only on the seed and the order
    // of loads, not on the options.
    float failDraw = random_.value();
    float fillDraw = random_.value();
    // The draws include 1, so a share of 1 is taken as "always" rather than compared.
    if (options_.fail >= 1 || failDraw < options_.fail) {
        post({unit, AdEvent::FailedToLoad, "network error", 0});
    } else if (options_.fill < 1 && !(fillDraw < options_.fill)) {
        post({unit, AdEvent::FailedToLoad, "no fill", 0});
    } else {
        s.loaded = true;
        post({unit, AdEvent::Loaded, "", 0});
    }
}

void HouseAdNetwork::close(AdUnit unit, bool watchedToTheEnd) {
    if (!isFullScreen(unit)) return;
    Slot& s = slot(unit);
    s.showing = false;
    s.showLeft = 0;
    if (watchedToTheEnd && unit == AdUnit::RewardedVideo) post({unit, AdEvent::Rewarded, "coins", 1});
    post({unit, AdEvent::Closed, "", 0});
}

} // namespace game
