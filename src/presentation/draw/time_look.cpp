#include "presentation/draw/time_look.h"

#include <algorithm>
#include <cmath>

#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kCool{0.32f, 0.52f, 1.0f, 1};
constexpr Color kDrained{0.5f, 0.52f, 0.56f, 1};

// Rings round the screen's centre, each adding a little dark from just inside the edges outwards:
// a soft vignette with only the batch's circles.
void vignette(ShapeBatch& batch, float width, float height, float strength) {
    const Vec2 c{width / 2, height / 2};
    const float d = std::sqrt(width * width + height * height) / 2;
    // Many faint steps rather than a few strong ones, so no band shows.
    constexpr int kRings = 9;
    for (int i = 0; i < kRings; ++i) {
        const float inner = d * (0.56f + 0.05f * float(i));
        batch.addCircle(c, d * 1.05f, {0.02f, 0.03f, 0.08f, 0.075f * strength}, d * 1.05f - inner);
    }
}

} // namespace

TimeLookState timeLookOf(float timeScale, bool playing, bool skillRunning) {
    if (!playing || !(timeScale < 1)) return {};
    const float strength = std::clamp(1 - timeScale, 0.0f, 1.0f);
    if (!(timeScale > 0) && skillRunning) return {TimeLook::Frozen, 1};
    return {TimeLook::Slow, strength};
}

void paintTimeLook(PaintContext& context, float width, float height) {
    const GameStateManager* state = GameStateManager::Instance();
    const PlayerController* fighter = PlayerController::Instance.get();
    const TimeLookState look =
        timeLookOf(context.engine.time.timeScale(), state->gameState == GameState::Playing,
                   fighter && fighter->isUsingSkill);
    if (look.look == TimeLook::Normal) return;
    ShapeBatch& batch = context.batch;
    if (look.look == TimeLook::Slow) {
        batch.addRect({0, 0}, {width, height}, {kCool.r, kCool.g, kCool.b, 0.16f * look.strength});
        vignette(batch, width, height, look.strength);
        return;
    }
    // The freeze frame: a grey wash drains the colour, the edges darken, and a thin light frame
    // says the picture is held.
    batch.addRect({0, 0}, {width, height}, {kDrained.r, kDrained.g, kDrained.b, 0.42f});
    vignette(batch, width, height, 1);
    const float inset = std::max(6.0f, height * 0.018f), w = std::max(2.0f, height * 0.0028f);
    batch.addRoundedRect({inset, inset}, {width - inset, height - inset}, inset, {1, 1, 1, 0.7f},
                         {1, 1, 1, 0.7f}, w);
}

} // namespace game
