// The own bolts that fly or fall the cast's way: stars, cog, petals, fan, sand drill, flame jet and
// shield (bolt_painter.h).
#include <algorithm>
#include <cmath>

#include "platform/render/shape_batch.h"
#include "presentation/draw/bolt_drawings.h"
#include "presentation/draw/effect_math.h"

namespace game::bolt {

using namespace engine;
using namespace effect_math;

namespace {

// Builds a point from two triangles, one from the centre to the inner corners and one from those
// corners to the tip. The inner corners sit at 0.42 r, half a step to either side, so neighbouring
// points share them and the star closes without gaps or overlaps, which would show in a
// translucent colour.
void fivePointStar(ShapeBatch& b, Vec2 c, float r, float turn, Color color) {
    const float step = 2 * kPi / 5;
    for (int j = 0; j < 5; ++j) {
        const float a = turn + step * float(j);
        const Vec2 tip = c + dirOf(a) * r;
        const Vec2 in0 = c + dirOf(a - step * 0.5f) * (r * 0.42f),
                   in1 = c + dirOf(a + step * 0.5f) * (r * 0.42f);
        b.addTriangle(c, in0, in1, color);
        b.addTriangle(tip, in0, in1, color);
    }
}

// Fast at first and slow at the end: 0.5 gives 0.75. It holds only for k in 0..1, as past 1 the
// curve turns back (2 gives 0), so callers clamp first.
float easeOut(float k) { return 1 - (1 - k) * (1 - k); }

} // namespace

// Sirvin: golden stars fall at a slant from behind onto the ground ahead, trailing violet.
void fallingStars(const Moment& m) {
    // The fade waits until the show is over: the last star starts at 0.12, lands at 0.24 and its
    // ring is gone by 0.49.
    const float a = fadeOut(m, 0.6f);
    const Color gold = alpha(tinted({1, 0.85f, 0.3f, 1}, m.tint), a),
                violet = alpha(tinted({0.7f, 0.4f, 1.0f, 1}, m.tint), a), white = alpha(m.tint, a);
    constexpr int kStars = 5;
    for (int i = 0; i < kStars; ++i) {
        const float start = 0.03f * float(i);
        if (!(m.t > start)) continue;
        const float k = std::clamp((m.t - start) / 0.12f, 0.0f, 1.0f);
        // Landing points run from -0.45 to 0.87 across the box. A star starts 0.75 behind its own
        // and above the top edge, which gives the whole row the same slant.
        const float land = -0.45f + 0.33f * float(i);
        const Vec2 from = at(m, land - 0.75f, 1.6f), to = at(m, land, -0.9f);
        const Vec2 p = from + (to - from) * k;
        const float r = m.R * (0.2f + 0.05f * unit(m.seed, uint32_t(i)));
        if (k < 1) {
            // The trail covers the last 0.35 of the fall. The floor at 0 keeps it from reaching
            // back beyond the starting point while the star is young.
            const Vec2 back = from + (to - from) * std::max(0.0f, k - 0.35f);
            m.batch.addLine(back, p, r * 0.9f, alpha(violet, 0.35f));
            m.batch.addLine(back, p, r * 0.3f, alpha(gold, 0.7f));
        }
        // The turn follows game time and not k, so a landed star goes on spinning until it fades.
        // The added i keeps the five from turning in step.
        fivePointStar(m.batch, p, r, m.seconds * 7 * -m.facing + float(i), gold);
        m.batch.addCircle(p, r * 0.25f, white);
        if (k >= 1) { // it lands: rays and a ring of light on the ground
            // s is the age of the landing over a quarter of the life: star 0 lands at 0.12, so its
            // ring and rays grow and fade until 0.37.
            const float s = std::clamp((m.t - start - 0.12f) / 0.25f, 0.0f, 1.0f);
            if (s < 1) {
                flatRing(m, to, r * (1 + 2 * s), r * 0.3f * (1 + s), 2, alpha(violet, 1 - s));
                for (int j = 0; j < 4; ++j) {
                    // The four angles go from 27 to about 151 degrees, so the rays leave the
                    // ground upwards and none points into it.
                    const Vec2 d = dirOf(kPi * (0.15f + 0.23f * float(j)));
                    m.batch.addLine(to + d * (r * (0.8f + s)), to + d * (r * (1.3f + 2 * s)), 2,
                                    alpha(gold, 1 - s));
                }
            }
        }
    }
}

// Yorrel: a toothed cog rolls along the ground ahead, spraying sparks behind it.
void cogSaw(const Moment& m) {
    // The roll takes the first 0.45 of the life and the cog then stands at the end of its path
    // until the fade from 0.65 removes it.
    const float roll = easeOut(std::clamp(m.t / 0.45f, 0.0f, 1.0f)), a = fadeOut(m, 0.65f);
    const Color orange = alpha(tinted({0.95f, 0.6f, 0.07f, 1}, m.tint), a),
                dark = alpha(tinted({0.18f, 0.25f, 0.33f, 1}, m.tint), a),
                spark = alpha(tinted({1, 0.95f, 0.6f, 1}, m.tint), a);
    const float r = m.R * 0.36f, u = -0.75f + 1.55f * roll;
    const Vec2 contact = at(m, u, -1), c = contact + Vec2{0, r * 1.05f};
    // Distance over radius gives the angle of a wheel that does not slip, negative because rolling
    // to the right turns it clockwise. If half.x equals R, the path of 1.55 turns it by 1.55 /
    // 0.36, about 4.3 radians. Changing r or the path keeps the two matched, because both are read
    // here.
    const float spin = -m.facing * (u * m.px.half.x) / r; // it rolls, it does not slide
    // This is the part of the path still to go. It shortens and dims the streaks to nothing as the
    // cog stops, while the sparks keep a base strength of 0.3.
    const float speed = 1 - roll;
    for (int i = 0; i < 3; ++i) { // the rush of its roll
        const Vec2 y{0, r * (0.5f * float(i) - 0.5f)};
        m.batch.addLine(c + y - Vec2{m.facing * r * 1.2f, 0},
                        c + y - Vec2{m.facing * r * (1.3f + 2.5f * speed), 0}, std::max(1.5f, r * 0.08f),
                        alpha(orange, 0.5f * speed));
    }
    for (int i = 0; i < 7; ++i) { // sparks where it bites the ground, thrown back
        const float k = std::fmod(m.seconds * 5 + unit(m.seed, uint32_t(i)), 1.0f);
        // The height is a small arc: with a roll of 0.5 it is 0.9k - k * k times r, highest at k =
        // 0.45 and back on the ground at 0.9. A spark that dips lower by the end has faded with 1
        // - k.
        const Vec2 p = contact + Vec2{-m.facing * k * r * 1.8f,
                                      k * r * (0.4f + unit(m.seed, uint32_t(i), 1)) - k * k * r};
        m.batch.addLine(p, p + Vec2{-m.facing * r * 0.15f, r * 0.05f}, 2,
                        alpha(spark, (1 - k) * (0.3f + speed)));
    }
    constexpr int kTeeth = 10;
    // Teeth come first so that the disc drawn after them covers their roots. The larger dark piece
    // under the orange one leaves an outline.
    for (int j = 0; j < kTeeth; ++j) {
        const float angle = spin + 2 * kPi * float(j) / kTeeth;
        m.batch.addRotatedRect(c + dirOf(angle) * (r * 0.95f), {r * 0.17f, r * 0.13f}, angle, dark);
        m.batch.addRotatedRect(c + dirOf(angle) * (r * 0.93f), {r * 0.13f, r * 0.09f}, angle, orange);
    }
    m.batch.addRimmedCircle(c, r * 0.82f, 3, orange, dark);
    m.batch.addCircle(c, r * 0.55f, dark, std::max(1.5f, r * 0.06f));
    // These studs take their angle from spin as the teeth do, so the face is seen to roll with the
    // rim.
    for (int j = 0; j < 4; ++j)
        m.batch.addCircle(c + dirOf(spin + kPi * (0.25f + 0.5f * float(j))) * (r * 0.55f), r * 0.12f, dark);
    m.batch.addCircle(c, r * 0.22f, dark);
}

// Celder: a ribbon weaves forward with a stream of pink petals spiralling round it.
void petalGust(const Moment& m) {
    const float head = easeOut(std::clamp(m.t / 0.14f, 0.0f, 1.0f)), a = fadeOut(m, 0.6f);
    const Color pink = alpha(tinted({0.96f, 0.62f, 0.66f, 1}, m.tint), a),
                white = alpha(tinted({1, 0.95f, 0.96f, 1}, m.tint), a),
                ribbon = alpha(tinted({0.58f, 0.19f, 0.15f, 1}, m.tint), a);
    // The tip shoots from -0.95 to 0.95 in the first 0.14 of the life, then drifts on by 0.15 per
    // life, ending near 1.08. The max holds the drift at zero until the rush is done.
    const float tail = -0.95f, tip = -0.95f + 1.9f * head + 0.15f * std::max(0.0f, m.t - 0.14f);
    // The height of the ribbon at share s of its length. The swing grows from 0.14 at the tail to
    // 0.35 at the tip, and subtracting the time sends the wave forward. Ribbon and petals both ask
    // this function, which keeps the petals wound round the ribbon.
    auto weave = [&](float s) {
        return -0.2f + 0.35f * std::sin(s * 2 * kPi * 1.3f - m.seconds * 10) * (0.4f + 0.6f * s);
    };
    constexpr int kSegments = 16;
    Vec2 prev = at(m, tail, weave(0));
    for (int i = 1; i <= kSegments; ++i) {
        const float s = float(i) / float(kSegments);
        const Vec2 p = at(m, tail + (tip - tail) * s, weave(s));
        m.batch.addLine(prev, p, std::max(3.0f, m.R * 0.09f * (1.2f - 0.8f * s)), ribbon);
        prev = p;
    }
    constexpr int kPetals = 24;
    for (int i = 0; i < kPetals; ++i) {
        // A petal keeps its share of the ribbon for life, so the swarm spreads out as the tip
        // advances and needs no positions stored between frames.
        const float s = unit(m.seed, uint32_t(i));
        const float swirl = m.seconds * 7 + float(i) * 1.7f;
        const Vec2 p = at(m, tail + (tip - tail) * s, weave(s) + 0.28f * std::sin(swirl) * (0.3f + 0.7f * s));
        // Sine moves the petal up and down and cosine of the same angle sizes it, from half to
        // full. It therefore looks nearer on one crossing of the ribbon and farther on the next,
        // like a circle seen from the side.
        const float size =
            m.R * (0.09f + 0.04f * unit(m.seed, uint32_t(i), 1)) * (0.75f + 0.25f * std::cos(swirl));
        const float turn = m.seconds * 5 * -m.facing + float(i);
        const Color c = i % 3 ? pink : white;
        m.batch.addRotatedRect(p, {size, size * 0.5f}, turn, c);
        // A disc on one end of the rectangle rounds it into a petal.
        m.batch.addCircle(p + dirOf(turn) * size, size * 0.5f, c);
    }
}

// Ferrow: a folding fan of wind opens towards the cast's side and sends its gusts on ahead.
void fanGale(const Moment& m) {
    const float open = ramp(m.t, 0, 0.08f), a = fadeOut(m);
    const Color teal = alpha(tinted({0.05f, 0.38f, 0.32f, 1}, m.tint), a),
                pale = alpha(tinted({0.55f, 0.85f, 0.78f, 1}, m.tint), a),
                rib = alpha(tinted({0.9f, 0.6f, 0.4f, 1}, m.tint), a);
    const Vec2 pivot = at(m, -0.9f, -0.3f);
    // The fan opens from 0.08 to 0.63 radians on either side of forward. The 0.08 gives the closed
    // fan some width, so it starts as a folded bundle and not as a single line.
    const float length = m.px.half.x * 0.75f, spread = 0.08f + 0.55f * open;
    constexpr int kRibs = 9;
    // Nine ribs enclose eight leaves, hence j + 1. A leaf is a four-sided strip cut into two
    // triangles, and it starts at 0.3 of the length so that bare ribs show near the pivot.
    for (int j = 0; j + 1 < kRibs; ++j) {
        const float a0 = -spread + 2 * spread * float(j) / (kRibs - 1),
                    a1 = -spread + 2 * spread * float(j + 1) / (kRibs - 1);
        const Vec2 in0 = pivot + ahead(m, a0) * (length * 0.3f), in1 = pivot + ahead(m, a1) * (length * 0.3f);
        const Vec2 out0 = pivot + ahead(m, a0) * length, out1 = pivot + ahead(m, a1) * length;
        const Color leaf = j % 2 ? teal : pale;
        m.batch.addTriangle(in0, out0, out1, leaf);
        m.batch.addTriangle(in0, out1, in1, leaf);
    }
    // The ribs repeat the angle formula of the leaves and are drawn over them, hiding the seams. A
    // change to one formula must be made in the other.
    for (int j = 0; j < kRibs; ++j) {
        const float angle = -spread + 2 * spread * float(j) / (kRibs - 1);
        m.batch.addLine(pivot, pivot + ahead(m, angle) * (length * 1.02f), std::max(1.5f, m.R * 0.025f), rib);
    }
    aheadArc(m, pivot, length, -spread, spread, std::max(2.0f, m.R * 0.03f), rib);
    m.batch.addRimmedCircle(pivot, m.R * 0.05f, 2, rib, teal);
    // Its gusts: arcs of wind leaving the rim and rolling on ahead.
    if (open > 0.5f)
        for (int i = 0; i < 3; ++i) {
            // Runs on the life t and not on game time, so the gusts keep pace with a stretched or
            // shortened copy. The arcs are a third of a cycle apart, and a gust has faded out by
            // the time k wraps to 0.
            const float k = std::fmod(m.t * 2.2f + float(i) / 3, 1.0f);
            aheadArc(m, pivot, length * (1.1f + 1.5f * k), -spread * 0.9f, spread * 0.9f,
                     std::max(2.0f, m.R * 0.07f * (1 - 0.5f * k)), alpha(pale, 1 - k), 12);
        }
}

// Illard: a drill of sand corkscrews forward, wide behind, its point ahead.
void sandSpiral(const Moment& m) {
    const float go = ramp(m.t, 0, 0.2f), a = fadeOut(m, 0.6f);
    const Color sand = alpha(tinted({0.86f, 0.7f, 0.45f, 1}, m.tint), a),
                dark = alpha(tinted({0.43f, 0.17f, 0.0f, 1}, m.tint), a);
    // The tail stays put while the head goes from -0.4 to 0.85, so the drill lengthens instead of
    // sliding. Its point reaches 0.14 further, to 0.99, just inside the box.
    const float tail = -0.95f, head = -0.4f + 1.25f * go, axis = -0.35f;
    for (int i = 0; i < 5; ++i) { // the dust it leaves behind
        const float k = std::fmod(m.seconds * 1.2f + unit(m.seed, uint32_t(i)), 1.0f);
        m.batch.addCircle(at(m, tail - 0.1f * k, axis + (unit(m.seed, uint32_t(i), 1) - 0.5f) * 0.6f),
                          m.R * (0.08f + 0.12f * k), alpha(sand, 0.3f * (1 - k)));
    }
    constexpr int kGrains = 36;
    for (int strand = 0; strand < 2; ++strand)
        for (int i = 0; i < kGrains; ++i) {
            const float s = float(i) / float(kGrains - 1);
            // Five turns along the length, the second strand half a turn from the first. The time
            // term spins both about 3.5 times a second. Neighbouring grains are 10 * kPi / 35,
            // about 0.9 radians apart, so far fewer grains would break the strands into loose
            // dots.
            const float theta = s * 5 * 2 * kPi - m.seconds * 22 + float(strand) * kPi;
            // Narrows from 0.57 R at the tail to 0.12 R at the head, which is also half the base
            // of the closing triangle, so the point joins on without a step.
            const float radius = m.R * (0.12f + 0.45f * (1 - s));
            // The cosine stands for nearness: it takes a grain from 0.03 R and dark at the back to
            // 0.08 R and sandy at the front. Only size and shade carry the depth, as the grains
            // are drawn in strand order.
            const float depth = std::cos(theta);
            const Vec2 p = at(m, tail + (head - tail) * s, axis) + Vec2{0, radius * std::sin(theta)};
            m.batch.addCircle(p, std::max(2.0f, m.R * (0.055f + 0.025f * depth)),
                              mixC(dark, sand, 0.5f + 0.5f * depth));
        }
    const Vec2 point = at(m, head + 0.14f, axis), base = at(m, head, axis);
    m.batch.addTriangle(base + Vec2{0, m.R * 0.12f}, base - Vec2{0, m.R * 0.12f}, point, sand);
    m.batch.addLine(base, point, std::max(1.5f, m.R * 0.03f), dark);
}

// Nadrel: a jet of flame roars from the hand, widening ahead, with embers at its end.
void flameJet(const Moment& m) {
    const float reach = ramp(m.t, 0, 0.07f), a = fadeOut(m);
    // Ordered from the outer flame to the core and paired by index with the scales below. The wide
    // dark layer has to be drawn first or it would cover the bright ones.
    const Color layers[] = {alpha(tinted({0.6f, 0.1f, 0.05f, 0.8f}, m.tint), a),
                            alpha(tinted({1, 0.45f, 0.1f, 0.9f}, m.tint), a),
                            alpha(tinted({1, 0.85f, 0.3f, 1}, m.tint), a)};
    const float scales[] = {1.0f, 0.65f, 0.3f};
    const float from = -0.92f, length = 1.9f * reach;
    // The wavering centre line of the jet. Body, tongues and embers all take their places from it,
    // so they sway together. With reach at 0 the line has no length and the flame sits at the
    // hand.
    auto along = [&](float s) {
        return at(m, from + length * s, -0.2f + 0.05f * std::sin(s * 7 - m.seconds * 30));
    };
    // Widens with distance up to s = 0.85, about 0.46 R before the flicker, then closes to 0 at
    // the end: s = 0.95 leaves about 0.17 R. The minimum of 2 where it is used keeps the last
    // segment visible.
    auto width = [&](float s) {
        const float taper = s > 0.85f ? (1 - s) / 0.15f : 1;
        return m.R * (0.08f + 0.45f * s) * taper * (0.85f + 0.15f * std::sin(m.seconds * 40 + s * 11));
    };
    constexpr int kSegments = 10;
    for (int layer = 0; layer < 3; ++layer) {
        Vec2 prev = along(0);
        for (int i = 1; i <= kSegments; ++i) {
            const float s = float(i) / float(kSegments);
            const Vec2 p = along(s);
            m.batch.addLine(prev, p, std::max(2.0f, width(s) * scales[layer]), layers[layer]);
            prev = p;
        }
    }
    for (int i = 0; i < 6; ++i) { // tongues licking up off its top, swept back
        // The six tongues stand from 0.25 to 0.85 of the length, ending where the taper begins.
        const float s = 0.25f + 0.12f * float(i);
        const Vec2 base = along(s) + Vec2{0, width(s) * 0.4f};
        // The factor stays between 0.1 and 0.9, so a tongue shrinks and grows but does not flip
        // over into the flame.
        const float lick = width(s) * (0.5f + 0.4f * std::sin(m.seconds * 35 + float(i) * 2));
        m.batch.addTriangle(base - Vec2{m.facing * width(s) * 0.2f, 0},
                            base + Vec2{m.facing * width(s) * 0.2f, 0},
                            base + Vec2{-m.facing * lick * 0.5f, lick}, layers[1]);
    }
    for (int i = 0; i < 8; ++i) { // embers thrown on from its end
        const float k = std::fmod(m.seconds * 2.5f + unit(m.seed, uint32_t(i)), 1.0f);
        // Taking 0.3 from the roll lets more embers rise than sink. Their opacity includes reach,
        // so none shows before the jet is out.
        const Vec2 p =
            along(1) + Vec2{m.facing * k * m.R * 0.6f, (unit(m.seed, uint32_t(i), 1) - 0.3f) * k * m.R};
        m.batch.addCircle(p, std::max(1.5f, m.R * 0.04f * (1 - k)), alpha(layers[2], reach * (1 - k)));
    }
}

// Jessaly: a kite shield of light rams forward, its chevron pointing the way, shock waves ahead.
void shieldRam(const Moment& m) {
    const float go = ramp(m.t, 0, 0.12f), a = fadeOut(m, 0.6f);
    const Color navy = alpha(tinted({0.12f, 0.38f, 0.55f, 0.95f}, m.tint), a),
                silver = alpha(tinted({0.82f, 0.83f, 0.85f, 1}, m.tint), a),
                light = alpha(tinted({0.7f, 0.9f, 1, 1}, m.tint), a);
    const Vec2 c = at(m, -0.7f + 1.3f * go, -0.3f);
    const float w = m.R * 0.36f, h = m.R * 0.55f;
    // What is left of the charge: the streaks behind the shield shrink from 1.7 R to 0.3 R as it
    // comes to rest.
    const float rush = 1 - go;
    for (int i = 0; i < 5; ++i) { // the rush behind it
        const Vec2 y{0, h * (0.35f * float(i) - 0.7f)};
        m.batch.addLine(c + y - Vec2{m.facing * w, 0},
                        c + y - Vec2{m.facing * (w + m.R * (0.3f + 1.4f * rush)), 0},
                        std::max(1.5f, m.R * 0.035f), alpha(light, 0.2f + 0.6f * rush));
    }
    for (int j = 0; j < 3; ++j) { // shock waves pushed ahead of its face
        // The three waves are a third of a cycle apart. They thin and fade to nothing before they
        // start again, and the factor go holds them back until the shield moves.
        const float pulse = std::fmod(m.seconds * 3 + float(j) / 3, 1.0f);
        aheadArc(m, c, w * (1.3f + 0.9f * pulse), -0.9f, 0.9f, std::max(2.0f, m.R * 0.05f * (1 - pulse)),
                 alpha(light, 0.8f * (1 - pulse) * go), 10);
    }
    // The shield leans into the blow: its top ahead of its point.
    auto local = [&](float x, float y) { return c + Vec2{m.facing * (x + 0.25f * y) * w, y * h}; };
    // The lean shifts a corner by a quarter of its height: the crown moves 0.21 w forward and the
    // bottom point 0.25 w back.
    const Vec2 tl = local(-1, 0.6f), tr = local(1, 0.6f), crown = local(0, 0.85f), point = local(0, -1);
    // The silver pass is 1.12 times larger about c, and the navy one drawn over it leaves a silver
    // border.
    for (int pass = 0; pass < 2; ++pass) {
        const float g = pass == 0 ? 1.12f : 1.0f;
        const Color fill = pass == 0 ? silver : navy;
        auto scaled = [&](Vec2 p) { return c + (p - c) * g; };
        m.batch.addTriangle(scaled(tl), scaled(tr), scaled(point), fill);
        m.batch.addTriangle(scaled(tl), scaled(crown), scaled(tr), fill);
    }
    const Vec2 mid = local(0, 0.05f);
    // Both strokes end at the same forward point, from 0.3 h above and below, which makes the
    // arrowhead.
    m.batch.addLine(mid + Vec2{-m.facing * w * 0.35f, h * 0.3f}, mid + Vec2{m.facing * w * 0.35f, 0},
                    std::max(2.0f, m.R * 0.06f), light);
    m.batch.addLine(mid + Vec2{-m.facing * w * 0.35f, -h * 0.3f}, mid + Vec2{m.facing * w * 0.35f, 0},
                    std::max(2.0f, m.R * 0.06f), light);
}

} // namespace game::bolt
