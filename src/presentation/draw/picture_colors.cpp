/*
 * Hashes a name into one of 360 hues, then converts that to opaque RGB.
 */
#include "presentation/draw/picture_colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

using namespace engine;

Color pictureColor(std::string_view name) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (char ch : name) hash = (hash ^ uint8_t(ch)) * 16777619u;
    float hue = float(hash % 360u) / 60.0f;
    auto channel = [hue](float n) {
        float k = std::fmod(n + hue, 6.0f);
        // Stays within 0.25 to 0.85: hue 0 gives k 5, 3, 1, so red 0.85, green and blue 0.25.
        return 0.85f - 0.6f * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    };
    return {channel(5), channel(3), channel(1), 1};
}

} // namespace game
