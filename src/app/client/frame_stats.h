// Frame-time figures of a played session: game logic and drawing (painting and submission) per
// frame, frames that missed the display's budget, how long the start took to reach its first
// frame, and (where the backend stamps its input events) how long taps took to reach the screen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/client/tap_latency.h"

namespace game {

class FrameStats {
public:
    static constexpr double kBudgetMillis = 1000.0 / 60.0;

    void startupDone(double millisFromStart) {
        if (startupMillis_ < 0) startupMillis_ = millisFromStart;
    }
    // One frame: its logic and draw-submission times, the whole frame's wall time, and how many
    // times over the picture's pixels its shapes cover (what a software rasteriser pays for).
    void add(double logicMillis, double drawMillis, double frameMillis, double overdraw = 0);

    std::size_t frames() const { return logic_.size(); }
    std::size_t framesOverBudget() const { return overBudget_; }
    // Median and 99th percentile; 0 with no frames.
    double logicMedian() const { return percentile(logic_, 0.5); }
    double logicP99() const { return percentile(logic_, 0.99); }
    double drawMedian() const { return percentile(draw_, 0.5); }
    double drawP99() const { return percentile(draw_, 0.99); }
    double startupMillis() const { return startupMillis_; }
    double overdrawMedian() const { return percentile(overdraw_, 0.5); }

    // Taps are reported once a backend that stamps its input events says so.
    TapLatency& taps() { return taps_; }
    void measureTaps() { measuringTaps_ = true; }

    // Lines for the player's terminal.
    std::string report() const;

    // The value at rank q * n of the sorted sample (of two middles, the upper); 0 when empty.
    static double percentile(std::vector<double> values, double q);

private:
    std::vector<double> logic_, draw_, overdraw_;
    std::size_t overBudget_ = 0;
    double startupMillis_ = -1;
    TapLatency taps_;
    bool measuringTaps_ = false;
};

} // namespace game
