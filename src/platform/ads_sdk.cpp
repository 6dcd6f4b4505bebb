/*
 * Carries advertising events from whichever thread raises them to the game's listener. post
 * appends under the mutex, and dispatchEvents takes the whole batch out and hands it over in
 * order. FakeAdsSdk records its calls as text instead of talking to a network.
 */
#include "platform/ads_sdk.h"

namespace engine {

const char* adUnitName(AdUnit u) {
    switch (u) {
    case AdUnit::Banner: return "Banner";
    case AdUnit::Interstitial: return "Interstitial";
    case AdUnit::RewardedVideo: return "RewardedVideo";
    }
    return "?";
}

const char* adEventName(AdEvent e) {
    switch (e) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failedToLoad";
    case AdEvent::Opened: return "opened";
    case AdEvent::Closed: return "closed";
    case AdEvent::Started: return "started";
    case AdEvent::Rewarded: return "rewarded";
    }
    return "?";
}

void AdsSdk::post(AdNotice notice) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(notice));
}

void AdsSdk::dispatchEvents() {
    {
        // The lock covers just the swap. The listener runs unlocked, since a post from inside it
        // locks the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        delivering_.swap(queue_);
    }
    // A listener may post more (a close that loads the next video): those wait for the next frame.
    for (const AdNotice& n : delivering_)
        if (listener) listener(n);
    // Must be empty before the next swap, or old notices would go back into the queue.
    delivering_.clear();
}

void FakeAdsSdk::load(AdUnit unit, const std::string& unitId) {
    calls.push_back(std::string("load ") + adUnitName(unit) + " " + unitId);
}
void FakeAdsSdk::show(AdUnit unit) { calls.push_back(std::string("show ") + adUnitName(unit)); }
void FakeAdsSdk::hide(AdUnit unit) { calls.push_back(std::string("hide ") + adUnitName(unit)); }
void FakeAdsSdk::destroy(AdUnit unit) {
    calls.push_back(std::string("destroy ") + adUnitName(unit));
    // load does not set this flag; the test does.
    loaded[int(unit)] = false;
}

} // namespace engine
