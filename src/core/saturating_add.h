// Sums of the wallet, the run's coins and the score: a profile stores 32-bit integers, and a sum
// past their limits stops at the limit instead of wrapping round to the other sign.
#pragma once

#include <cstdint>
#include <limits>

namespace game {

inline int saturatingAdd(int a, int b) {
    const int64_t sum = int64_t(a) + int64_t(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}

} // namespace game
