#include "presentation/draw/skill_effect_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_colors.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

// One picture's moment: how far through its life it is (0..1) and its own clocks.
struct Moment {
    ShapeBatch& batch;
    Box px;
    float R;       // the smaller half side, pixels
    float t;       // 0..1 through its life
    float age;     // seconds since it started
    float seconds; // game time, for what loops (a spinning weapon stops when time does)
    float real;    // real time, for flicker that never freezes
    uint32_t seed;
    Color tint;
    float facing;
    const PaintContext& context;
};

// The life a picture's clock runs over: its ParticleSystem's, else its animator state's (that first
// when `byAnimator`), else its own default (looped on game time, so a picture without a clock
// still moves).
void ageOf(const Renderer& r, float defaultLife, float gameSeconds, bool byAnimator, float& age,
           float& life) {
    const GameObject& o = r.gameObject();
    if (const auto* ps = o.GetComponent<ParticleSystem>(); ps && !byAnimator) {
        life = std::max(0.05f, ps->startLifetime);
        age = ps->age();
        return;
    }
    if (const auto* a = o.GetComponent<Animator>(); a && a->state() && a->stateLength() > 0) {
        life = a->stateLength();
        age = a->stateTime();
        return;
    }
    life = defaultLife;
    age = std::fmod(std::max(0.0f, gameSeconds), defaultLife);
}

// A flat ring on the ground seen at a slant: an ellipse `ry / rx` as tall as it is wide.
Vec2 onEllipse(Vec2 c, float rx, float ry, float angle) {
    return c + Vec2{std::cos(angle) * rx, std::sin(angle) * ry};
}

void ellipse(ShapeBatch& batch, Vec2 c, float rx, float ry, float width, Color color, int steps = 24) {
    Vec2 prev = onEllipse(c, rx, ry, 0);
    for (int i = 1; i <= steps; ++i) {
        const Vec2 p = onEllipse(c, rx, ry, 2 * kPi * float(i) / float(steps));
        batch.addLine(prev, p, width, color);
        prev = p;
    }
}

// ---- thrown weapons ----

void throwWeapon(const Moment& m) {
    const float spin = (m.seconds * 14.0f + unit(m.seed, 1) * 6.0f) * -m.facing;
    const float R = m.R * 0.92f;
    const Color rim{0.1f, 0.11f, 0.15f, m.tint.a}, steel{0.8f, 0.84f, 0.9f, m.tint.a};
    // The blur of its spin first, then the four points fanned from the centre over a dark rim.
    m.batch.addCircle(m.px.center, R * 0.95f, alpha(steel, 0.16f), std::max(1.5f, R * 0.22f));
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 2.0f : 0.0f;
        const Color colour = pass == 0 ? rim : steel;
        for (int i = 0; i < 4; ++i) {
            const float a = spin + float(i) * kPi * 0.5f;
            const Vec2 tip = m.px.center + dirOf(a) * (R + grow);
            const Vec2 left = m.px.center + dirOf(a + kPi * 0.25f) * (R * 0.3f + grow);
            const Vec2 right = m.px.center + dirOf(a - kPi * 0.25f) * (R * 0.3f + grow);
            m.batch.addTriangle(m.px.center, left, tip, colour);
            m.batch.addTriangle(m.px.center, tip, right, colour);
            m.batch.addLine(left, tip, 1.5f, colour);
            m.batch.addLine(tip, right, 1.5f, colour);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const Vec2 d = dirOf(spin + float(i) * kPi * 0.5f);
        m.batch.addLine(m.px.center + d * (R * 0.2f), m.px.center + d * (R * 0.8f), std::max(1.0f, R * 0.06f),
                        alpha(kWhite, 0.7f * m.tint.a));
    }
    m.batch.addCircle(m.px.center, R * 0.16f, rim);
}

void strongWeapon(const Moment& m) {
    // A broad blade turning end over end, slower than the star, with an ember glow round it.
    const float spin = (m.seconds * 9.0f + unit(m.seed, 1) * 6.0f) * -m.facing;
    const float R = m.R;
    const Color rim{0.1f, 0.08f, 0.08f, m.tint.a}, steel{0.74f, 0.78f, 0.86f, m.tint.a},
        glow = times(Color{1.0f, 0.45f, 0.15f, 0.3f}, m.tint);
    m.batch.addCircle(m.px.center, R * 1.05f, alpha(glow, 0.5f + 0.3f * std::sin(m.real * 20)));
    const Vec2 along = dirOf(spin), across{-along.y, along.x};
    for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? 2.5f : 0.0f;
        const Color colour = pass == 0 ? rim : steel;
        const Vec2 c = m.px.center + along * (R * 0.12f);
        m.batch.addRotatedRect(c, {R * 0.55f + g, R * 0.2f + g}, spin, colour);
        const Vec2 tip = c + along * (R * 0.95f + g);
        m.batch.addTriangle(c + along * (R * 0.5f) + across * (R * 0.2f + g), tip,
                            c + along * (R * 0.5f) - across * (R * 0.2f + g), colour);
    }
    const Vec2 hilt = m.px.center - along * (R * 0.5f);
    m.batch.addLine(hilt - across * (R * 0.34f), hilt + across * (R * 0.34f), std::max(2.0f, R * 0.14f),
                    Color{0.98f, 0.77f, 0.2f, m.tint.a});
    m.batch.addLine(hilt, hilt - along * (R * 0.4f), std::max(2.0f, R * 0.12f),
                    Color{0.35f, 0.22f, 0.12f, m.tint.a});
    m.batch.addLine(m.px.center - along * (R * 0.3f) + across * (R * 0.06f),
                    m.px.center + along * (R * 0.9f) + across * (R * 0.02f), std::max(1.0f, R * 0.05f),
                    alpha(kWhite, 0.75f * m.tint.a));
}

// ---- bursts ----

void explosion(const Moment& m) {
    if (m.t >= 1) return;
    const Vec2 c = m.px.center;
    const float R = m.R, t = m.t, fade = 1 - t;
    const Color fire = times(Color{1.0f, 0.55f, 0.15f, 1}, m.tint), hot{1.0f, 0.92f, 0.6f, m.tint.a};
    // Smoke late, under the fire; fire balls thrown out round a white-hot heart; a shock ring.
    for (int i = 0; i < 6; ++i) {
        const Vec2 d = dirOf(unit(m.seed, uint32_t(i)) * 2 * kPi);
        const float r = R * (0.25f + 0.3f * t) * (0.7f + 0.6f * unit(m.seed, uint32_t(i), 1));
        m.batch.addCircle(c + d * (R * 0.55f * t) + Vec2{0, R * 0.4f * t}, r,
                          Color{0.3f, 0.28f, 0.28f, 0.45f * m.tint.a * std::min(1.0f, t * 3) * fade});
    }
    for (int i = 0; i < 10; ++i) {
        const Vec2 d = dirOf(unit(m.seed, uint32_t(i), 2) * 2 * kPi);
        const float r = R * (0.25f + 0.35f * std::sqrt(t)) * (0.6f + 0.5f * unit(m.seed, uint32_t(i), 3));
        const Vec2 p = c + d * (R * 0.6f * std::sqrt(t));
        m.batch.addCircle(p, r * fade + 1, alpha(mixC(fire, Color{0.8f, 0.15f, 0.05f, 1}, t), 0.8f * fade));
        m.batch.addCircle(p, r * 0.6f * fade + 1, alpha(mixC(hot, fire, t * 1.5f), fade));
    }
    for (int i = 0; i < 10; ++i) { // shards flung out
        const Vec2 d = dirOf(unit(m.seed, uint32_t(i), 4) * 2 * kPi);
        const float dist = R * (0.3f + 0.9f * std::sqrt(t));
        m.batch.addLine(c + d * (dist * 0.75f), c + d * dist, std::max(1.5f, R * 0.06f * fade),
                        alpha(hot, fade));
    }
    const float flash = std::max(0.0f, 1 - t * 3);
    m.batch.addCircle(c, R * (0.3f + 0.3f * flash), alpha(hot, flash + 0.3f * fade));
    m.batch.addCircle(c, R * (0.3f + 0.8f * t), alpha(hot, 0.8f * fade * fade),
                      std::max(1.5f, R * 0.1f * fade));
}

void lightning(const Moment& m) {
    if (m.t >= 1) return;
    // From the top of the screen to the ground under the box; it re-strikes three times in its life
    // and each strike is a new zigzag, so it crackles.
    const float top = m.context.engine.input.screenHeight() + 20.0f;
    const Vec2 ground{m.px.center.x, m.px.minY()};
    const uint32_t strike = uint32_t(m.t * 3.0f);
    const float fade = 1 - m.t, flicker = 0.6f + 0.4f * std::fabs(std::sin(m.age * 60));
    const Color glow = times(Color{0.55f, 0.7f, 1.0f, 0.35f}, m.tint), core{1, 1, 1, m.tint.a};
    constexpr int kJoints = 9;
    Vec2 prev{ground.x + (unit(m.seed, 0, strike) - 0.5f) * m.R * 0.6f, top};
    for (int i = 1; i <= kJoints; ++i) {
        const float s = float(i) / kJoints;
        const float sway = i == kJoints ? 0 : (unit(m.seed, uint32_t(i), strike + 7) - 0.5f) * m.R * 1.1f;
        const Vec2 p{ground.x + sway, top + (ground.y - top) * s};
        m.batch.addLine(prev, p, m.R * 0.5f, alpha(glow, fade * flicker));
        m.batch.addLine(prev, p, std::max(2.0f, m.R * 0.12f * fade + 1), alpha(core, fade * flicker));
        if (i == kJoints / 2) { // a fork off the middle
            const Vec2 fork =
                p + Vec2{(unit(m.seed, 30, strike) - 0.5f) * m.R * 2, (top - ground.y) * -0.12f};
            m.batch.addLine(p, fork, std::max(1.5f, m.R * 0.06f), alpha(core, 0.7f * fade * flicker));
        }
        prev = p;
    }
    // Where it lands: a pool of light on the ground and sparks kicked out.
    ellipse(m.batch, ground, m.R * (0.6f + 0.8f * m.t), m.R * (0.18f + 0.2f * m.t),
            std::max(2.0f, m.R * 0.12f), alpha(glow, 2 * fade));
    m.batch.addCircle(ground, m.R * 0.35f * fade + 1, alpha(core, fade));
    for (int i = 0; i < 6; ++i) {
        const float a = kPi * (0.1f + 0.8f * unit(m.seed, uint32_t(i), 40 + strike));
        const Vec2 d = dirOf(a);
        const float dist = m.R * (0.3f + 1.2f * std::fmod(m.t * 3, 1.0f));
        m.batch.addLine(ground + d * (dist * 0.6f), ground + d * dist, std::max(1.5f, m.R * 0.05f),
                        alpha(core, fade));
    }
}

void seal(const Moment& m) {
    // A ring of runes flat on the ground, turning slowly: it opens out at the start and fades at the end.
    const float open = std::min(1.0f, m.t / 0.15f), fade = 1 - std::max(0.0f, (m.t - 0.8f) / 0.2f);
    if (!(fade > 0) || !(open > 0)) return;
    const Vec2 c{m.px.center.x, m.px.minY() + m.px.half.y * 0.3f};
    const float rx = m.px.half.x * open, ry = rx * 0.32f;
    const Color ink = alpha(times(Color{0.75f, 0.55f, 1.0f, 1}, m.tint), fade),
                light = alpha(Color{1, 0.95f, 1, m.tint.a}, fade);
    ellipse(m.batch, c, rx, ry, std::max(3.0f, rx * 0.09f), alpha(ink, 0.35f));
    ellipse(m.batch, c, rx, ry, std::max(1.5f, rx * 0.025f), light);
    ellipse(m.batch, c, rx * 0.72f, ry * 0.72f, std::max(1.5f, rx * 0.02f), ink);
    constexpr int kRunes = 8;
    const float turn = m.real * 0.8f;
    for (int i = 0; i < kRunes; ++i) {
        const float a = turn + 2 * kPi * float(i) / kRunes;
        const Vec2 p = onEllipse(c, rx * 0.86f, ry * 0.86f, a);
        const float s = rx * 0.07f * (0.8f + 0.2f * std::sin(a)); // nearer runes read larger
        const uint32_t shape = hash(m.seed + uint32_t(i)) % 3;
        const float w = std::max(1.5f, s * 0.28f);
        m.batch.addLine(p + Vec2{0, -s}, p + Vec2{0, s}, w, light);
        if (shape == 0)
            m.batch.addLine(p + Vec2{-s * 0.6f, s * 0.3f}, p + Vec2{s * 0.6f, s * 0.3f}, w, light);
        if (shape == 1) m.batch.addLine(p + Vec2{0, 0}, p + Vec2{s * 0.7f, s * 0.7f}, w, light);
        if (shape == 2) m.batch.addLine(p + Vec2{-s * 0.7f, -s * 0.2f}, p + Vec2{0, s * 0.5f}, w, light);
    }
    // A column of faint light above the seal: the fighter stands in it.
    m.batch.addVerticalGradient({c.x - rx * 0.7f, c.y}, {c.x + rx * 0.7f, c.y + m.px.half.y * 1.6f},
                                alpha(ink, 0.22f), alpha(ink, 0));
}

void aura(const Moment& m) {
    // Tongues of light licking up round the fighter, each on its own flicker, over a soft glow.
    const Color gold = times(Color{1.0f, 0.82f, 0.3f, 1}, m.tint);
    const Vec2 base{m.px.center.x, m.px.minY()};
    const float h = m.px.half.y * 2, w = m.px.half.x;
    const float breathe = 0.85f + 0.15f * std::sin(m.real * 7);
    for (int i = 0; i < 3; ++i) {
        const float k = float(i) / 3;
        m.batch.addCircle(base + Vec2{0, h * (0.35f + 0.2f * k)}, w * (1.0f - 0.2f * k) * breathe,
                          alpha(gold, 0.12f));
    }
    constexpr int kTongues = 11;
    for (int i = 0; i < kTongues; ++i) {
        const float x = (float(i) / (kTongues - 1) - 0.5f) * 2 * w * 0.85f;
        const float edge = 1 - std::fabs(x) / w; // taller in the middle
        const float beat =
            std::sin(m.real * (9 + 5 * unit(m.seed, uint32_t(i))) + unit(m.seed, uint32_t(i), 1) * 6);
        const float len = h * (0.35f + 0.55f * edge) * (0.8f + 0.25f * beat);
        const Vec2 from = base + Vec2{x, h * 0.05f}, to = from + Vec2{x * 0.15f, len};
        m.batch.addLine(from, to, w * 0.22f, alpha(gold, 0.28f));
        m.batch.addLine(from, from + (to - from) * 0.6f, w * 0.08f, alpha(mixC(gold, kWhite, 0.6f), 0.45f));
    }
    for (int i = 0; i < 5; ++i) { // motes rising off it
        const float k = std::fmod(m.real * 0.7f + unit(m.seed, uint32_t(i), 2), 1.0f);
        const Vec2 p = base + Vec2{(unit(m.seed, uint32_t(i), 3) - 0.5f) * 2 * w, h * (0.2f + 1.0f * k)};
        m.batch.addCircle(p, std::max(1.5f, w * 0.05f * (1 - k)), alpha(mixC(gold, kWhite, 0.5f), 1 - k));
    }
}

void cross(ShapeBatch& batch, Vec2 c, float s, Color colour) {
    const float w = std::max(2.0f, s * 0.45f);
    batch.addLine(c - Vec2{s, 0}, c + Vec2{s, 0}, w + 3, Color{0.05f, 0.1f, 0.05f, colour.a * 0.5f});
    batch.addLine(c - Vec2{0, s}, c + Vec2{0, s}, w + 3, Color{0.05f, 0.1f, 0.05f, colour.a * 0.5f});
    batch.addLine(c - Vec2{s, 0}, c + Vec2{s, 0}, w, colour);
    batch.addLine(c - Vec2{0, s}, c + Vec2{0, s}, w, colour);
}

void heal(const Moment& m) {
    if (m.t >= 1) return;
    const Vec2 base{m.px.center.x, m.px.minY()};
    const float fade = 1 - m.t;
    const Color green = times(Color{0.35f, 0.95f, 0.45f, 1}, m.tint),
                red = times(Color{1, 0.3f, 0.35f, 1}, m.tint);
    ellipse(m.batch, base, m.px.half.x * (0.6f + 0.4f * m.t), m.px.half.x * 0.2f, std::max(2.0f, m.R * 0.08f),
            alpha(green, 0.6f * fade));
    // Crosses rising at their own pace, green and red in turn, and sparkles between them.
    for (int i = 0; i < 7; ++i) {
        const float start = unit(m.seed, uint32_t(i)) * 0.4f;
        const float k = std::clamp((m.t - start) / (1 - start), 0.0f, 1.0f);
        if (!(k > 0)) continue;
        const Vec2 p = base + Vec2{(unit(m.seed, uint32_t(i), 1) - 0.5f) * 1.7f * m.px.half.x,
                                   m.px.half.y * 2 * (0.1f + 0.8f * k)};
        cross(m.batch, p, m.R * (0.12f + 0.06f * unit(m.seed, uint32_t(i), 2)),
              alpha(i % 2 ? red : green, 1 - k));
    }
    for (int i = 0; i < 8; ++i) {
        const float beat =
            std::sin((m.age * (5 + 3 * unit(m.seed, uint32_t(i), 4)) + unit(m.seed, uint32_t(i), 5)) * kPi);
        const float s = m.R * 0.07f * beat * beat;
        if (s < 0.8f) continue;
        const Vec2 p = base + Vec2{(unit(m.seed, uint32_t(i), 6) - 0.5f) * 2 * m.px.half.x,
                                   m.px.half.y * 2 * unit(m.seed, uint32_t(i), 7)};
        m.batch.addLine(p - Vec2{s, 0}, p + Vec2{s, 0}, std::max(1.0f, s * 0.3f), alpha(kWhite, fade));
        m.batch.addLine(p - Vec2{0, s}, p + Vec2{0, s}, std::max(1.0f, s * 0.3f), alpha(kWhite, fade));
    }
}

void mana(const Moment& m) {
    if (m.t >= 1) return;
    // Two arms of a blue swirl wound up round the fighter, rising and turning as they fade.
    const Vec2 c = m.px.center;
    const float fade = 1 - m.t;
    const Color blue = times(Color{0.3f, 0.6f, 1.0f, 1}, m.tint), pale{0.8f, 0.92f, 1, m.tint.a};
    constexpr int kDots = 14;
    for (int arm = 0; arm < 2; ++arm)
        for (int i = 0; i < kDots; ++i) {
            const float s = float(i) / kDots;
            const float a = m.age * 7 + s * 2.4f * kPi + float(arm) * kPi;
            const float r = m.px.half.x * (0.9f - 0.5f * s) * (0.7f + 0.3f * m.t);
            const Vec2 p =
                c + Vec2{std::cos(a) * r, -m.px.half.y * 0.8f + m.px.half.y * 1.8f * s * (0.5f + 0.5f * m.t) +
                                              std::sin(a) * r * 0.3f};
            const float size = std::max(1.5f, m.R * 0.09f * (1 - 0.5f * s));
            m.batch.addCircle(p, size * 1.8f, alpha(blue, 0.35f * fade));
            m.batch.addCircle(p, size, alpha(mixC(blue, pale, s), fade));
        }
    m.batch.addCircle(c, m.R * (0.5f + 0.5f * m.t), alpha(blue, 0.6f * fade), std::max(1.5f, m.R * 0.06f));
}

void transformBurst(const Moment& m) {
    if (m.t >= 1) return;
    const Vec2 c = m.px.center;
    const float fade = 1 - m.t;
    const Color gold = times(Color{1.0f, 0.86f, 0.35f, 1}, m.tint);
    // The whole screen blinks white at the start, unless the player has asked for no flashes.
    if (m.context.flashes && m.t < 0.3f) {
        const float k = 1 - m.t / 0.3f;
        m.batch.addRect(
            {0, 0},
            {float(m.context.engine.input.screenWidth()), float(m.context.engine.input.screenHeight())},
            Color{1, 0.97f, 0.88f, 0.55f * k * k * m.tint.a});
    }
    m.batch.addCircle(c, m.R * (0.3f + 0.2f * fade), alpha(mixC(gold, kWhite, 0.7f), fade * fade));
    m.batch.addCircle(c, m.R * (0.2f + 0.85f * m.t), alpha(gold, fade), std::max(2.0f, m.R * 0.14f * fade));
    m.batch.addCircle(c, m.R * (0.1f + 0.6f * m.t), alpha(kWhite, 0.8f * fade), std::max(1.5f, m.R * 0.05f));
    for (int i = 0; i < 12; ++i) {
        const Vec2 d = dirOf(2 * kPi * float(i) / 12 + unit(m.seed, uint32_t(i)) * 0.3f);
        const float r0 = m.R * (0.25f + 0.9f * m.t), r1 = r0 + m.R * 0.25f * fade;
        m.batch.addLine(c + d * r0, c + d * r1, std::max(1.5f, m.R * 0.05f), alpha(gold, fade));
    }
}

struct Picture {
    std::string_view name;
    void (*draw)(const Moment&);
    float life; // seconds, when nothing on its object says
};

constexpr Picture kPictures[] = {
    {"throw_weapon", throwWeapon, 1.0f},
    {"strong_weapon", strongWeapon, 1.0f},
    {"explosion", explosion, 0.5f},
    {"skill_lightning", lightning, 0.6f},
    {"skill_seal", seal, 1.5f},
    {"super_aura", aura, 1.0f},
    {"heal_effect", heal, 1.0f},
    {"mana_effect", mana, 0.8f},
    {"transform_burst", transformBurst, 0.7f},
};

constexpr auto kNames = pictureNamesOf(kPictures);

const Picture* find(std::string_view name) { return findPicture(kPictures, name); }

// A weapon whose object plays its "Explosion" state shows the explosion, by that state's clock, in
// place of the blade: the weapon's template need not swap pictures for its burst.
bool exploding(const Renderer& r) {
    if (r.picture.name != "throw_weapon" && r.picture.name != "strong_weapon") return false;
    const auto* a = r.gameObject().GetComponent<Animator>();
    return a && a->state() && a->stateName() == "Explosion";
}

} // namespace

const std::string_view* skillEffectNames(int& count) { return listPictureNames(kNames, count); }

bool drawnBehindFigures(std::string_view picture) { return picture == "super_aura"; }

bool paintSkillEffect(PaintContext& context, const Renderer& renderer, Box pixels) {
    const Picture* picture = find(renderer.picture.name);
    if (!picture) return false;
    const bool burst = exploding(renderer);
    if (burst) picture = find("explosion");
    float age = 0, life = picture->life;
    ageOf(renderer, picture->life, context.gameSeconds, burst, age, life);
    const float facing = renderer.gameObject().transform.right().x < 0 ? -1.0f : 1.0f;
    const Moment m{context.batch,
                   pixels,
                   std::min(pixels.half.x, pixels.half.y),
                   std::clamp(age / life, 0.0f, 1.0f),
                   age,
                   context.gameSeconds,
                   context.realSeconds,
                   seedOf(renderer.gameObject()),
                   renderer.color,
                   facing,
                   context};
    if (!(m.R > 0) || !(m.tint.a > 0)) return true;
    picture->draw(m);
    return true;
}

bool isSkillEffectPicture(std::string_view picture) { return find(picture) != nullptr; }

} // namespace game
