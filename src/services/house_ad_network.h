// The game's own advertising network: a banner, a full-screen advertisement and a rewarded video
// that promote the game itself, so every advertising flow runs offline and deterministically.
// Loads take a delay and may go unfilled or fail; a shown full-screen unit closes by itself after
// its length in real time (the game's time stands still at game over) or early on a close click.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/services.h"

namespace game {

struct HouseAdOptions {
    float fill = 1;              // share of loads that get an advertisement, 0 to 1
    float delay = 0.5f;          // real seconds a load takes
    float fail = 0;              // share of loads that fail with an error, 0 to 1
    float fullscreenSeconds = 5; // how long a full-screen advertisement stays up
    float videoSeconds = 15;     // how long a rewarded video plays to its end
};

// Empty when every option is usable; otherwise names the first bad one and its value.
std::string houseAdOptionsError(const HouseAdOptions& options);

class HouseAdNetwork : public engine::AdsSdk {
public:
    // Out-of-range options are clamped (a NaN takes its default), so a slip never stops the game;
    // check them first with houseAdOptionsError where they come from the user.
    explicit HouseAdNetwork(HouseAdOptions options = {}, uint64_t seed = 1);

    void load(engine::AdUnit unit, const std::string& unitId) override;
    void show(engine::AdUnit unit) override;
    void hide(engine::AdUnit unit) override;
    void destroy(engine::AdUnit unit) override;
    bool isLoaded(engine::AdUnit unit) const override;
    void tick(double realSeconds) override;

    // What a close button on the overlay does: closes every shown full-screen unit early.
    void closeClicked();

    // For the drawing code and tests.
    bool isLoading(engine::AdUnit unit) const;
    bool isShowing(engine::AdUnit unit) const;
    bool bannerVisible() const { return bannerVisible_; }
    engine::AdsOnScreen onScreen() const override;
    // Real seconds until a shown full-screen unit closes by itself; 0 when it is not shown.
    double remainingSeconds(engine::AdUnit unit) const;
    const std::string& unitId(engine::AdUnit unit) const;
    const HouseAdOptions& options() const { return options_; }

private:
    struct Slot {
        std::string unitId;
        bool loading = false;
        double loadLeft = 0; // real seconds until the load answers
        bool loaded = false;
        bool showing = false;
        double showLeft = 0; // real seconds until a shown unit closes by itself
    };
    Slot& slot(engine::AdUnit unit) { return slots_[int(unit)]; }
    const Slot& slot(engine::AdUnit unit) const { return slots_[int(unit)]; }
    void finishLoad(engine::AdUnit unit);
    void close(engine::AdUnit unit, bool watchedToTheEnd);

    HouseAdOptions options_;
    engine::Random random_;
    Slot slots_[3];
    bool bannerVisible_ = false;
};

} // namespace game
