#include "presentation/draw/skill_icons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "presentation/draw/figure_looks.h"
#include "presentation/draw/icon_pen.h"

namespace game {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kWhite{1, 1, 1, 1};

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A fighter's colour lifted until it reads on the dark button face: a black shirt still gives a
// visible glyph, a pale one is left as it is.
Color vivid(Color c) {
    const float l = luminance(c);
    return l < 0.5f ? mix(c, kWhite, (0.5f - l) / (1 - l) + 0.12f) : c;
}

// The glyph's two colours: its body from the fighter's shirt, its hot core from the accessory's
// accent (or the trim when the two are too alike to tell apart).
struct GlyphColors {
    Color body, core;
};

GlyphColors colorsOf(const FighterLook& look) {
    const Color body = vivid(look.body);
    Color core = vivid(look.accent);
    if (std::fabs(luminance(core) - luminance(body)) < 0.12f) core = mix(vivid(look.trim), kWhite, 0.35f);
    return {body, core};
}

void lightning(const IconPen& p, const GlyphColors& c) {
    const Vec2 bolt[] = {{0.34f, 0.92f}, {-0.26f, 0.06f}, {0.22f, 0.06f}, {-0.34f, -0.92f}};
    const float width[] = {0.3f, 0.24f, 0.2f};
    for (int pass = 0; pass < 3; ++pass) {
        const Color colour = pass == 0 ? withAlpha(c.body, 0.55f) : pass == 1 ? c.core : kWhite;
        const float k = pass == 0 ? 1.5f : pass == 1 ? 1.0f : 0.4f;
        if (p.shadow && pass > 0) break;
        for (int i = 0; i < 3; ++i)
            p.line(bolt[i].x, bolt[i].y, bolt[i + 1].x, bolt[i + 1].y, width[i] * k, colour);
    }
}

void dashingCut(const IconPen& p, const GlyphColors& c) {
    // Speed lines trailing behind, then the crescent of the cut itself, thick in its middle.
    for (int i = 0; i < 3; ++i) {
        const float y = -0.5f + 0.32f * float(i);
        p.line(-0.92f, y, -0.52f + 0.12f * float(i), y, 0.1f, withAlpha(c.body, 0.85f));
    }
    constexpr int kSteps = 7;
    for (int pass = 0; pass < 2; ++pass) {
        if (p.shadow && pass > 0) break;
        for (int i = 0; i < kSteps; ++i) {
            const float s0 = float(i) / kSteps, s1 = float(i + 1) / kSteps;
            const float a0 = kPi * (1.05f - 0.75f * s0), a1 = kPi * (1.05f - 0.75f * s1);
            const float w = (0.1f + 0.24f * std::sin((s0 + s1) * 0.5f * kPi)) * (pass == 0 ? 1.0f : 0.4f);
            p.line(0.05f + 0.82f * std::cos(a0), -0.55f + 1.2f * std::sin(a0), 0.05f + 0.82f * std::cos(a1),
                   -0.55f + 1.2f * std::sin(a1), w, pass == 0 ? c.core : kWhite);
        }
    }
}

void turnStrike(const IconPen& p, const GlyphColors& c) {
    // A turning arrow wheeling round a four-pointed star of impact: the fighter turns and strikes
    // behind it.
    p.arc(0, 0, 0.66f, 120, 385, 0.22f, c.body);
    const float end = 25 * kPi / 180;
    const Vec2 tip{0.66f * std::cos(end), 0.66f * std::sin(end)};
    const Vec2 head[] = {
        {tip.x + 0.32f, tip.y + 0.08f}, {tip.x - 0.26f, tip.y + 0.12f}, {tip.x + 0.06f, tip.y - 0.38f}};
    p.polygon(head, 3, c.body);
    Vec2 star[9];
    star[0] = {0, 0};
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi * 0.25f + kPi * 0.5f, r = i % 2 == 0 ? 0.42f : 0.12f;
        star[1 + i] = {r * std::cos(a), r * std::sin(a)};
    }
    // A fan from the centre fills the star; the smooth rim runs round its eight corners only.
    const Color k = p.paint(c.core);
    for (int i = 0; i < 8; ++i) {
        const Vec2 a = star[1 + i], b = star[1 + (i + 1) % 8];
        p.batch.addTriangle(p.at(0, 0), p.at(a.x, a.y), p.at(b.x, b.y), k);
        p.batch.addLine(p.at(a.x, a.y), p.at(b.x, b.y), p.rim(), k);
    }
    if (!p.shadow) p.circle(0, 0, 0.08f, kWhite);
}

void burst(const IconPen& p, const GlyphColors& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi * 0.25f + kPi / 8;
        const float r = i % 2 == 0 ? 0.95f : 0.7f;
        p.line(0.32f * std::cos(a), 0.32f * std::sin(a), r * std::cos(a), r * std::sin(a), 0.16f, c.body);
    }
    p.circle(0, 0, 0.4f, c.core);
    if (!p.shadow) p.circle(0, 0, 0.2f, kWhite);
}

void flame(const IconPen& p, const GlyphColors& c) {
    // Three tongues of fire, each a round base drawn up to a point: the fighter's colour outside,
    // the accent within, white at the heart.
    struct Tongue {
        float x, y, r, tipX, tipY;
    };
    const Tongue outer[] = {{0, -0.36f, 0.56f, 0.06f, 0.96f},
                            {-0.42f, -0.46f, 0.32f, -0.62f, 0.3f},
                            {0.42f, -0.46f, 0.32f, 0.66f, 0.22f}};
    const auto tongue = [&](const Tongue& t, float k, Color colour) {
        p.circle(t.x, t.y, t.r * k, colour);
        const Vec2 cone[] = {{t.tipX, t.y + (t.tipY - t.y) * k},
                             {t.x - t.r * k * 0.98f, t.y + 0.05f},
                             {t.x + t.r * k * 0.98f, t.y + 0.05f}};
        p.polygon(cone, 3, colour);
    };
    for (const Tongue& t : outer) tongue(t, 1.0f, c.body);
    if (p.shadow) return;
    tongue(outer[0], 0.68f, c.core);
    tongue(outer[0], 0.36f, mix(c.core, kWhite, 0.75f));
}

using GlyphDrawing = void (*)(const IconPen&, const GlyphColors&);

GlyphDrawing drawingOf(SkillGlyph glyph) {
    switch (glyph) {
    case SkillGlyph::Lightning: return lightning;
    case SkillGlyph::DashingCut: return dashingCut;
    case SkillGlyph::TurnStrike: return turnStrike;
    case SkillGlyph::Burst: return burst;
    case SkillGlyph::Flame: return flame;
    }
    return burst;
}

struct Prefix {
    std::string_view text;
    SkillGlyph glyph;
    bool centre;
};

constexpr Prefix kPrefixes[] = {
    {"skill1_", SkillGlyph::Lightning, false},      {"skill2_", SkillGlyph::DashingCut, false},
    {"skill3_", SkillGlyph::TurnStrike, false},     {"skill_center_", SkillGlyph::Burst, true},
    {"skill_transform_", SkillGlyph::Flame, false},
};

} // namespace

bool parseSkillIconName(std::string_view picture, SkillIconName& out) {
    for (const Prefix& prefix : kPrefixes) {
        if (picture.substr(0, prefix.text.size()) != prefix.text) continue;
        const std::string_view digits = picture.substr(prefix.text.size());
        if (digits.empty() || digits.size() > 3) return false;
        int id = 0;
        for (char ch : digits) {
            if (ch < '0' || ch > '9') return false;
            id = id * 10 + (ch - '0');
        }
        out = {prefix.glyph, id, prefix.centre};
        return true;
    }
    return false;
}

void paintSkillIcon(ShapeBatch& batch, SkillGlyph glyph, const FighterLook& look, Box rect, Color tint) {
    const float unit = std::min(rect.half.x, rect.half.y);
    if (!(unit > 0) || !(tint.a > 0)) return;
    const GlyphColors colors = colorsOf(look);
    const GlyphDrawing draw = drawingOf(glyph);
    IconPen pen{batch, rect.center, unit * 0.82f, tint, true};
    draw(pen, colors);
    pen.shadow = false;
    draw(pen, colors);
}

} // namespace game
