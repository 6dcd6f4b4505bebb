// When the desktop loop reads its input: as late before the display's next refresh as the frame's
// work allows, so that a press made while the frame before waits for the display is in the very
// next frame shown, not the one after. Only while the display paces the frames (vsync holds them to
// its refresh) and a frame's work leaves room: frames that draw as fast as they can, or take most
// of a refresh, read their input at once. Seconds on the backend's clock throughout.
#pragma once

#include <array>
#include <cstddef>

namespace game {

class PollPacer {
public:
    // The display's refresh period; 0 (not known) never waits.
    explicit PollPacer(double refreshSeconds) : refresh_(refreshSeconds) {}

    // One frame: its input was read at `polledAt`, its drawing was done at `drawnAt` and it was
    // shown at `shownAt`.
    void framePresented(double polledAt, double drawnAt, double shownAt);
    // When to read the next frame's input (at or before the last frame shown: at once).
    double nextPollAt() const;
    bool pacing() const { return pacing_; }

private:
    static constexpr std::size_t kWindow = 60;      // the frames the estimates look back over
    static constexpr double kMarginSeconds = 0.002; // the swap, the wake-up's lateness, a hiccup
    void judge();

    double refresh_;
    std::array<double, kWindow> work_{}, intervals_{};
    std::size_t count_ = 0;
    double lastShown_ = -1;
    double extraMargin_ = 0;
    double longestWork_ = 0;
    bool pacing_ = false;
};

} // namespace game
