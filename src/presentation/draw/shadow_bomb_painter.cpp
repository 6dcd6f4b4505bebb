/*
 * Draws a burst whose shapes are all worked out afresh from one progress value, so no state is
 * kept here between frames. paintShadowBomb hands the picture table to paintFromTable together
 * with a lambda that adds the progress read from the object's animator, and shadowBurst turns that
 * into circles. They are added back to front: cloud, core, ring, then droplets.
 */
#include "presentation/draw/shadow_bomb_painter.h"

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

struct BurstLook : PictureLook {
    float progress; // 0 as it bursts, 1 when it is gone
};

constexpr float kBurstSeconds = 0.8f; // the one-time animation that shows and hides it

void shadowBurst(const BurstLook& l) {
    const float t = std::clamp(l.progress, 0.0f, 1.0f);
    // Squaring keeps the burst strong early and drops it late: 0.75 is left at half time, 0.19 at
    // t = 0.9 and nothing at 1.
    const float fade = 1 - t * t;
    const Color shadow = tinted({0.28f, 0.1f, 0.4f, 0.9f}, l.tint);
    const Color poison = tinted({0.55f, 0.95f, 0.35f, 1}, l.tint);
    const Color core = mixC(tinted({0.85f, 0.6f, 1.0f, 1}, l.tint), kWhite, 0.4f);
    // The cloud: lumps of shadow round the core, swelling and leaning forwards.
    for (int i = 0; i < 7; ++i) {
        const float a = unit(l.seed, uint32_t(i)) * 2 * kPi;
        const float reach = l.R * (0.2f + 0.45f * t) * (0.6f + 0.4f * unit(l.seed, uint32_t(i), 1));
        const Vec2 c = l.px.center + dirOf(a) * reach + Vec2{l.facing * l.R * 0.15f * t, 0};
        l.batch.addCircle(c, l.R * (0.25f + 0.25f * t), alpha(shadow, 0.8f * fade));
    }
    l.batch.addCircle(l.px.center, l.R * (0.18f + 0.1f * (1 - t)), alpha(core, fade));
    // The ring of the blast, running out.
    l.batch.addCircle(l.px.center, l.R * (0.3f + 0.65f * t), alpha(poison, 0.9f * fade),
                      std::max(2.0f, l.R * 0.08f * fade));
    // Poison droplets thrown ahead, falling as they go.
    for (int i = 0; i < 9; ++i) {
        // For unit() from 0 to 1 this is an angle within 0.8 radians of level. Its cosine stays
        // near 0.7 or above, so multiplying by facing sends each droplet forwards.
        const float spread = (unit(l.seed, uint32_t(i), 2) - 0.5f) * 1.6f;
        const Vec2 d{l.facing * std::cos(spread), std::sin(spread)};
        const float run = l.R * (0.2f + 0.8f * t) * (0.7f + 0.3f * unit(l.seed, uint32_t(i), 3));
        const Vec2 p = l.px.center + d * run - Vec2{0, l.R * 0.3f * t * t};
        l.batch.addCircle(p, std::max(1.5f, l.R * 0.06f), alpha(poison, fade));
    }
}

using Picture = NamedPicture<BurstLook>;

constexpr Picture kPictures[] = {{"shadow_burst", shadowBurst}};
constexpr auto kNames = pictureNamesOf(kPictures);

float progressOf(const Renderer& renderer) {
    const Animator* a = animatorOf(renderer.gameObject());
    // 0.4 seconds into the state gives 0.5. A state running past 0.8 seconds gives more than 1,
    // which shadowBurst clamps to a fully faded burst. Without an animator the picture stands
    // still at 0.3, where it is still clearly visible.
    return a ? a->stateTime() / kBurstSeconds : 0.3f;
}

} // namespace

const std::string_view* shadowBombPictureNames(int& count) { return listPictureNames(kNames, count); }

bool paintShadowBomb(ShapeBatch& batch, const Renderer& renderer, Box pixels, float gameSeconds) {
    return paintFromTable(kPictures, batch, renderer, pixels, gameSeconds,
                          [&renderer](const Picture&, const PictureLook& l) {
                              return BurstLook{l, progressOf(renderer)};
                          });
}

} // namespace game
