#include "presentation/draw/dash_motes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_math.h"
#include "presentation/draw/picture_table.h"

namespace game {

using namespace engine;
using namespace effect_math;

namespace {

using Pen = DashPen;
using Drawing = DashDrawing;

Color mainOf(const Pen& p, const Drawing& d, float a) { return alpha(tinted(d.main, p.tint), a); }
Color secondOf(const Pen& p, const Drawing& d, float a) { return alpha(tinted(d.second, p.tint), a); }
float px(const Pen& p, float units) { return std::max(1.0f, units * p.scale); }
// Backwards, away from the way the dash runs.
Vec2 back(const Pen& p) { return {-p.facing, 0}; }
Vec2 turned(Vec2 v, float a) {
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Tamsel: gold sparks flung back, white-hot at the head, cooling to her scarf's red.
void goldSpark(const Pen& p, const Drawing& d, const Mote& m) {
    const float len = p.scale * (0.25f + 0.35f * unit(m.seed, 1)) * (1 - 0.5f * m.age);
    const Vec2 tail = m.at + turned(back(p), (unit(m.seed, 2) - 0.5f) * 0.5f) * len;
    const Color c = mixC(mixC(kWhite, d.main, std::min(1.0f, m.age * 3)), d.second, m.age);
    p.batch.addLine(m.at, tail, px(p, 0.06f * (1 - m.age) + 0.02f), alpha(tinted(c, p.tint), 1 - m.age));
    p.batch.addCircle(m.at, px(p, 0.05f * (1 - m.age)), alpha(kWhite, (1 - m.age) * p.tint.a));
}

// Ulbek: tongues of his aura's flame licking up and back, blue at the root.
void flameTongue(const Pen& p, const Drawing& d, const Mote& m) {
    const float h = p.scale * (0.35f + 0.3f * unit(m.seed, 1)) * (1 - m.age);
    const float sway = std::sin(p.seconds * 22 + unit(m.seed, 2) * 6) * 0.15f;
    const Vec2 tip = m.at + Vec2{(-p.facing * 0.6f + sway) * h, h};
    const Vec2 half{p.scale * 0.12f * (1 - m.age) + 1, 0};
    p.batch.addTriangle(m.at - half, m.at + half, tip, mainOf(p, d, 0.85f * (1 - m.age)));
    p.batch.addTriangle(m.at - half * 0.5f, m.at + half * 0.5f, m.at + (tip - m.at) * 0.55f,
                        alpha(tinted({1, 0.93f, 0.5f, 1}, p.tint), 1 - m.age));
    p.batch.addCircle(m.at, half.x * 0.8f, secondOf(p, d, 0.6f * (1 - m.age)));
}

// Morrat: grey after-images of the runner leaning into the dash, and a blade's glint.
void bladeGhost(const Pen& p, const Drawing& d, const Mote& m) {
    const float a = 0.7f * (1 - m.age) * (1 - m.age);
    if (m.seed % 2 == 0) {
        const Vec2 lean{p.facing * 0.35f, 1};
        p.batch.addLine(m.at - lean * (p.scale * 0.55f), m.at + lean * (p.scale * 0.4f), px(p, 0.34f),
                        mainOf(p, d, a));
        p.batch.addCircle(m.at + lean * (p.scale * 0.72f), px(p, 0.2f), mainOf(p, d, a));
        return;
    }
    const Vec2 dir = turned(back(p), 0.5f * (unit(m.seed, 3) - 0.5f));
    p.batch.addLine(m.at, m.at + dir * (p.scale * 0.5f), px(p, 0.05f), secondOf(p, d, 1.4f * a));
}

// Sirvin: twinkling stars of his gold trim on violet haloes.
void starDust(const Pen& p, const Drawing& d, const Mote& m) {
    const float beat = 0.5f + 0.5f * std::sin(p.seconds * 18 + unit(m.seed, 1) * 6);
    const float s = p.scale * (0.08f + 0.14f * beat) * (1 - 0.6f * m.age);
    p.batch.addCircle(m.at, s * 1.3f, secondOf(p, d, 0.35f * (1 - m.age)));
    const Color c = mainOf(p, d, 1 - m.age);
    p.batch.addLine(m.at - Vec2{s * 1.6f, 0}, m.at + Vec2{s * 1.6f, 0}, std::max(1.0f, s * 0.35f), c);
    p.batch.addLine(m.at - Vec2{0, s}, m.at + Vec2{0, s}, std::max(1.0f, s * 0.35f), c);
}

// Lodrey: heavy dust rolled up at his heels, spreading and thinning.
void dustCloud(const Pen& p, const Drawing& d, const Mote& m) {
    const float r = p.scale * (0.16f + 0.35f * m.age) * (0.7f + 0.6f * unit(m.seed, 1));
    const Color c = mixC(d.main, d.second, 0.3f * unit(m.seed, 2));
    p.batch.addCircle(m.at, r, alpha(tinted(c, p.tint), 0.55f * (1 - m.age)));
    p.batch.addCircle(m.at + Vec2{-p.facing * r * 0.5f, r * 0.3f}, r * 0.6f,
                      alpha(tinted(d.main, p.tint), 0.35f * (1 - m.age)));
}

// Evarn: a jagged bolt crackling back along his path, struck anew twenty times a second.
void zigzagBolt(const Pen& p, const Drawing& d, const Mote& m) {
    const uint32_t flicker = uint32_t(p.seconds * 20);
    const float len = p.scale * 0.22f;
    Vec2 a = m.at;
    for (int i = 0; i < 3; ++i) {
        const float side = (i % 2 ? 1.0f : -1.0f) * (0.4f + unit(m.seed, uint32_t(i), flicker));
        const Vec2 b = a + Vec2{-p.facing * len, side * len * 0.8f};
        p.batch.addLine(a, b, px(p, 0.09f * (1 - m.age)), mainOf(p, d, 0.5f * (1 - m.age)));
        p.batch.addLine(a, b, px(p, 0.03f), secondOf(p, d, 1 - m.age));
        a = b;
    }
}

// Dunmere: paper charms fluttering off, each with its red brush mark.
void paperCharm(const Pen& p, const Drawing& d, const Mote& m) {
    const float flutter = std::sin(p.seconds * 9 + unit(m.seed, 1) * 6) * 0.9f + p.facing * 0.4f;
    const Vec2 half{p.scale * 0.09f, p.scale * 0.18f};
    const float a = 1 - m.age * m.age;
    p.batch.addRotatedRect(m.at, half + Vec2{1, 1}, flutter,
                           alpha(tinted({0.07f, 0.48f, 0.4f, 1}, p.tint), a));
    p.batch.addRotatedRect(m.at, half, flutter, mainOf(p, d, a));
    p.batch.addRotatedRect(m.at, {half.x * 0.25f, half.y * 0.6f}, flutter, secondOf(p, d, a));
}

// Yorrel: little cogs of his workshop rolling back, turning the way they roll.
void clockworkCog(const Pen& p, const Drawing& d, const Mote& m) {
    const float r = p.scale * (0.1f + 0.07f * unit(m.seed, 1));
    const float spin = p.seconds * 8 * p.facing + unit(m.seed, 2) * 6;
    const float a = 1 - m.age;
    for (int k = 0; k < 6; ++k)
        p.batch.addRotatedRect(m.at + dirOf(spin + float(k) * kPi / 3) * r, {r * 0.28f, r * 0.28f},
                               spin + float(k) * kPi / 3, mainOf(p, d, a));
    p.batch.addCircle(m.at, r, mainOf(p, d, a), std::max(1.5f, r * 0.4f));
    p.batch.addCircle(m.at, r * 0.3f, secondOf(p, d, a));
}

// Haskin: ice shards pointing back the way he came, a white edge on each.
void iceShard(const Pen& p, const Drawing& d, const Mote& m) {
    const float len = p.scale * (0.3f + 0.3f * unit(m.seed, 1)) * (1 - 0.4f * m.age);
    const Vec2 dir = turned(back(p), (unit(m.seed, 2) - 0.5f) * 0.7f);
    const Vec2 n{-dir.y, dir.x};
    const Vec2 tip = m.at + dir * len, w = n * (len * 0.18f);
    p.batch.addTriangle(m.at + w, m.at - w, tip, mainOf(p, d, 0.9f * (1 - m.age)));
    p.batch.addLine(m.at + w, tip, px(p, 0.02f), alpha(kWhite, (1 - m.age) * p.tint.a));
    p.batch.addCircle(m.at, len * 0.12f, secondOf(p, d, 1 - m.age));
}

// Rovan: black feathers with a red tip, swaying as they sink.
void ravenFeather(const Pen& p, const Drawing& d, const Mote& m) {
    const float sway = std::sin(p.seconds * 6 + unit(m.seed, 1) * 6) * 0.6f;
    const Vec2 dir = turned(back(p), sway + 0.4f * p.facing);
    const Vec2 n{-dir.y, dir.x};
    const float len = p.scale * 0.34f;
    const Vec2 mid = m.at + dir * (len * 0.5f), tip = m.at + dir * len;
    const float a = 1 - m.age * m.age;
    // A pale edge, so the black reads against a night sky too.
    const Color edge = alpha(tinted({0.62f, 0.62f, 0.68f, 1}, p.tint), 0.8f * a);
    p.batch.addTriangle(m.at - dir * 2.0f, tip + dir * 2.0f, mid + n * (len * 0.22f + 2), edge);
    p.batch.addTriangle(m.at, tip, mid + n * (len * 0.22f), mainOf(p, d, a));
    p.batch.addTriangle(m.at, tip, mid - n * (len * 0.16f), mainOf(p, d, a * 0.8f));
    p.batch.addLine(m.at - dir * (len * 0.2f), tip, px(p, 0.02f),
                    alpha(tinted({0.5f, 0.5f, 0.55f, 1}, p.tint), a));
    p.batch.addCircle(tip, len * 0.1f, secondOf(p, d, a));
}

// Illard: chips of rock kicked up by his heels, falling back as they fly.
void rockChip(const Pen& p, const Drawing& d, const Mote& m) {
    const float t = m.age * 0.5f; // seconds, as the painter's motes live 0.5 s
    const Vec2 at = m.at + Vec2{0, p.scale * (2.2f * t - 9.0f * t * t) * unit(m.seed, 1)};
    const float s = p.scale * (0.05f + 0.07f * unit(m.seed, 2));
    const float spin = p.seconds * 10 * -p.facing + unit(m.seed, 3) * 6;
    p.batch.addRotatedRect(at, {s, s * 0.7f}, spin, mainOf(p, d, 1 - m.age * m.age));
    p.batch.addRotatedRect(at + Vec2{-s * 0.3f, s * 0.3f}, {s * 0.35f, s * 0.25f}, spin,
                           secondOf(p, d, 0.7f * (1 - m.age)));
}

// Kestrin: green leaves caught in his wake, whirling, now and then one of his bandana's orange.
void leafGust(const Pen& p, const Drawing& d, const Mote& m) {
    const float whirl = p.seconds * 7 + unit(m.seed, 1) * 6;
    const Vec2 at = m.at + dirOf(whirl) * (p.scale * 0.15f * m.age);
    const Vec2 dir = dirOf(whirl * 0.7f);
    const Vec2 n{-dir.y, dir.x};
    const float len = p.scale * 0.18f;
    const Color c = m.seed % 5 == 0 ? secondOf(p, d, 1 - m.age) : mainOf(p, d, 1 - m.age);
    p.batch.addTriangle(at - dir * len, at + dir * len, at + n * (len * 0.45f), c);
    p.batch.addTriangle(at - dir * len, at + dir * len, at - n * (len * 0.45f), alpha(c, c.a * 0.8f));
}

// Nadrel: crimson claw marks raked through the air, three at a time, with gold sparks.
void crimsonClaw(const Pen& p, const Drawing& d, const Mote& m) {
    const float a = 1 - m.age;
    if (m.seed % 4 != 0) {
        p.batch.addCircle(m.at, px(p, 0.04f * a), secondOf(p, d, a));
        return;
    }
    const float len = p.scale * 0.45f;
    for (int k = -1; k <= 1; ++k) {
        const Vec2 o = m.at + Vec2{0, float(k) * p.scale * 0.12f};
        // Each mark curls forward, as a swipe in the dash's way leaves it.
        const Vec2 mid = o + Vec2{-p.facing * len * 0.5f, len * 0.12f};
        p.batch.addLine(o, mid, px(p, 0.07f * a), mainOf(p, d, a));
        p.batch.addLine(mid, o + Vec2{-p.facing * len, -len * 0.1f}, px(p, 0.03f * a), mainOf(p, d, a));
    }
}

// Jessaly: plates of her shield's light left hanging, each with a chevron pointing on.
void shieldPlate(const Pen& p, const Drawing& d, const Mote& m) {
    const float r = p.scale * 0.22f * (1 - 0.4f * m.age);
    const float a = 0.8f * (1 - m.age);
    Vec2 prev = m.at + dirOf(0) * r;
    for (int k = 1; k <= 6; ++k) {
        const Vec2 q = m.at + dirOf(float(k) * kPi / 3) * r;
        p.batch.addLine(prev, q, px(p, 0.035f), secondOf(p, d, a));
        prev = q;
    }
    p.batch.addCircle(m.at, r * 0.85f, mainOf(p, d, 0.3f * a));
    const Vec2 f{p.facing * r * 0.35f, 0};
    p.batch.addLine(m.at - f + Vec2{0, r * 0.4f}, m.at + f, px(p, 0.04f), secondOf(p, d, a));
    p.batch.addLine(m.at - f - Vec2{0, r * 0.4f}, m.at + f, px(p, 0.04f), secondOf(p, d, a));
}

// Pardo: his bell's ring spreading behind him, and a note now and then.
void bellChime(const Pen& p, const Drawing& d, const Mote& m) {
    const float a = 1 - m.age;
    if (m.seed % 3 == 0) {
        const Vec2 head = m.at + Vec2{0, p.scale * 0.1f * std::sin(p.seconds * 10 + unit(m.seed, 1) * 6)};
        p.batch.addCircle(head, px(p, 0.07f), mainOf(p, d, a));
        p.batch.addLine(head + Vec2{p.scale * 0.06f, 0}, head + Vec2{p.scale * 0.06f, p.scale * 0.28f},
                        px(p, 0.025f), mainOf(p, d, a));
        return;
    }
    // An arc opening back, as sound left behind.
    const float r = p.scale * (0.15f + 0.5f * m.age);
    const float toward = p.facing > 0 ? kPi : 0.0f;
    arc(p.batch, m.at, r, toward - 0.8f, toward + 0.8f, px(p, 0.04f), secondOf(p, d, 0.8f * a), 6);
}

// Mossel: spray flung off as from a wave, drops falling with a tail along their flight.
void waterSpray(const Pen& p, const Drawing& d, const Mote& m) {
    const float t = m.age * 0.5f;
    const Vec2 at = m.at + Vec2{0, p.scale * (1.4f * t - 6.0f * t * t) * unit(m.seed, 1)};
    const float r = p.scale * (0.05f + 0.05f * unit(m.seed, 2));
    const Vec2 tail{p.facing * r * 2.2f, r * 0.8f};
    p.batch.addTriangle(at + Vec2{0, r}, at - Vec2{0, r}, at + tail, mainOf(p, d, 0.7f * (1 - m.age)));
    p.batch.addCircle(at, r, mainOf(p, d, 1 - m.age));
    p.batch.addCircle(at + Vec2{-r * 0.3f, r * 0.3f}, r * 0.35f,
                      alpha(kWhite, 0.8f * (1 - m.age) * p.tint.a));
}

// Orbeck: a chain dragged along the ground behind him, link after link, striking sparks.
void chainLink(const Pen& p, const Drawing& d, const Mote& m) {
    const float a = 1 - m.age * m.age;
    const float r = p.scale * 0.13f;
    const Color iron = alpha(tinted({0.16f, 0.17f, 0.2f, 1}, p.tint), a);
    if (m.seed % 2 == 0) {
        p.batch.addCircle(m.at, r, iron, px(p, 0.09f));
        p.batch.addCircle(m.at, r, mainOf(p, d, a), px(p, 0.045f));
    } else {
        p.batch.addLine(m.at - Vec2{r * 1.2f, 0}, m.at + Vec2{r * 1.2f, 0}, px(p, 0.12f), iron);
        p.batch.addLine(m.at - Vec2{r * 1.2f, 0}, m.at + Vec2{r * 1.2f, 0}, px(p, 0.06f), mainOf(p, d, a));
    }
    if (m.seed % 5 == 0)
        p.batch.addLine(m.at - Vec2{0, r}, m.at + Vec2{-p.facing * r * 1.5f, r * 0.6f}, px(p, 0.03f),
                        secondOf(p, d, 1 - m.age));
}

// Quillan: royal petals strewn behind, turning as they float down, a gold glint on some.
void royalPetal(const Pen& p, const Drawing& d, const Mote& m) {
    const float turn = p.seconds * 5 * -p.facing + unit(m.seed, 1) * 6;
    const Vec2 dir = dirOf(turn), n{-dir.y, dir.x};
    const float len = p.scale * 0.16f;
    const float a = 1 - m.age * m.age;
    p.batch.addCircle(m.at, len * 0.55f, mainOf(p, d, a));
    p.batch.addTriangle(m.at + n * (len * 0.5f), m.at - n * (len * 0.5f), m.at + dir * (len * 1.3f),
                        mainOf(p, d, a));
    if (m.seed % 4 == 0) p.batch.addCircle(m.at + dir * (len * 0.3f), len * 0.25f, secondOf(p, d, a));
}

// name, main, second, drift, rise, spread, lift, ribbon, motes a sample, mote
// clang-format off
constexpr Drawing kDrawings[] = {
    {"dash_gold_sparks",    {1.0f, 0.78f, 0.2f, 1},   {0.75f, 0.22f, 0.17f, 1}, 2.5f, 0.3f,  0.7f,  0.0f, 0.10f, 2, goldSpark},
    {"dash_flame_tongues",  {1.0f, 0.5f, 0.1f, 1},    {0.3f, 0.6f, 1.0f, 1},    1.2f, 1.2f,  0.5f, -0.3f, 0.30f, 2, flameTongue},
    {"dash_blade_ghosts",   {0.42f, 0.49f, 0.58f, 1}, {0.85f, 0.9f, 1.0f, 1},   0.6f, 0.0f,  0.1f,  0.0f, 0.00f, 1, bladeGhost},
    {"dash_star_dust",      {0.91f, 0.76f, 0.44f, 1}, {0.56f, 0.27f, 0.68f, 1}, 0.8f, 0.5f,  0.9f,  0.1f, 0.15f, 2, starDust},
    {"dash_dust_clouds",    {0.55f, 0.47f, 0.42f, 1}, {0.48f, 0.14f, 0.11f, 1}, 1.5f, 0.6f,  0.2f, -0.7f, 0.00f, 2, dustCloud},
    {"dash_zigzag_bolt",    {1.0f, 0.88f, 0.2f, 1},   {1.0f, 1.0f, 0.9f, 1},    0.4f, 0.0f,  0.5f,  0.1f, 0.08f, 1, zigzagBolt},
    {"dash_paper_charms",   {0.98f, 0.95f, 0.8f, 1},  {0.8f, 0.15f, 0.1f, 1},   1.8f, 0.4f,  0.8f,  0.2f, 0.00f, 2, paperCharm},
    {"dash_clockwork_cogs", {0.95f, 0.61f, 0.07f, 1}, {0.18f, 0.25f, 0.33f, 1}, 2.0f, -0.6f, 0.5f, -0.3f, 0.00f, 2, clockworkCog},
    {"dash_ice_shards",     {0.75f, 0.9f, 1.0f, 1},   {0.33f, 0.6f, 0.78f, 1},  1.0f, 0.0f,  0.7f,  0.0f, 0.12f, 2, iceShard},
    {"dash_raven_feathers", {0.12f, 0.13f, 0.16f, 1}, {0.84f, 0.27f, 0.25f, 1}, 1.4f, -0.9f, 0.8f,  0.2f, 0.00f, 2, ravenFeather},
    {"dash_rock_chips",     {0.43f, 0.27f, 0.12f, 1}, {0.96f, 0.87f, 0.8f, 1},  2.2f, 0.0f,  0.2f, -0.8f, 0.00f, 2, rockChip},
    {"dash_leaf_gust",      {0.15f, 0.68f, 0.38f, 1}, {0.83f, 0.33f, 0.0f, 1},  2.0f, 0.4f,  0.9f,  0.1f, 0.00f, 2, leafGust},
    {"dash_crimson_claws",  {0.75f, 0.1f, 0.12f, 1},  {0.83f, 0.67f, 0.05f, 1}, 0.5f, 0.0f,  0.6f,  0.1f, 0.06f, 2, crimsonClaw},
    {"dash_shield_plates",  {0.12f, 0.38f, 0.55f, 1}, {0.82f, 0.9f, 1.0f, 1},   0.3f, 0.0f,  0.6f,  0.1f, 0.00f, 1, shieldPlate},
    {"dash_bell_chimes",    {1.0f, 0.55f, 0.26f, 1},  {1.0f, 0.95f, 0.69f, 1},  1.2f, 0.8f,  0.7f,  0.3f, 0.00f, 2, bellChime},
    {"dash_water_spray",    {0.35f, 0.8f, 0.78f, 1},  {0.29f, 0.14f, 0.35f, 1}, 2.4f, 0.0f,  0.5f, -0.2f, 0.20f, 2, waterSpray},
    {"dash_chain_drag",     {0.68f, 0.7f, 0.75f, 1},  {1.0f, 0.6f, 0.2f, 1},    0.0f, 0.0f,  0.0f, -0.85f, 0.00f, 1, chainLink},
    {"dash_royal_petals",   {0.55f, 0.27f, 0.66f, 1}, {0.97f, 0.86f, 0.44f, 1}, 1.2f, -0.5f, 0.9f,  0.2f, 0.00f, 2, royalPetal},
};
// clang-format on

} // namespace

const DashDrawing* dashDrawings(int& count) {
    count = int(std::size(kDrawings));
    return kDrawings;
}

} // namespace game
