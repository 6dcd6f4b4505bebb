#include "presentation/draw/time_look.h"

#include <algorithm>

#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kCool{0.32f, 0.52f, 1.0f, 1};
constexpr Color kDrained{0.5f, 0.52f, 0.56f, 1};

// Darkened edges from bands that each cover the screen once at most: gradients along the top and
// bottom, narrow strips fading inwards at the sides (the corners, under both, are darkest). Rings
// round the centre would look softer but cover the screen many times over, which a phone's GPU
// feels.
void vignette(ShapeBatch& batch, float width, float height, float strength) {
    const float a = 0.5f * strength;
    const Color dark{0.02f, 0.03f, 0.08f, a}, clear{0.02f, 0.03f, 0.08f, 0};
    batch.addVerticalGradient({0, 0}, {width, height * 0.26f}, dark, clear);
    batch.addVerticalGradient({0, height * 0.74f}, {width, height}, clear, dark);
    constexpr int kStrips = 24; // narrow enough that no step shows
    const float band = width * 0.18f;
    for (int k = 0; k < kStrips; ++k) {
        const float x0 = band * float(k) / kStrips, x1 = band * float(k + 1) / kStrips;
        const float fall = 1 - (float(k) + 0.5f) / kStrips;
        const Color strip{dark.r, dark.g, dark.b, a * fall * fall};
        batch.addRect({x0, 0}, {x1, height}, strip);
        batch.addRect({width - x1, 0}, {width - x0, height}, strip);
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
    // Four thin lines rather than an outlined rectangle, whose quad would cover the whole screen.
    const Color frame{1, 1, 1, 0.7f};
    const Vec2 corners[] = {
        {inset, inset}, {width - inset, inset}, {width - inset, height - inset}, {inset, height - inset}};
    for (int i = 0; i < 4; ++i) batch.addLine(corners[i], corners[(i + 1) % 4], w, frame);
}

} // namespace game
