#include "app/client/tap_latency.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/client/frame_stats.h"

namespace game {

void TapLatency::add(double arrivedSeconds, double shownSeconds, double previousShownSeconds) {
    // A stamp from a clock that stepped back would read as a tap shown before it came: count it as 0.
    millis_.push_back(std::max(0.0, (shownSeconds - arrivedSeconds) * 1000.0));
    // A press that came at the very moment a frame went out could not have been in it, so a tie
    // counts for the frame after.
    if (previousShownSeconds < 0 || arrivedSeconds >= previousShownSeconds) ++nextFrame_;
}

double TapLatency::medianMillis() const { return FrameStats::percentile(millis_, 0.5); }

double TapLatency::p99Millis() const { return FrameStats::percentile(millis_, 0.99); }

double TapLatency::nextFrameShare() const {
    return millis_.empty() ? 0 : double(nextFrame_) / double(taps());
}

std::string TapLatency::reportLine() const {
    if (millis_.empty()) return "tap to screen: no taps measured\n";
    return fmt::format("tap to screen ({} tap{}, event arrival to presented frame): median {:.1f} ms, 99th "
                       "percentile {:.1f} ms; {:.0f}% shown in the next frame presented\n",
                       taps(), taps() == 1 ? "" : "s", medianMillis(), p99Millis(), nextFrameShare() * 100);
}

} // namespace game
