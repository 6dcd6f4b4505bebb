// Draws in a figure's own units onto the shape batch: turned about a pivot (a tumble), mirrored
// for a figure facing left, scaled to pixels, faded and flashed as a whole. Every "outlined" shape
// goes down twice: a dark rim first, the colour over it, so a figure reads over any sky.
#pragma once

#include <cmath>

#include "platform/math.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/figure_palette.h"

namespace game {

inline engine::Color shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline engine::Color withAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

struct Pen {
    engine::ShapeBatch* batch = nullptr;
    engine::Vec2 origin; // pixels of the figure's (0, 0): the ground under its feet
    float unit = 100;    // pixels per figure unit
    float facing = 1;    // -1 mirrors the figure (it faces left)
    float cosR = 1, sinR = 0;
    engine::Vec2 pivot;
    float alpha = 1;
    engine::Color flash{1, 1, 1, 1};
    float flashAmount = 0; // 0..1 towards `flash`
    engine::Color rim = palette::kRim;
    float rimWidth = 0.018f; // figure units each side
    bool rimmed = true;      // false: outlined shapes draw without their rim (a phantom)

    void setRotation(float radians, engine::Vec2 about) {
        cosR = std::cos(radians);
        sinR = std::sin(radians);
        pivot = about;
    }
    engine::Vec2 at(engine::Vec2 p) const {
        engine::Vec2 d = p - pivot;
        engine::Vec2 r{d.x * cosR - d.y * sinR + pivot.x, d.x * sinR + d.y * cosR + pivot.y};
        return {origin.x + r.x * facing * unit, origin.y + r.y * unit};
    }
    float px(float v) const { return v * unit; }
    engine::Color ink(engine::Color c) const {
        engine::Color m = flashAmount > 0 ? mix(c, flash, flashAmount) : c;
        m.a = c.a * alpha;
        return m;
    }
    // A rotated rectangle's angle on screen for `radians` in figure units.
    float angleOnScreen(float radians) const {
        float a = radians + std::atan2(sinR, cosR);
        return facing > 0 ? a : -a;
    }

    // Plain shapes.
    void line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c) const {
        batch->addLine(at(a), at(b), px(width), ink(c));
    }
    void disc(engine::Vec2 c, float r, engine::Color col) const { batch->addCircle(at(c), px(r), ink(col)); }
    void ring(engine::Vec2 c, float r, float width, engine::Color col) const {
        batch->addCircle(at(c), px(r), ink(col), px(width));
    }
    void box(engine::Vec2 c, engine::Vec2 half, float radians, engine::Color col) const {
        batch->addRotatedRect(at(c), {px(half.x), px(half.y)}, angleOnScreen(radians), ink(col));
    }

    // Outlined shapes.
    // A stroke or blob and its rim are one shape: a rimmed line or circle of the batch.
    void stroke(engine::Vec2 a, engine::Vec2 b, float width, engine::Color c) const {
        if (!rimmed) return line(a, b, width, c);
        batch->addRimmedLine(at(a), at(b), px(width), px(rimWidth), ink(c), ink(rim));
    }
    void blob(engine::Vec2 c, float r, engine::Color col) const {
        if (!rimmed) return disc(c, r, col);
        batch->addRimmedCircle(at(c), px(r), px(rimWidth), ink(col), ink(rim));
    }
    void block(engine::Vec2 c, engine::Vec2 half, float radians, engine::Color col) const {
        if (rimmed) box(c, {half.x + rimWidth, half.y + rimWidth}, radians, rim);
        box(c, half, radians, col);
    }
};

} // namespace game
