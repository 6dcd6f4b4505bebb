// How long a player's taps took to reach the screen: for each press, from the moment its event
// arrived to the moment the frame that handled it was presented, and whether that frame was the
// first one presented after the press (nothing shown in between that ignored it). Times are seconds
// on whatever one clock the backend stamps both with.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class TapLatency {
public:
    // One press: when its event arrived, when the frame that handled it was presented, and when the
    // frame before that one was (negative: there was none).
    void add(double arrivedSeconds, double shownSeconds, double previousShownSeconds);

    std::size_t taps() const { return millis_.size(); }
    // Arrival to presentation; 0 with no taps.
    double medianMillis() const;
    double p99Millis() const;
    // The share (0..1) of taps shown by the first frame presented after they arrived; 0 with none.
    double nextFrameShare() const;

    // One line for the player's terminal, saying so when no tap was measured.
    std::string reportLine() const;

private:
    std::vector<double> millis_;
    std::size_t nextFrame_ = 0;
};

} // namespace game
