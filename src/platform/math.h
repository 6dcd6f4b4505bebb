// Small value types shared by the engine and the game: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Compares components exactly, with no tolerance, so two results that differ only by rounding
    // are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z 0; xy()
    // goes back and drops z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    // Without constructors this stays an aggregate: components left out of a braced list keep 1,
    // not 0, so Color{0.5f} is {0.5, 1, 1, 1}.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle by its centre and half extents.
struct Box {
    Vec2 center;
    // Half the size, not the size: centre 10 with half 4 spans 6 to 14. Negative values would put
    // the minimum beyond the maximum.
    Vec2 half;
    float minX() const { return center.x - half.x; }
    float maxX() const { return center.x + half.x; }
    float minY() const { return center.y - half.y; }
    float maxY() const { return center.y + half.y; }
    bool overlaps(const Box& o) const {
        // Touching edges count as overlap: on x, centre 0 and centre 2, each with half 1, meet at
        // 1 and pass.
        return minX() <= o.maxX() && o.minX() <= maxX() && minY() <= o.maxY() && o.minY() <= maxY();
    }
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace engine
