// The pieces every figure drawing shares: limbs, feet, glows, trails, glints, cloth tails.
#include <algorithm>
#include <cmath>

#include "presentation/draw/figure_draw.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {
// A vector too short to have a direction becomes straight up, which avoids a division by zero and
// keeps a head upright when it coincides with the neck.
Vec2 normalized(Vec2 v) {
    float l = v.length();
    return l > 1e-6f ? v * (1 / l) : Vec2{0, 1};
}
} // namespace

float HeadFrame::angle() const { return std::atan2(fwd.y, fwd.x); }

// Forward is up turned a quarter clockwise, so an upright head looks along positive x. Facing left
// needs no case here, because the pen mirrors every point it draws.
HeadFrame headFrame(const Skeleton& sk) {
    HeadFrame h;
    h.center = sk.head;
    h.r = sk.headR;
    h.up = normalized(sk.head - sk.neck);
    h.fwd = {h.up.y, -h.up.x};
    return h;
}

// Both rims go down before either colour. Rimming each half in turn would lay the second half's
// dark edge across the first at the joint.
void drawLimb(const Pen& pen, const Limb& l, float width, Color upper, Color lower) {
    if (pen.rimmed) {
        pen.line(l.root, l.joint, width + 2 * pen.rimWidth, pen.rim);
        pen.line(l.joint, l.end, width + 2 * pen.rimWidth, pen.rim);
    }
    pen.line(l.root, l.joint, width, upper);
    pen.line(l.joint, l.end, width, lower);
}

void drawFoot(const Pen& pen, const Limb& leg, float width, Color color) {
    Vec2 d = normalized(leg.end - leg.joint);
    Vec2 forward{-d.y, d.x};
    // Keeps the toes on the facing side: a leg hanging straight down gives (1, 0) at once, while
    // one pointing up gives (-1, 0) and is flipped.
    if (forward.x < 0) forward = forward * -1.0f;
    pen.stroke(leg.end, leg.end + forward * (width * 0.75f), width * 0.95f, color);
}

// The ring fades as it spreads: over one pulse its radius goes from 0.9 to 1.15 of `r` while its
// opacity falls from 0.55 to 0.2, both before `strength` scales the opacity.
void drawAura(const Pen& pen, Vec2 center, float radius, Color color, float strength, float seconds) {
    if (strength <= 0) return;
    float pulse = 0.5f + 0.5f * std::sin(seconds * 7.0f);
    float r = radius * (1 + 0.06f * pulse);
    pen.disc(center, r * 1.15f, withAlpha(color, 0.12f * strength));
    pen.disc(center, r * 0.85f, withAlpha(color, 0.16f * strength));
    pen.ring(center, r * (0.9f + 0.25f * pulse), 0.018f,
             withAlpha(mix(color, {1, 1, 1, 1}, 0.5f), (0.55f - 0.35f * pulse) * strength));
}

void drawSwoosh(const Pen& pen, const Skeleton& sk, const Build& b, Color color, bool thrust) {
    constexpr float kShow = 0.16f;
    // A negative time means no strike has happened. Otherwise the trail fades evenly over 0.16
    // seconds, so at 0.08 it is at half strength.
    if (sk.sinceStrike < 0 || sk.sinceStrike > kShow || sk.strike == StrikeLimb::None) return;
    const float fade = 1 - sk.sinceStrike / kShow;
    const Limb& limb = sk.strike == StrikeLimb::LegFront  ? sk.legFront
                       : sk.strike == StrikeLimb::ArmBack ? sk.armBack
                                                          : sk.armFront;
    const float reach = sk.strike == StrikeLimb::LegFront ? b.thigh + b.shin : b.upperArm + b.foreArm;
    // Strike angles are in degrees. A limb turning less than 60 sweeps too short an arc to read as
    // a swing, so 20 to 70 gets speed lines even when `thrust` is false.
    if (thrust || std::fabs(sk.strikeTo - sk.strikeFrom) < 60) {
        // A thrust: speed lines streaming back from the fist.
        Vec2 d = normalized(limb.end - limb.joint);
        Vec2 n{-d.y, d.x};
        for (int i = -1; i <= 1; ++i) {
            Vec2 off = n * (0.045f * float(i));
            float len = (i == 0 ? 0.3f : 0.2f) * (0.6f + 0.4f * fade);
            pen.line(limb.end - d * 0.06f + off, limb.end - d * (0.06f + len) + off, 0.022f,
                     withAlpha(color, 0.75f * fade));
        }
        return;
    }
    // A swing: an arc at the limb's full reach, from where it gathered to where it struck.
    constexpr int kSegments = 5;
    const float r = reach * 0.98f;
    Vec2 prev = limb.root + limbDirection(sk.strikeFrom) * r;
    for (int i = 1; i <= kSegments; ++i) {
        float s = float(i) / kSegments;
        float a = sk.strikeFrom + (sk.strikeTo - sk.strikeFrom) * s;
        Vec2 p = limb.root + limbDirection(a) * r;
        // The arc grows towards the blow: on a fresh strike the first piece is 0.034 wide at 0.3
        // opacity, the last 0.09 wide at 0.9.
        pen.line(prev, p, 0.02f + 0.07f * s * fade, withAlpha(color, (0.15f + 0.75f * s) * fade));
        prev = p;
    }
}

void drawGlint(const Pen& pen, Vec2 at, float size, Color color) {
    if (size <= 0) return;
    pen.line(at - Vec2{size, 0}, at + Vec2{size, 0}, size * 0.22f, color);
    pen.line(at - Vec2{0, size}, at + Vec2{0, size}, size * 0.22f, color);
    // The white carries the colour's own alpha, so mixing brightens the centre without making it
    // more opaque.
    pen.disc(at, size * 0.28f, mix(color, {1, 1, 1, color.a}, 0.7f));
}

void drawTail(const Pen& pen, Vec2 start, float length, int segments, float width0, float width1, Color color,
              float flow, float seconds, float phase, bool forked) {
    const float seg = length / float(segments);
    // Angles count from straight down, and negative ones trail behind the figure: no flow hangs
    // the tail at -15 degrees, full flow lifts it to -87, almost level.
    const float base = -(15 + 72 * std::clamp(flow, 0.0f, 1.0f));
    const float speed = 3.0f + 11.0f * flow, amp = 14 + 12 * flow;
    Vec2 p = start;
    // Rims first, so the segments join into one strip.
    Vec2 pts[8];
    // The array holds the start and at most seven segment ends. Segment length still comes from
    // the requested count, so asking for ten draws seven tenths of `length`.
    int n = std::min(segments, 7);
    pts[0] = p;
    for (int i = 1; i <= n; ++i) {
        // Each segment lags the one before by 1.2 radians, so the wave runs towards the tip, and
        // its swing grows along the way: with four segments 0.55, 0.7, 0.85, then the full
        // amplitude.
        float wave =
            std::sin(seconds * speed - float(i) * 1.2f + phase) * amp * (0.4f + 0.6f * float(i) / float(n));
        p = p + limbDirection(base + wave) * seg;
        pts[i] = p;
    }
    // A forked end: two short tips splayed from the last segment's direction.
    Vec2 forks[2];
    if (forked && n >= 2) {
        Vec2 d = pts[n] - pts[n - 1];
        // Turns the last segment back into degrees from straight down, the measure limbDirection
        // takes, so the tips can splay 25 to either side.
        float a = std::atan2(d.x, -d.y) * 57.29578f;
        forks[0] = pts[n] + limbDirection(a - 25) * (seg * 0.6f);
        forks[1] = pts[n] + limbDirection(a + 25) * (seg * 0.6f);
    }
    // Pass 0 lays the rims and pass 1 the colours; a pen without rims starts at pass 1.
    for (int pass = pen.rimmed ? 0 : 1; pass < 2; ++pass) {
        const float grow = pass == 0 ? 2 * pen.rimWidth : 0;
        for (int i = 0; i < n; ++i) {
            // The width reaches `width1` on the last segment; the max keeps a one-segment tail
            // from dividing by zero.
            float w = width0 + (width1 - width0) * float(i) / float(std::max(1, n - 1));
            pen.line(pts[i], pts[i + 1], w + grow, pass == 0 ? pen.rim : i % 2 ? shade(color, 0.88f) : color);
        }
        if (forked && n >= 2)
            for (const Vec2& f : forks)
                pen.line(pts[n], f, width1 * 0.7f + grow, pass == 0 ? pen.rim : shade(color, 0.9f));
    }
}

} // namespace game
