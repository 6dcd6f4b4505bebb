// The own bolts that rise from the ground ahead or strike it: geyser, shadow hand, stone fist, ice
// spikes, vine, axe and swords (bolt_painter.h).
#include <algorithm>
#include <cmath>

#include "platform/render/shape_batch.h"
#include "presentation/draw/bolt_drawings.h"
#include "presentation/draw/effect_math.h"

namespace game::bolt {

using namespace engine;
using namespace effect_math;

namespace {

// A vector of no length gives (1, 0) instead of dividing by zero, so callers can go on to turn the
// result into a perpendicular.
Vec2 unitOf(Vec2 v) {
    const float l = v.length();
    return l > 0 ? v * (1 / l) : Vec2{1, 0};
}

} // namespace

// Ulbek: water bursts from the ground and its plume bends the cast's way, raining drops ahead.
void waterGeyser(const Moment& m) {
    const float up = ramp(m.t, 0, 0.1f), a = fadeOut(m);
    const Color water = tinted({0.2f, 0.55f, 1.0f, 1}, m.tint), foam = tinted({0.85f, 0.95f, 1, 1}, m.tint);
    // The foot is the fixed point of the plume. Growth is applied to the offsets from it, so the
    // water rises out of this spot and the bend develops as it climbs.
    const Vec2 foot = at(m, -0.2f, -1);
    constexpr int kSegments = 10;
    Vec2 prev = foot;
    for (int i = 1; i <= kSegments; ++i) {
        const float s = float(i) / float(kSegments);
        const float sway = 0.04f * std::sin(m.seconds * 25 + s * 9);
        // Squaring s keeps the lower part nearly upright and puts the bend at the top: fully
        // risen, the middle is only 0.125 ahead of the foot but the end is 0.5 ahead, at (0.3,
        // 0.75) before the sway.
        const Vec2 p = at(m, -0.2f + (0.5f * s * s + sway) * up, -1 + 1.75f * s * up);
        const float w = m.px.half.x * (0.3f - 0.1f * s);
        // The order makes the layers: a faint halo half as wide again, the body over it, then a
        // thin sheen moved towards the rear edge.
        m.batch.addLine(prev, p, w * 1.5f, alpha(water, 0.3f * a));
        m.batch.addLine(prev, p, w, alpha(water, 0.85f * a));
        const Vec2 sheen{-m.facing * w * 0.2f, 0};
        m.batch.addLine(prev + sheen, p + sheen, w * 0.3f, alpha(foam, 0.7f * a));
        prev = p;
    }
    // The last point of the loop, already carrying growth and sway, so the foam and the drops stay
    // attached to the moving top.
    const Vec2 crown = prev;
    for (int i = 0; i < 5; ++i)
        m.batch.addCircle(crown + ahead(m, 0.2f + 0.6f * float(i)) * (m.R * 0.12f),
                          m.R * (0.14f + 0.06f * unit(m.seed, uint32_t(i))), alpha(foam, a));
    // The drops the crown throws fall on the far side.
    for (int i = 0; i < 14; ++i) {
        // A drop leaves between 0.03 and 0.28 of the life and is in the air for 0.45, so the last
        // is down by about 0.73.
        const float start = 0.03f + 0.25f * unit(m.seed, uint32_t(i));
        const float k = std::clamp((m.t - start) / 0.45f, 0.0f, 1.0f);
        // Skips drops that have not left yet and those that have landed.
        if (!(k > 0) || k >= 1) continue;
        const float reach = 0.3f + 0.7f * unit(m.seed, uint32_t(i), 1),
                    lift = 0.3f + 0.5f * unit(m.seed, uint32_t(i), 2);
        // The lift wins briefly, then the squared term pulls the drop down. With a lift of 0.55 it
        // ends 1.75 below the crown, and the risen crown stands at 0.75, so that drop meets the
        // ground at -1.
        const Vec2 p =
            crown + Vec2{m.facing * reach * k * m.px.half.x, (lift * k - 2.3f * k * k) * m.px.half.y};
        m.batch.addCircle(p, std::max(2.0f, m.R * 0.06f), alpha(water, a * (1 - 0.5f * k)));
        m.batch.addCircle(p, std::max(1.0f, m.R * 0.03f), alpha(foam, a * (1 - 0.5f * k)));
    }
    // Widens from 0.22 to 0.52 of the half width while the plume rises, then stays until the fade.
    flatRing(m, foot, m.px.half.x * (0.22f + 0.3f * up), m.R * 0.07f, std::max(2.0f, m.R * 0.04f),
             alpha(foam, 0.8f * a));
}

// Evarn: a black hand rimmed in yellow rises from a pool of shadow and claws forward.
void shadowHand(const Moment& m) {
    // The grab begins at 0.04, before the rise ends at 0.08, so the two movements run into each
    // other without a pause.
    const float up = ramp(m.t, 0, 0.08f), grab = ramp(m.t, 0.04f, 0.2f), a = fadeOut(m);
    const Color ink = tinted({0.07f, 0.05f, 0.1f, 0.95f}, m.tint),
                glow = tinted({0.95f, 0.78f, 0.1f, 1}, m.tint);
    const Color rim = alpha(glow, 0.9f * a), fill = alpha(ink, a);
    const Vec2 pool0 = at(m, -0.4f, -0.97f), pool1 = at(m, 0.8f, -0.97f);
    // The wider yellow line goes under the dark one, and what sticks out is the glowing edge of
    // the pool.
    m.batch.addLine(pool0, pool1, m.R * 0.17f, alpha(glow, 0.3f * a));
    m.batch.addLine(pool0, pool1, m.R * 0.12f, fill);
    for (int i = 0; i < 6; ++i) { // wisps of shadow rising off the pool
        const float k = std::fmod(m.seconds * 1.5f + unit(m.seed, uint32_t(i)), 1.0f);
        const Vec2 p = at(m, -0.35f + 1.1f * unit(m.seed, uint32_t(i), 1), -0.95f + 0.7f * k);
        m.batch.addCircle(p, std::max(1.5f, m.R * 0.06f * (1 - k)), alpha(ink, 0.8f * a * (1 - k)));
    }
    const Vec2 root = at(m, -0.05f, -0.97f);
    // The wrist goes from (0.05, -1) to (0.3, 0): up with the rise and forward with the grab.
    const Vec2 wrist = at(m, 0.05f + 0.25f * grab, -1 + 1.0f * up);
    // Arm, palm, fingers and thumb are drawn in that order, so the later part covers the rim of
    // the earlier one where they join.
    m.batch.addRimmedLine(root, wrist, m.R * 0.24f, 3, fill, rim);
    const Vec2 palm = wrist + ahead(m, 0.5f) * (m.R * 0.14f);
    m.batch.addRimmedCircle(palm, m.R * 0.24f, 3, fill, rim);
    // Four fingers reaching ahead, curling shut as it grabs; each ends in a yellow claw.
    for (int f = 0; f < 4; ++f) {
        // The fingers start at 1.2, 0.85, 0.5 and 0.15 radians above forward, the top one longest.
        float angle = 1.2f - 0.35f * float(f);
        Vec2 p = palm + ahead(m, angle) * (m.R * 0.19f);
        float len = m.R * (0.26f - 0.02f * float(f));
        for (int joint = 0; joint < 3; ++joint) {
            // The bend adds up over the three joints. The top finger ends at 1.2 - 0.6 = 0.6
            // radians when open, and at 1.2 - 1.95 = -0.75 when shut, pointing down and ahead.
            // Keeping angle outside the joint loop is what makes it curl instead of tilt.
            angle -= 0.2f + 0.45f * grab;
            const Vec2 q = p + ahead(m, angle) * len;
            m.batch.addRimmedLine(p, q, m.R * 0.1f, 2, fill, rim);
            p = q;
            len *= 0.8f;
        }
        // The claw starts where the last joint ended and bends half a radian further in the same
        // sense as the curl.
        m.batch.addLine(p, p + ahead(m, angle - 0.5f) * (m.R * 0.1f), std::max(2.0f, m.R * 0.045f), rim);
    }
    const Vec2 thumb = palm + ahead(m, -0.5f) * (m.R * 0.28f);
    m.batch.addRimmedLine(palm, thumb, m.R * 0.11f, 2, fill, rim);
    // The outer part of the thumb lifts from 0.3 to 0.7 radians during the grab, closing towards
    // the fingers as they come down.
    m.batch.addRimmedLine(thumb, thumb + ahead(m, 0.3f + 0.4f * grab) * (m.R * 0.18f), m.R * 0.09f, 2, fill,
                          rim);
}

// Bascot: a fist of rock bursts from the ground and punches forward, throwing stones ahead.
void stoneFist(const Moment& m) {
    const float up = ramp(m.t, 0, 0.09f), a = fadeOut(m, 0.6f);
    const Color stone = alpha(tinted({0.58f, 0.42f, 0.3f, 1}, m.tint), a),
                dark = alpha(tinted({0.3f, 0.2f, 0.14f, 1}, m.tint), a),
                light = alpha(tinted({0.82f, 0.66f, 0.48f, 1}, m.tint), a),
                band = alpha(tinted({0.84f, 0.16f, 0.16f, 1}, m.tint), a);
    const Vec2 root = at(m, -0.5f, -1.0f);
    // The punch carries the wrist from the root at (-0.5, -1) to (0.25, -0.1).
    const Vec2 wrist = at(m, -0.5f + 0.75f * up, -1 + 0.9f * up);
    // At the very start wrist and root coincide. The tiny push up and ahead then decides the
    // direction; without it unitOf would fall back to (1, 0) and lay the fist flat to the right
    // whatever the facing. Once the arm has length the push hardly matters.
    const Vec2 along = unitOf(wrist - root + Vec2{m.facing * 0.01f, 0.01f});
    const Vec2 side{-along.y, along.x};
    // Rubble heaped round the root, then the forearm with its cracks and the glove's red band.
    for (int i = 0; i < 5; ++i)
        m.batch.addRotatedRect(root + Vec2{(float(i) - 2) * m.R * 0.14f, m.R * 0.03f},
                               {m.R * 0.08f, m.R * 0.06f}, unit(m.seed, uint32_t(i)) * 3,
                               i % 2 ? stone : dark);
    m.batch.addRimmedLine(root, wrist, m.R * 0.34f, 3, stone, dark);
    // Two cracks, at 0.3 and 0.6 of the forearm, placed along the arm so that they travel with it.
    for (int k = 1; k <= 2; ++k) {
        const Vec2 c = root + (wrist - root) * (0.3f * float(k));
        m.batch.addLine(c + side * (m.R * 0.1f), c + along * (m.R * 0.08f), std::max(1.5f, m.R * 0.025f),
                        dark);
    }
    const Vec2 cuff = wrist - along * (m.R * 0.03f);
    // Drawn over the forearm but before the fist, whose disc can then overlap the band like a hand
    // in a cuff.
    m.batch.addLine(cuff + side * (m.R * 0.18f), cuff - side * (m.R * 0.18f), m.R * 0.08f, band);
    const Vec2 fist = wrist + along * (m.R * 0.22f);
    m.batch.addRimmedCircle(fist, m.R * 0.27f, 3, stone, dark);
    // The knuckles sit at 0.18, 0.06, -0.06 and -0.18 R across the arm. The row is even about the
    // axis, so it looks the same for either facing.
    for (int k = 0; k < 4; ++k)
        m.batch.addRimmedCircle(fist + along * (m.R * 0.2f) + side * (m.R * (0.18f - 0.12f * float(k))),
                                m.R * 0.085f, 2, light, dark);
    // Stones thrown ahead by the punch.
    for (int i = 0; i < 8; ++i) {
        // Stones leave between 0.05 and 0.13 and fly for 0.4, so all have landed by 0.53, before
        // the fade starts at 0.6.
        const float start = 0.05f + 0.08f * unit(m.seed, uint32_t(i), 1);
        const float k = std::clamp((m.t - start) / 0.4f, 0.0f, 1.0f);
        if (!(k > 0) || k >= 1) continue;
        // The push upwards is at most 0.5 against a pull of 1.2, so a stone ends 0.7 to 1.2 half
        // heights below the fist.
        const Vec2 p = fist + Vec2{m.facing * (0.2f + 0.8f * unit(m.seed, uint32_t(i), 2)) * k * m.px.half.x,
                                   (0.5f * unit(m.seed, uint32_t(i), 3) * k - 1.2f * k * k) * m.px.half.y};
        m.batch.addRotatedRect(p, {m.R * 0.05f, m.R * 0.04f}, m.seconds * 9 * unit(m.seed, uint32_t(i), 4),
                               i % 3 ? stone : light);
    }
}

// Haskin: ice spikes shoot up one after another, leaning the cast's way, then shatter.
void frostSpike(const Moment& m) {
    const float a = fadeOut(m, 0.6f), shatter = ramp(m.t, 0.7f, 1);
    const Color ice = alpha(tinted({0.62f, 0.85f, 1.0f, 0.9f}, m.tint), a),
                face = alpha(tinted({0.9f, 0.97f, 1, 1}, m.tint), a),
                deep = alpha(tinted({0.25f, 0.5f, 0.85f, 1}, m.tint), a);
    m.batch.addLine(at(m, -0.85f, -0.98f), at(m, 0.95f, -0.98f), m.R * 0.08f, alpha(ice, 0.5f));
    constexpr int kSpikes = 6;
    for (int i = 0; i < kSpikes; ++i) {
        const float s = float(i) / float(kSpikes - 1);
        // A spike starts 0.018 after the one before it and takes 0.07 to grow, so the sixth is up
        // at 0.16. Breaking then lowers them all to 0.4 of their height.
        const float grow = ramp(m.t, 0.018f * float(i), 0.018f * float(i) + 0.07f) * (1 - 0.6f * shatter);
        if (!(grow > 0)) continue;
        const float u = -0.75f + 1.6f * s, half = 0.12f + 0.04f * unit(m.seed, uint32_t(i));
        // The row climbs ahead: the nearest spike is 0.7 high and the farthest 1.6.
        const float height = (0.7f + 0.9f * s) * grow;
        const Vec2 left = at(m, u - half, -1), right = at(m, u + half, -1);
        // The lean is a share of the present height, so the tip moves in a straight slanting line
        // as the spike grows or sinks.
        const Vec2 tip = at(m, u + 0.12f * height, -1 + height);
        const Vec2 ridge = at(m, u + 0.02f, -1);
        // The ridge divides the spike into two faces, and the lighter one on the forward side
        // makes it look solid.
        m.batch.addTriangle(left, ridge, tip, ice);
        m.batch.addTriangle(ridge, right, tip, face);
        m.batch.addLine(left, tip, std::max(1.5f, m.R * 0.02f), deep);
        m.batch.addLine(right, tip, std::max(1.5f, m.R * 0.02f), deep);
        if (shatter > 0) // shards falling off as it breaks
            for (int k = 0; k < 3; ++k) {
                // Shards are placed from the tip, which is itself sinking, and fall further as
                // shatter grows. Adding 5 to k gives the drop a different roll from the sideways
                // drift, so the two are not tied together.
                const Vec2 p =
                    tip +
                    Vec2{m.facing * (unit(m.seed, uint32_t(i), uint32_t(k)) - 0.3f) * m.R * 0.5f * shatter,
                         -m.R * 1.2f * shatter * (0.5f + unit(m.seed, uint32_t(i), uint32_t(k) + 5))};
                m.batch.addRotatedRect(p, {m.R * 0.03f, m.R * 0.05f}, float(k) + m.seconds * 6, face);
            }
    }
    // A small cross of light runs along the row twice a second, rising as the spikes do. It dims
    // to nothing at the far end, which hides its return.
    const float glint = std::fmod(m.seconds * 2 + unit(m.seed, 9), 1.0f);
    const Vec2 g = at(m, -0.75f + 1.6f * glint, -0.4f + 0.6f * glint);
    m.batch.addLine(g - Vec2{m.R * 0.06f, 0}, g + Vec2{m.R * 0.06f, 0}, 2, alpha(face, a * (1 - glint)));
    m.batch.addLine(g - Vec2{0, m.R * 0.06f}, g + Vec2{0, m.R * 0.06f}, 2, alpha(face, a * (1 - glint)));
}

// Kestrin: a thorned vine springs up behind, then lashes down ahead and cracks at its tip.
void vineLash(const Moment& m) {
    // The lash starts at 0.04, just as the raise ends, so the vine stands at full height before it
    // comes down.
    const float raise = ramp(m.t, 0, 0.04f), lash = ramp(m.t, 0.04f, 0.11f), a = fadeOut(m);
    const Color vine = alpha(tinted({0.2f, 0.6f, 0.25f, 1}, m.tint), a),
                dark = alpha(tinted({0.08f, 0.3f, 0.1f, 1}, m.tint), a),
                leaf = alpha(tinted({0.45f, 0.85f, 0.35f, 1}, m.tint), a),
                thorn = alpha(tinted({0.83f, 0.33f, 0.0f, 1}, m.tint), a);
    const Vec2 root = at(m, -0.85f, -1);
    const Vec2 bend = at(m, -0.6f + 0.5f * lash, -1 + (2.2f - 0.6f * lash) * raise);
    // Raised, the tip is at (-0.4, 1.3), above the box. After the lash it is at (0.95, -0.45).
    // Until raise leaves 0, root, bend and tip all lie on the ground line.
    const Vec2 tip = at(m, -0.4f + 1.35f * lash, -1 + (2.3f - 1.75f * lash) * raise);
    constexpr int kSegments = 16;
    Vec2 prev = root;
    for (int i = 1; i <= kSegments; ++i) {
        const float s = float(i) / float(kSegments);
        // A quadratic curve: it starts at root and ends at tip, while bend only draws it aside.
        // Halfway along, the weights are 0.25, 0.5 and 0.25.
        const Vec2 p = root * ((1 - s) * (1 - s)) + bend * (2 * s * (1 - s)) + tip * (s * s);
        const float w = std::max(3.0f, m.R * 0.16f * (1 - 0.7f * s));
        m.batch.addRimmedLine(prev, p, w, 2, vine, dark);
        // The direction of this segment, with n a quarter turn from it. Thorns sit on the n side
        // and the two leaves on the other. unitOf covers a segment that has no length.
        const Vec2 d = unitOf(p - prev), n{-d.y, d.x};
        if (i % 3 == 0) // a thorn on the outer side
            m.batch.addTriangle(p + n * (w * 0.4f), p + n * (w * 0.4f) + d * (w * 0.6f), p + n * (w * 1.3f),
                                thorn);
        if (i == 4 || i == 9) {
            const Vec2 c = p - n * (w * 1.4f);
            m.batch.addRotatedRect(c, {w * 0.9f, w * 0.4f}, std::atan2(d.y, d.x) + 0.6f, leaf);
        }
        prev = p;
    }
    // Rises with the lash, peaks as it finishes at 0.11 and is gone by 0.3. The product keeps it
    // at 0 while the vine is still being raised.
    const float crack = lash * (1 - ramp(m.t, 0.11f, 0.3f));
    if (crack > 0)
        for (int i = 0; i < 6; ++i) {
            const Vec2 d = dirOf(float(i) * kPi / 3 + 0.3f);
            m.batch.addLine(tip + d * (m.R * 0.05f), tip + d * (m.R * (0.1f + 0.2f * crack)), 2,
                            alpha(leaf, crack * a));
        }
}

// Orbeck: a giant axe of light swings from behind over the head and bites the ground ahead.
void axeCleave(const Moment& m) {
    const float swing = ramp(m.t, 0, 0.1f), a = fadeOut(m);
    const Color steel = alpha(tinted({0.78f, 0.82f, 0.9f, 0.95f}, m.tint), a),
                edge = alpha(tinted({1, 1, 1, 1}, m.tint), a),
                haft = alpha(tinted({0.32f, 0.23f, 0.18f, 1}, m.tint), a),
                ember = alpha(tinted({0.75f, 0.15f, 0.12f, 1}, m.tint), a);
    const Vec2 pivot = at(m, -0.95f, 0.05f);
    const float length = m.px.half.x * 1.35f;
    // 1.9 radians is about 109 degrees, a little behind upright. The swing ends at -0.3, about 17
    // degrees below forward.
    const float angle = 1.9f - 2.2f * swing; // from up and behind to down ahead
    // The swept path, bright just behind the blade.
    aheadArc(m, pivot, length * 0.95f, std::min(1.9f, angle + 0.9f), angle, m.R * 0.14f, alpha(steel, 0.25f),
             8);
    // Both directions come from ahead, so n stays on the cutting side for either facing. A plain
    // quarter turn of d would put the blade on the back of the axe when the cast goes left.
    const Vec2 d = ahead(m, angle), n = ahead(m, angle - kPi * 0.5f); // n: the way it cuts
    const Vec2 head = pivot + d * length;
    m.batch.addRimmedLine(pivot, head + d * (m.R * 0.1f), m.R * 0.07f, 2, haft, alpha(steel, 0.6f));
    // The blade: a broad crescent on the cutting side, rimmed dark, its edge a bright arc.
    constexpr int kEdge = 8;
    const float reach = m.R * 0.62f, span = 1.05f;
    // A point of the edge for k from 0 to 1. The middle lies a full reach out along n; the ends
    // come back to half of that and spread 0.78 of the reach along the haft. grow scales the curve
    // about the head, which serves the outline, the fill and the bright line alike.
    auto edgeAt = [&](float k, float grow) {
        const float theta = -span + 2 * span * k;
        return head + n * (reach * std::cos(theta) * grow) + d * (reach * std::sin(theta) * grow * 0.9f);
    };
    // The larger dark fan goes first and the steel one covers all but its border.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 1.08f : 1.0f;
        const Color fill = pass == 0 ? haft : steel;
        for (int i = 0; i < kEdge; ++i)
            m.batch.addTriangle(head, edgeAt(float(i) / kEdge, grow), edgeAt(float(i + 1) / kEdge, grow),
                                fill);
    }
    for (int i = 0; i < kEdge; ++i)
        m.batch.addLine(edgeAt(float(i) / kEdge, 0.97f), edgeAt(float(i + 1) / kEdge, 0.97f),
                        std::max(2.0f, m.R * 0.05f), edge);
    m.batch.addCircle(head + n * (reach * 0.45f), m.R * 0.1f, alpha(ember, 0.8f));
    const Vec2 bite = head + n * reach;
    m.batch.addRimmedCircle(head, m.R * 0.07f, 2, haft, steel);
    // Where it bites: a crack, a red glow and sparks thrown ahead.
    const float hit = swing >= 1 ? 1 - ramp(m.t, 0.1f, 0.5f) : 0;
    // hit is 0 during the swing, jumps to 1 as the blade arrives at 0.1 and falls to 0 by 0.5.
    // Thus 1 - hit serves as the age of the blow, widening the glow and the sparks as they fade.
    if (hit > 0) {
        // A bite below the bottom of the box is raised to that edge, so the glow and the crack lie
        // on the ground.
        const Vec2 ground{bite.x, std::max(bite.y, m.px.minY())};
        m.batch.addCircle(ground, m.R * (0.2f + 0.3f * (1 - hit)), alpha(ember, 0.5f * hit));
        for (int i = 0; i < 7; ++i) {
            const Vec2 s = ahead(m, 0.2f + 1.1f * unit(m.seed, uint32_t(i)));
            const float r = m.R * (0.1f + 0.5f * (1 - hit)) * (0.6f + 0.6f * unit(m.seed, uint32_t(i), 1));
            m.batch.addLine(ground + s * (r * 0.6f), ground + s * r, 2, alpha(edge, hit));
        }
        m.batch.addLine(ground, ground + Vec2{m.facing * m.R * 0.6f, 0}, std::max(1.5f, m.R * 0.03f),
                        alpha(haft, hit));
    }
}

// Quillan: golden swords plunge into the ground one after another, marching ahead.
void swordRain(const Moment& m) {
    const float a = fadeOut(m, 0.6f);
    const Color gold = alpha(tinted({1, 0.86f, 0.4f, 1}, m.tint), a),
                white = alpha(tinted({1, 1, 0.92f, 1}, m.tint), a),
                guard = alpha(tinted({0.49f, 0.24f, 0.6f, 1}, m.tint), a);
    constexpr int kSwords = 6;
    for (int i = 0; i < kSwords; ++i) {
        // Swords follow one another by 0.016 and fall for 0.05, so the sixth is in the ground at
        // 0.13.
        const float start = 0.016f * float(i), fall = ramp(m.t, start, start + 0.05f);
        if (!(m.t > start)) continue;
        // The places run from -0.7 to 0.9. A tip starts 0.25 behind its place and 2.6 above its
        // end, which is slightly under the ground line so that the sword looks stuck in.
        const float u = -0.7f + 0.32f * float(i);
        // They come down at a slant from behind, so the row reads as marching the cast's way.
        const Vec2 tip = at(m, u - 0.25f * (1 - fall), -1.05f + 2.6f * (1 - fall));
        // The same 0.25 and 2.6 as in the fall, scaled to pixels, so the blade points along its
        // own path. Change them in both places or the sword will slide sideways as it drops.
        const Vec2 d = unitOf(Vec2{-m.facing * 0.25f * m.px.half.x, 2.6f * m.px.half.y}); // tip to hilt
        const Vec2 n{-d.y, d.x};
        const float blade = m.R * 0.75f;
        // The sword is built upwards from the tip, so the point is what follows the fall and the
        // rest trails behind it.
        const Vec2 hilt = tip + d * blade;
        m.batch.addTriangle(tip, hilt + n * (m.R * 0.06f), hilt - n * (m.R * 0.06f), gold);
        m.batch.addLine(tip + d * (m.R * 0.1f), hilt, std::max(1.0f, m.R * 0.015f), white);
        m.batch.addLine(hilt + n * (m.R * 0.16f), hilt - n * (m.R * 0.16f), m.R * 0.05f, guard);
        m.batch.addLine(hilt, hilt + d * (m.R * 0.18f), m.R * 0.045f, guard);
        m.batch.addCircle(hilt + d * (m.R * 0.22f), m.R * 0.045f, gold);
        if (fall >= 1) { // a flash where it went in
            // The flash belongs to the landing and not to the cast: sword 0 lands at 0.05 and its
            // ring widens and fades until 0.2.
            const float k = std::clamp((m.t - start - 0.05f) / 0.15f, 0.0f, 1.0f);
            if (k < 1)
                flatRing(m, at(m, u, -1), m.R * (0.1f + 0.25f * k), m.R * 0.04f, 2, alpha(white, 1 - k));
        }
    }
}

} // namespace game::bolt
