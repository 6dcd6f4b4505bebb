// The small arithmetic the effect painters share: a stable hash of an object and an index (so a
// burst draws the same shapes every frame), directions and colour mixing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math.h"
#include "platform/ref.h"

namespace game::effect_math {

inline constexpr float kPi = 3.14159265f;
inline constexpr engine::Color kWhite{1, 1, 1, 1};

inline engine::Color mixC(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline engine::Color alpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, c.a * std::clamp(a, 0.0f, 1.0f)};
}

// A small integer hash (lowbias32): the same object and index give the same number every frame.
inline uint32_t hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float unit(uint32_t seed, uint32_t i, uint32_t salt = 0) {
    return float(hash(seed ^ hash(i * 0x9e3779b9U + salt)) & 0xffffff) / float(0x1000000);
}
inline uint32_t seedOf(const engine::Object& o) {
    return hash(o.objectSlot() * 2654435761U ^ o.objectGeneration());
}

inline engine::Vec2 dirOf(float radians) { return {std::cos(radians), std::sin(radians)}; }

} // namespace game::effect_math
