#include "app/client/poll_pacer.h"

#include <algorithm>

namespace game {

void PollPacer::framePresented(double polledAt, double drawnAt, double shownAt) {
    if (lastShown_ >= 0) {
        const double interval = shownAt - lastShown_;
        // A frame that came a refresh late while the poll waited: the wait took too much of the
        // frame's room, so the polls from now on come a little earlier.
        if (pacing_ && interval > refresh_ * 1.5)
            extraMargin_ = std::min(extraMargin_ + 0.001, refresh_ * 0.25);
        work_[count_ % kWindow] = std::max(0.0, drawnAt - polledAt);
        intervals_[count_ % kWindow] = interval;
        ++count_;
    }
    lastShown_ = shownAt;
    judge();
}

void PollPacer::judge() {
    pacing_ = false;
    if (refresh_ <= 0 || count_ < kWindow) return;
    std::array<double, kWindow> sorted = intervals_;
    std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
    const double median = sorted[kWindow / 2];
    // Frames held to the refresh: the display paces them, and there is a wait worth moving.
    const bool heldToRefresh = median > refresh_ * 0.9 && median < refresh_ * 1.1;
    longestWork_ = *std::max_element(work_.begin(), work_.end());
    pacing_ = heldToRefresh && longestWork_ + kMarginSeconds + extraMargin_ < refresh_ * 0.75;
}

double PollPacer::nextPollAt() const {
    if (!pacing_) return lastShown_;
    return lastShown_ + refresh_ - (longestWork_ + kMarginSeconds + extraMargin_);
}

} // namespace game
