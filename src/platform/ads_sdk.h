// The advertising network as the game sees it: a banner, a full-screen advertisement and a
// rewarded video, each loaded, shown, hidden and destroyed, with events. Networks may raise
// events from any thread; they queue here and reach the game in dispatchEvents(), which the
// engine calls on the main thread at the start of every frame.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class AdUnit { Banner, Interstitial, RewardedVideo };
enum class AdEvent { Loaded, FailedToLoad, Opened, Closed, Started, Rewarded };
const char* adUnitName(AdUnit u);
const char* adEventName(AdEvent e);

struct AdNotice {
    AdUnit unit;
    AdEvent event;
    std::string detail; // the failure's reason, the reward's type
    int amount = 0;     // the reward's amount
};

// What a network that draws through the game (the house network) has on screen this frame; a
// network with views of its own reports nothing.
struct AdsOnScreen {
    bool banner = false;
    bool promotion = false; // a full-screen advertisement
    bool video = false;     // a rewarded video
    double secondsLeft = 0; // of the full-screen advertisement or video shown
    double length = 0;      // its whole length in seconds
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void load(AdUnit unit, const std::string& unitId) = 0;
    virtual void show(AdUnit unit) = 0;
    virtual void hide(AdUnit unit) = 0;
    virtual void destroy(AdUnit unit) = 0;
    virtual bool isLoaded(AdUnit unit) const = 0;
    // Networks that run in the game's own time (the house network) advance here, once a frame.
    virtual void tick(double /*realSeconds*/) {}
    virtual AdsOnScreen onScreen() const { return {}; }

    // The game's listener; called only from dispatchEvents().
    std::function<void(const AdNotice&)> listener;
    void dispatchEvents();

protected:
    // Safe from any thread.
    void post(AdNotice notice);

private:
    std::mutex mutex_;
    std::vector<AdNotice> queue_;
    std::vector<AdNotice> delivering_;
};

// For tests: remembers every call; tests decide what is loaded and post events by hand.
class FakeAdsSdk : public AdsSdk {
public:
    void load(AdUnit unit, const std::string& unitId) override;
    void show(AdUnit unit) override;
    void hide(AdUnit unit) override;
    void destroy(AdUnit unit) override;
    bool isLoaded(AdUnit unit) const override { return loaded[int(unit)]; }
    void raise(AdNotice notice) { post(std::move(notice)); }

    bool loaded[3] = {false, false, false};
    std::vector<std::string> calls; // "load Banner unit-id", "show RewardedVideo", ...
};

} // namespace engine
