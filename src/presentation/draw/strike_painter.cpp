#include "presentation/draw/strike_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

struct Look : PictureLook {
    float t; // 0..1 through the blow: gathering, sweeping out, fading
};

constexpr float kBlowSeconds = 0.4f; // a picture without a clock (a gallery) repeats the blow

float blowOf(const GameObject& o, float seconds) {
    if (const Animator* a = animatorOf(o); a && a->stateLength() > 0)
        return std::clamp(a->stateTime() / a->stateLength(), 0.0f, 1.0f);
    return std::fmod(std::max(0.0f, seconds), kBlowSeconds) / kBlowSeconds;
}

// A point of the box in the blow's own frame: `s` from the fighter's side (0) to the far end (1),
// `v` from the foot (-1) to the top (1). A blow cast left is the same drawing mirrored.
Vec2 at(const Look& l, float s, float v) {
    return {l.px.center.x + l.facing * l.px.half.x * (2 * s - 1), l.px.center.y + l.px.half.y * v};
}
// The direction `a` radians above the way the blow goes.
Vec2 ahead(const Look& l, float a) { return {l.facing * std::cos(a), std::sin(a)}; }
float ramp(float t, float from, float to) { return std::clamp((t - from) / (to - from), 0.0f, 1.0f); }
float fading(const Look& l) { return 1 - ramp(l.t, 0.6f, 1.0f); }
float thick(const Look& l, float share) { return std::max(1.5f, l.R * share); }
Color hue(uint32_t rgb, const Look& l, float a = 1) {
    const Color c{float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, a};
    return tinted(c, l.tint);
}
// An arc round `c` from `a0` to `a1` (angles in the blow's frame), as `steps` strokes.
void sweep(const Look& l, Vec2 c, float r, float a0, float a1, float width, Color color, int steps = 12) {
    Vec2 prev = c + ahead(l, a0) * r;
    for (int i = 1; i <= steps; ++i) {
        const Vec2 p = c + ahead(l, a0 + (a1 - a0) * float(i) / float(steps)) * r;
        l.batch.addLine(prev, p, width, color);
        prev = p;
    }
}
void line(const Look& l, Vec2 a, Vec2 b, float width, Color color) { l.batch.addLine(a, b, width, color); }
// Sparks thrown from `from` forwards and up, `n` of them, `run` 0..1 along their flight.
void sparks(const Look& l, Vec2 from, int n, float run, float reach, Color color) {
    for (int i = 0; i < n; ++i) {
        const float a = -0.3f + 1.4f * unit(l.seed, uint32_t(i), 7);
        const float d = reach * run * (0.5f + 0.5f * unit(l.seed, uint32_t(i), 8));
        l.batch.addCircle(from + ahead(l, a) * d, thick(l, 0.05f), alpha(color, color.a * (1 - run)));
    }
}

// Tamsel: a red crescent with a golden edge swung from overhead down through the front, and a thin
// echo of it flying on to the end of the reach.
void crescentSweep(const Look& l) {
    const float swing = ramp(l.t, 0.05f, 0.45f), f = fading(l);
    const Vec2 c = at(l, 0.1f, -0.1f);
    const float r = l.px.half.y * 0.95f, top = 1.7f, end = top - 2.6f * swing;
    for (int k = 0; k < 3; ++k)
        sweep(l, c, r * (1 - 0.1f * float(k)), top, end, thick(l, 0.2f - 0.05f * float(k)),
              k == 0 ? hue(0xf5b82e, l, f) : hue(0xc0392b, l, 0.8f * f));
    line(l, c + ahead(l, end) * (r * 0.7f), c + ahead(l, end) * (r * 1.08f), thick(l, 0.1f),
         alpha(kWhite, f));
    const float echo = ramp(l.t, 0.35f, 0.95f);
    if (echo > 0)
        sweep(l, c, r * (1 + 0.9f * echo), 0.8f, -0.8f, thick(l, 0.06f), hue(0xf5b82e, l, 1 - echo));
}

// Ulbek: an uppercut that drags a column of flame up out of the ground, embers rising off it.
void flameUppercut(const Look& l) {
    const float rise = ramp(l.t, 0.05f, 0.4f), f = fading(l);
    const Vec2 c = at(l, 0.05f, -0.7f);
    const float r = l.px.half.x * 1.5f, from = -0.15f, to = from + 1.35f * rise;
    sweep(l, c, r, from, to, thick(l, 0.3f), hue(0xff7b1c, l, 0.55f * f));
    sweep(l, c, r, from, to, thick(l, 0.14f), hue(0xffd34d, l, f));
    sweep(l, c, r * 0.93f, from + 0.2f, to, thick(l, 0.05f), hue(0x1e8bc3, l, f));
    for (int i = 0; i < 9; ++i) {
        const float s = 0.4f + 0.55f * unit(l.seed, uint32_t(i));
        const float up = std::fmod(l.t * 1.6f + unit(l.seed, uint32_t(i), 2), 1.0f);
        l.batch.addCircle(at(l, s, -0.8f + 1.8f * up), thick(l, 0.045f), hue(0xffb13b, l, f * (1 - up)));
    }
}

// Morrat: two steel cuts, one after the other, crossing ahead; sparks fly on from the cross.
void crossCut(const Look& l) {
    const float a = ramp(l.t, 0.0f, 0.3f), b = ramp(l.t, 0.18f, 0.48f), f = fading(l);
    const Color steel = hue(0xd5dbdb, l, f), edge = hue(0x5d6d7e, l, 0.7f * f);
    const Vec2 a0 = at(l, 0.15f, 0.85f), a1 = at(l, 0.95f, -0.85f);
    const Vec2 b0 = at(l, 0.15f, -0.85f), b1 = at(l, 0.95f, 0.85f);
    line(l, a0, a0 + (a1 - a0) * a, thick(l, 0.16f), edge);
    line(l, a0, a0 + (a1 - a0) * a, thick(l, 0.06f), steel);
    if (b > 0) {
        line(l, b0, b0 + (b1 - b0) * b, thick(l, 0.16f), edge);
        line(l, b0, b0 + (b1 - b0) * b, thick(l, 0.06f), steel);
    }
    if (b >= 1) sparks(l, at(l, 0.55f, 0), 7, ramp(l.t, 0.48f, 1), l.px.half.x, alpha(kWhite, f));
}

// A four-pointed star, its long points along the blow.
void star(const Look& l, Vec2 c, float r, Color color) {
    for (int k = 0; k < 4; ++k) {
        const float a = float(k) * kPi / 2, len = k % 2 == 0 ? r : r * 0.55f;
        l.batch.addTriangle(c + ahead(l, a) * len, c + ahead(l, a + 0.35f) * (r * 0.2f),
                            c + ahead(l, a - 0.35f) * (r * 0.2f), color);
    }
}

// Sirvin: a violet lance of light thrust straight out, a golden star twinkling at its point.
void starThrust(const Look& l) {
    const float out = ramp(l.t, 0.05f, 0.32f), f = fading(l);
    const Vec2 base = at(l, 0.05f, 0), tip = at(l, 0.08f + 0.9f * out, 0);
    const Vec2 up{0, l.px.half.y * 0.45f};
    l.batch.addTriangle(base + up, base - up, tip, hue(0x8e44ad, l, 0.6f * f));
    l.batch.addTriangle(base + up * 0.4f, base - up * 0.4f, tip, hue(0xd7a6f0, l, f));
    const float twinkle = 0.8f + 0.2f * std::sin(l.seconds * 40);
    star(l, tip, l.px.half.y * 0.9f * twinkle * (0.4f + 0.6f * out), hue(0xe8c170, l, f));
    l.batch.addCircle(tip, thick(l, 0.1f), alpha(kWhite, f));
}

// Lodrey: the heel comes down; a dust flat spreads from it and glowing cracks run ahead.
void groundSlam(const Look& l) {
    const float run = ramp(l.t, 0.1f, 0.5f), f = fading(l);
    const Vec2 hit = at(l, 0.12f, -0.85f);
    l.batch.addCircle(hit, l.px.half.y * (0.35f + 0.6f * run), hue(0xc8a27a, l, 0.5f * f));
    sweep(l, hit, l.px.half.x * (0.3f + 1.5f * run), 0.05f, 1.0f, thick(l, 0.1f),
          hue(0xf0b27a, l, 0.8f * (1 - run)), 8);
    for (int c = 0; c < 3; ++c) {
        Vec2 prev = hit;
        const float v = -0.85f + 0.14f * float(c - 1);
        for (int i = 1; i <= 6; ++i) {
            const float s = 0.12f + 0.88f * run * float(i) / 6;
            const Vec2 p = at(l, s, v + (unit(l.seed, uint32_t(i), uint32_t(c)) - 0.5f) * 0.35f);
            line(l, prev, p, thick(l, 0.22f - 0.05f * float(c)), hue(0xff6a1f, l, 0.7f * f));
            line(l, prev, p, thick(l, 0.08f - 0.02f * float(c)), hue(0x3b1d12, l, f));
            prev = p;
        }
    }
    for (int i = 0; i < 7; ++i) {
        const float fly = ramp(l.t, 0.12f + 0.04f * float(i), 0.8f);
        const Vec2 p =
            at(l, 0.15f + 0.75f * fly * unit(l.seed, uint32_t(i), 4), -0.8f + 2.4f * fly * (1 - fly));
        l.batch.addRotatedRect(p, Vec2{1, 1} * thick(l, 0.1f), l.seconds * 9 + float(i), hue(0x7b241c, l, f));
    }
}

// Evarn: three quick jabs, each a golden fist flash with a speed streak, further each time.
void tripleJab(const Look& l) {
    constexpr float kAt[] = {0.45f, 0.7f, 0.95f}, kHigh[] = {0.35f, -0.25f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        const float j = ramp(l.t, 0.05f + 0.12f * float(i), 0.5f + 0.12f * float(i));
        if (j <= 0 || j >= 1) continue;
        const Vec2 fist = at(l, kAt[i] - 0.15f * (1 - j), kHigh[i]);
        const float r = l.px.half.y * 0.42f;
        line(l, at(l, 0.05f, kHigh[i]), fist, thick(l, 0.3f), hue(0xf1c40f, l, 0.45f * (1 - j)));
        l.batch.addCircle(fist, r * (1 + 1.2f * j), hue(0xfff3b0, l, 1 - j), thick(l, 0.08f));
        l.batch.addCircle(fist, r, hue(0xf1c40f, l, 1 - j * j));
        l.batch.addCircle(fist, r * 0.5f, alpha(kWhite, 1 - j));
        for (int k = -1; k <= 1; ++k)
            line(l, fist + Vec2{l.facing * r * 0.2f, float(k) * r * 0.35f},
                 fist + Vec2{l.facing * r * 0.8f, float(k) * r * 0.35f}, thick(l, 0.06f),
                 hue(0x1b2631, l, 1 - j));
    }
}

// Bascot: a wide hook swung round from overhead, a red glove at its head and a burst where it lands.
void haymaker(const Look& l) {
    const float swing = ramp(l.t, 0.05f, 0.4f), f = fading(l);
    const Vec2 c = at(l, 0.15f, -0.3f);
    const float r = l.px.half.x * 1.25f, from = 1.5f, to = from - 1.5f * swing;
    sweep(l, c, r, from, to, thick(l, 0.3f), hue(0xa04000, l, 0.45f * f), 14);
    sweep(l, c, r, std::max(to, from - 0.5f), to, thick(l, 0.14f), hue(0xffb07a, l, f), 6);
    const Vec2 glove = c + ahead(l, to) * r;
    l.batch.addCircle(glove, l.px.half.y * 0.3f, hue(0xd62828, l, f));
    l.batch.addCircle(glove, l.px.half.y * 0.14f, hue(0xfdebd0, l, 0.7f * f));
    if (swing >= 1) {
        const float burst = ramp(l.t, 0.4f, 0.9f);
        for (int k = 0; k < 8; ++k) {
            const Vec2 d = dirOf(float(k) * kPi / 4 + 0.3f);
            line(l, glove + d * (l.R * 0.3f * (1 + burst)), glove + d * (l.R * (0.55f + 0.5f * burst)),
                 thick(l, 0.08f), hue(0xffd166, l, 1 - burst));
        }
    }
}

// Yorrel: a brass piston fist shot out on a banded rod, steam puffing back out of its cylinder.
void pistonPunch(const Look& l) {
    const float shot = ramp(l.t, 0.05f, 0.22f) * (1 - 0.3f * ramp(l.t, 0.55f, 1.0f)), f = fading(l);
    const Vec2 base = at(l, 0.05f, 0), head = at(l, 0.12f + 0.72f * shot, 0);
    const float h = l.px.half.y * 0.2f;
    line(l, base, head, 2 * h + thick(l, 0.08f), hue(0x2e4053, l, f));
    line(l, base, head, 2 * h, hue(0xf39c12, l, f));
    for (int i = 1; i < 6; ++i) {
        const Vec2 band = base + (head - base) * (float(i) / 6);
        line(l, band - Vec2{0, h}, band + Vec2{0, h}, thick(l, 0.07f), hue(0x2e4053, l, f));
    }
    const Vec2 fist = head + Vec2{l.facing * l.px.half.y * 0.3f, 0};
    l.batch.addRotatedRect(fist, Vec2{0.32f, 0.55f} * l.px.half.y, 0, hue(0x2e4053, l, f));
    l.batch.addRotatedRect(fist, Vec2{0.24f, 0.47f} * l.px.half.y, 0, hue(0xf8c471, l, f));
    if (shot > 0.95f) sparks(l, fist, 6, ramp(l.t, 0.22f, 0.7f), l.px.half.x * 0.6f, alpha(kWhite, f));
    for (int i = 0; i < 5; ++i) {
        const float puff = std::fmod(l.t * 2 + unit(l.seed, uint32_t(i)), 1.0f);
        l.batch.addCircle(at(l, 0.05f - 0.12f * puff, 0.25f + 0.7f * puff),
                          l.px.half.y * (0.15f + 0.3f * puff), hue(0xf4f6f7, l, 0.7f * f * (1 - puff)));
    }
}

// Haskin: a rake of three frost claws slanting down through the front, crystals left hanging.
void frostClaw(const Look& l) {
    const float f = fading(l);
    for (int k = 0; k < 3; ++k) {
        const float rake = ramp(l.t, 0.04f + 0.06f * float(k), 0.34f + 0.06f * float(k));
        const float s0 = 0.28f + 0.16f * float(k); // the rake lands ahead of the middle
        const Vec2 a = at(l, s0, 0.85f), b = at(l, s0 + 0.4f, -0.85f);
        line(l, a, a + (b - a) * rake, thick(l, 0.13f), hue(0x5499c7, l, 0.6f * f));
        line(l, a, a + (b - a) * rake, thick(l, 0.05f), hue(0xeaf6ff, l, f));
    }
    for (int i = 0; i < 7; ++i) {
        const Vec2 p =
            at(l, 0.25f + 0.7f * unit(l.seed, uint32_t(i)), (unit(l.seed, uint32_t(i), 3) - 0.5f) * 1.4f);
        l.batch.addRotatedRect(p, Vec2{0.05f, 0.1f} * l.R, kPi / 4,
                               hue(0xd6eaf8, l, f * ramp(l.t, 0.3f, 0.5f)));
    }
}

// Rovan: a fan of red feather blades flung open ahead, a dark quill down each.
void featherFan(const Look& l) {
    const float open = ramp(l.t, 0.05f, 0.4f), f = fading(l);
    const Vec2 root = at(l, 0.05f, 0);
    const float len = l.px.half.x * 1.8f * (0.5f + 0.5f * open);
    for (int k = 0; k < 5; ++k) {
        const float a = (float(k) - 2) * 0.28f * open;
        const Vec2 tip = root + ahead(l, a) * len, mid = root + ahead(l, a) * (len * 0.6f);
        const Vec2 side = ahead(l, a + kPi / 2) * (l.px.half.y * 0.1f);
        l.batch.addTriangle(root + ahead(l, a) * (len * 0.2f), mid + side, tip, hue(0xd64541, l, 0.85f * f));
        l.batch.addTriangle(root + ahead(l, a) * (len * 0.2f), mid - side, tip, hue(0x9b2a26, l, 0.85f * f));
        line(l, root, tip, thick(l, 0.025f), hue(0x17202a, l, f));
    }
}

// Celder: a ribbon whip rolls out in a wave and cracks at its tip.
void ribbonLash(const Look& l) {
    const float out = ramp(l.t, 0.0f, 0.4f), f = fading(l);
    constexpr int kSteps = 16;
    Vec2 prev = at(l, 0.03f, 0.1f);
    for (int i = 1; i <= kSteps; ++i) {
        const float s = out * float(i) / float(kSteps);
        const float wave = std::sin(s * 12 - l.t * 18) * 0.45f * (1 - s * 0.5f);
        const Vec2 p = at(l, 0.03f + 0.95f * s, 0.1f + wave);
        line(l, prev, p, thick(l, 0.26f * (1 - 0.5f * s)), hue(0xf5b7b1, l, f));
        line(l, prev, p, thick(l, 0.07f), hue(0x943126, l, f));
        prev = p;
    }
    if (out >= 1) {
        const float crack = ramp(l.t, 0.4f, 0.7f);
        for (int k = 0; k < 6; ++k) {
            const Vec2 d = dirOf(float(k) * kPi / 3);
            line(l, prev + d * (l.R * 0.12f), prev + d * (l.R * (0.3f + 0.4f * crack)), thick(l, 0.07f),
                 alpha(kWhite, 1 - crack));
        }
    }
}

// Wilbrec: a broad cleaver falls from high in front to the ground, smearing red, and shakes it.
void cleaverDrop(const Look& l) {
    const float fall = ramp(l.t, 0.05f, 0.3f), f = fading(l);
    const float v = 0.8f - 1.45f * fall * fall;
    const Vec2 blade = at(l, 0.6f, v);
    const Vec2 half{0.42f * l.px.half.x, 0.2f * l.px.half.y};
    line(l, at(l, 0.6f, 0.8f), blade, 2 * half.x, hue(0xe74c3c, l, 0.3f * f * fall));
    l.batch.addRotatedRect(blade, half + Vec2{1, 1} * thick(l, 0.05f), 0, hue(0x2c3e50, l, f));
    l.batch.addRotatedRect(blade, half, 0, hue(0xd5dbdb, l, f));
    line(l, blade - Vec2{half.x, half.y}, blade + Vec2{half.x, -half.y}, thick(l, 0.08f),
         hue(0xe74c3c, l, f));
    line(l, blade + Vec2{-l.facing * half.x, half.y}, blade + Vec2{-l.facing * half.x * 1.6f, half.y * 2.5f},
         thick(l, 0.1f), hue(0x566573, l, f));
    if (fall >= 1) {
        const float shock = ramp(l.t, 0.3f, 0.8f);
        line(l, at(l, 0.6f - 0.45f * shock, -0.88f), at(l, 0.6f + 0.45f * shock, -0.88f), thick(l, 0.1f),
             hue(0xe74c3c, l, 1 - shock));
    }
}

// Illard: rock spikes burst out of the ground one after another, taller the further they are.
void rockSpikes(const Look& l) {
    const float f = fading(l);
    for (int i = 0; i < 5; ++i) {
        const float up = ramp(l.t, 0.05f + 0.07f * float(i), 0.2f + 0.07f * float(i));
        if (up <= 0) continue;
        const float s = 0.2f + 0.18f * float(i), w = 0.07f + 0.01f * float(i);
        const float high = -0.9f + (0.7f + 0.22f * float(i)) * up;
        l.batch.addTriangle(at(l, s - w, -0.9f), at(l, s + w, -0.9f), at(l, s + 0.02f, high),
                            hue(0x6e2c00, l, f));
        l.batch.addTriangle(at(l, s - w * 0.3f, -0.9f), at(l, s + w * 0.5f, -0.9f), at(l, s + 0.02f, high),
                            hue(0xb9770e, l, f));
        l.batch.addCircle(at(l, s + 0.02f, high), thick(l, 0.04f), hue(0xf6ddcc, l, f));
    }
}

// Kestrin: two curved fangs, above and below, snapping shut on a point at the end of the reach.
void twinFang(const Look& l) {
    const float bite = ramp(l.t, 0.05f, 0.38f), f = fading(l);
    for (float side : {1.0f, -1.0f}) {
        Vec2 prev = at(l, 0.1f, 0.8f * side);
        for (int i = 1; i <= 10; ++i) {
            const float s = float(i) / 10;
            const float v = side * (0.8f - 0.78f * bite * s * s);
            const Vec2 p = at(l, 0.1f + 0.85f * s, v);
            line(l, prev, p, thick(l, 0.16f * (1 - 0.7f * s)),
                 i > 7 ? hue(0xd35400, l, f) : hue(0x27ae60, l, f));
            prev = p;
        }
    }
    if (bite >= 1)
        l.batch.addCircle(at(l, 0.95f, 0), l.R * 0.25f * (1 - fading(l) * 0.5f), hue(0xfcf3cf, l, f));
}

// Jessaly: a kite shield shoved forward, pushing three curved waves out ahead of it.
void shieldBash(const Look& l) {
    const float push = ramp(l.t, 0.05f, 0.3f), f = fading(l);
    const Vec2 c = at(l, 0.15f + 0.2f * push, 0.05f);
    const float h = l.px.half.y * 0.7f, w = h * 0.55f;
    const Vec2 top = c + Vec2{0, h}, foot = c - Vec2{0, h}, front = c + Vec2{l.facing * w, h * 0.3f};
    const Vec2 back = c + Vec2{-l.facing * w * 0.25f, h * 0.3f};
    l.batch.addTriangle(top, front, foot, hue(0xd0d3d4, l, f));
    l.batch.addTriangle(top, back, foot, hue(0x99a3a4, l, f));
    line(l, top, foot, thick(l, 0.1f), hue(0x1f618d, l, f));
    line(l, c + Vec2{-l.facing * w * 0.2f, h * 0.3f}, front, thick(l, 0.08f), hue(0x1f618d, l, f));
    for (int k = 0; k < 3; ++k) {
        const float wave = ramp(l.t, 0.15f + 0.1f * float(k), 0.65f + 0.1f * float(k));
        if (wave <= 0 || wave >= 1) continue;
        sweep(l, c, w + (l.px.half.x * 1.4f) * wave, -0.9f, 0.9f, thick(l, 0.14f * (1 - wave) + 0.04f),
              hue(0xaed6f1, l, 1 - wave), 8);
    }
}

// Pardo: a golden bell rung at the fist, its peals opening out ahead in widening arcs.
void bellToll(const Look& l) {
    const float f = fading(l);
    const Vec2 bell = at(l, 0.1f, 0.1f);
    const float r = l.px.half.y * 0.4f, swing = std::sin(l.t * 30) * 0.3f * (1 - l.t);
    const Vec2 lip = bell + ahead(l, -kPi / 2 + swing) * r;
    l.batch.addCircle(bell, r * 1.3f, hue(0xffd166, l, 0.3f * f));
    l.batch.addTriangle(bell + Vec2{0, r}, lip + Vec2{r * 0.8f, 0}, lip - Vec2{r * 0.8f, 0},
                        hue(0xff8c42, l, f));
    l.batch.addCircle(bell + Vec2{0, r * 0.2f}, r * 0.45f, hue(0xff8c42, l, f));
    l.batch.addCircle(lip, r * 0.2f, hue(0xfff3b0, l, f));
    for (int k = 0; k < 4; ++k) {
        const float ring = ramp(l.t, 0.05f + 0.1f * float(k), 0.55f + 0.1f * float(k));
        if (ring <= 0 || ring >= 1) continue;
        const float rr = r + l.px.half.x * 1.6f * ring, w = thick(l, 0.16f * (1 - ring) + 0.04f);
        sweep(l, bell, rr, -0.7f, 0.7f, w * 2, hue(0xff8c42, l, 0.35f * (1 - ring)), 10);
        sweep(l, bell, rr, -0.7f, 0.7f, w, hue(0xfff3b0, l, 1 - ring), 10);
    }
}

// Mossel: a teal wave curls over and rolls out ahead, foam flying off its crest.
void tideCurl(const Look& l) {
    const float roll = ramp(l.t, 0.0f, 0.5f), f = fading(l);
    const Vec2 c = at(l, 0.2f + 0.55f * roll, -0.15f);
    Vec2 prev = at(l, 0.02f, -0.9f);
    for (int i = 1; i <= 18; ++i) {
        const float s = float(i) / 18, a = -kPi / 2 + 2.2f * kPi * s;
        const Vec2 p =
            c + Vec2{-l.facing * std::cos(a), -std::sin(a)} * (l.px.half.y * 0.75f * (1 - 0.7f * s));
        line(l, prev, p, thick(l, 0.18f * (1 - 0.6f * s)), hue(0x48c9b0, l, f));
        prev = p;
    }
    for (int i = 0; i < 6; ++i) {
        const float fly = std::fmod(l.t * 2 + unit(l.seed, uint32_t(i)), 1.0f);
        l.batch.addCircle(
            c + Vec2{l.facing * l.px.half.y * (0.5f + 0.6f * fly), l.px.half.y * (0.7f - 0.3f * fly)},
            thick(l, 0.05f), alpha(kWhite, f * (1 - fly)));
    }
    l.batch.addCircle(c, l.px.half.y * 0.12f, hue(0x4a235a, l, f));
}

// Quillan: a wheel of golden spear points spinning forwards along the reach, a purple heart in it.
void spearWheel(const Look& l) {
    const float go = ramp(l.t, 0.05f, 0.55f), f = fading(l);
    const Vec2 c = at(l, 0.3f + 0.45f * go, 0);
    const float r = l.px.half.y * 0.55f, spin = -l.facing * (l.t * 14);
    for (int k = 0; k < 8; ++k) {
        const Vec2 d = dirOf(spin + float(k) * kPi / 4), n{-d.y, d.x};
        l.batch.addTriangle(c + d * (r * 1.35f), c + d * r + n * (r * 0.12f), c + d * r - n * (r * 0.12f),
                            hue(0xf7dc6f, l, f));
        line(l, c + d * (r * 0.3f), c + d * r, thick(l, 0.03f), hue(0xf7dc6f, l, f));
    }
    l.batch.addCircle(c, r, hue(0xf7dc6f, l, f), thick(l, 0.05f));
    l.batch.addCircle(c, r * 0.3f, hue(0x7d3c98, l, f));
    line(l, at(l, 0.05f, 0), c - Vec2{l.facing * r, 0}, thick(l, 0.1f), hue(0x7d3c98, l, 0.4f * f));
}

using Picture = NamedPicture<Look>;

constexpr Picture kPictures[] = {
    {"strike_crescent_sweep", crescentSweep},
    {"strike_flame_uppercut", flameUppercut},
    {"strike_cross_cut", crossCut},
    {"strike_star_thrust", starThrust},
    {"strike_ground_slam", groundSlam},
    {"strike_triple_jab", tripleJab},
    {"strike_haymaker", haymaker},
    {"strike_piston_punch", pistonPunch},
    {"strike_frost_claw", frostClaw},
    {"strike_feather_fan", featherFan},
    {"strike_ribbon_lash", ribbonLash},
    {"strike_cleaver_drop", cleaverDrop},
    {"strike_rock_spikes", rockSpikes},
    {"strike_twin_fang", twinFang},
    {"strike_shield_bash", shieldBash},
    {"strike_bell_toll", bellToll},
    {"strike_tide_curl", tideCurl},
    {"strike_spear_wheel", spearWheel},
};
constexpr auto kNames = pictureNamesOf(kPictures);

} // namespace

const std::string_view* strikePictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintStrike(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&](const Picture&, const PictureLook& l) {
                              return Look{l, blowOf(renderer.gameObject(), gameSeconds)};
                          });
}

} // namespace game
