/*
 * Collects one sample per frame in memory and works out the figures only when asked, so adding a
 * frame stays cheap and the sorting cost falls on the report.
 */
#include "app/client/frame_stats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game {

void FrameStats::add(double logicMillis, double drawMillis, double frameMillis, double overdraw) {
    logic_.push_back(logicMillis);
    draw_.push_back(drawMillis);
    overdraw_.push_back(overdraw);
    // A frame is late when it took longer than one refresh plus a little slack for timer jitter.
    if (frameMillis > kBudgetMillis * 1.25) ++overBudget_;
}

double FrameStats::percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    // Ten samples at q 0.99 give 9.9, cut to index 9; four at 0.5 give index 2. The min keeps q =
    // 1 off the end.
    auto at =
        values.begin() + std::ptrdiff_t(std::min(values.size() - 1, std::size_t(q * double(values.size()))));
    // This reorders the values, hence the by-value parameter: the stored samples keep their frame
    // order.
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

std::string FrameStats::report() const {
    std::string out;
    out += fmt::format("frames: {} ({} over the {:.1f} ms budget)\n", frames(), framesOverBudget(),
                       kBudgetMillis);
    out += fmt::format("logic per frame: median {:.3f} ms, 99th percentile {:.3f} ms\n", logicMedian(),
                       logicP99());
    out += fmt::format(
        "drawing (painting and submission) per frame: median {:.3f} ms, 99th percentile {:.3f} ms\n",
        drawMedian(), drawP99());
    out += fmt::format("shapes cover the picture {:.1f} times over (median)\n", overdrawMedian());
    // Negative means no start-up time was recorded, so the line is left out.
    if (startupMillis_ >= 0) out += fmt::format("start-up to the first frame: {:.1f} ms\n", startupMillis_);
    if (measuringTaps_) out += taps_.reportLine();
    return out;
}

} // namespace game
