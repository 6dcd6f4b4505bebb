// The pen the HUD's icons are drawn with: a square whose x and y run -1..1, y up, each stroke drawn
// first as a soft drop shadow, then in colour, everything tinted by the image's colour.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/render/shape_batch.h"

namespace game {

struct IconPen {
    engine::ShapeBatch& batch;
    engine::Vec2 center;
    float unit; // pixels per icon unit
    engine::Color tint;
    bool shadow = false;

    engine::Vec2 at(float x, float y) const {
        const float drop = shadow ? -0.07f * unit : 0.0f;
        return {center.x + x * unit, center.y + y * unit + drop};
    }
    float px(float v) const { return v * unit; }
    engine::Color paint(engine::Color c) const {
        if (shadow) return {0, 0, 0, 0.3f * c.a * tint.a};
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    // The pixel width of the smooth rim traced round filled polygons.
    float rim() const { return std::max(1.5f, 0.05f * unit); }

    void circle(float x, float y, float r, engine::Color c, float thickness = 0) const {
        batch.addCircle(at(x, y), px(r), paint(c), thickness > 0 ? px(thickness) : 0);
    }
    void line(float x0, float y0, float x1, float y1, float thickness, engine::Color c) const {
        batch.addLine(at(x0, y0), at(x1, y1), px(thickness), paint(c));
    }
    void roundedRect(float x0, float y0, float x1, float y1, float radius, engine::Color c) const {
        const engine::Color k = paint(c);
        batch.addRoundedRect(at(x0, y0), at(x1, y1), px(radius), k, k);
    }
    // A polygon that every corner can see from its first point (convex, or a star from its
    // centre), filled as a fan and rimmed with round lines so its edge is smooth.
    void polygon(const engine::Vec2* points, int count, engine::Color c) const {
        const engine::Color k = paint(c);
        for (int i = 1; i + 1 < count; ++i)
            batch.addTriangle(at(points[0].x, points[0].y), at(points[i].x, points[i].y),
                              at(points[i + 1].x, points[i + 1].y), k);
        for (int i = 0; i < count; ++i) {
            const engine::Vec2 a = points[i], b = points[(i + 1) % count];
            batch.addLine(at(a.x, a.y), at(b.x, b.y), rim(), k);
        }
    }
    void arc(float x, float y, float r, float fromDegrees, float toDegrees, float thickness,
             engine::Color c) const {
        constexpr int kSteps = 8;
        const float from = fromDegrees * 3.14159265f / 180, to = toDegrees * 3.14159265f / 180;
        for (int i = 0; i < kSteps; ++i) {
            const float a = from + (to - from) * float(i) / kSteps,
                        b = from + (to - from) * float(i + 1) / kSteps;
            line(x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b), y + r * std::sin(b),
                 thickness, c);
        }
    }
};

} // namespace game
