// A fighter with a timed fast state (fighter 1, whose centre skill is the aura): its centre-skill
// animation calls Transform, which lends it a quicker, longer dash and a longer reach and starts
// the HUD's countdown (Counter); the countdown's end calls FinishTransform. While fast, every dash
// is a teleport-like "FastMove" with its own sound, and the fighter glows red.
#pragma once

#include "platform/math.h"
#include "platform/reflection.h"
#include "player/player_controller.h"

namespace game {

class FastMovePlayerControler : public PlayerController {
    GAME_COMPONENT(FastMovePlayerControler)
public:
    float FastMoveSpeed = 10;
    float expandDistanceMove = 3;
    float expandAttackLength = 1.2f;
    bool isInFastMoveState = false;
    engine::Ref<engine::GameObject> counter; // carries the Counter countdown
    engine::Color redColor{1.0f, 0.35f, 0.3f, 1};
    engine::Color yellowColor{1, 1, 1, 1};
    // The red streaks drawn around the fighter while it is fast; optional.
    engine::Ref<engine::GameObject> fastMark;

    // What leaving the fast state restores, whatever the fighter started with.
    static constexpr float kSpeedAfter = 8, kLengthAfter = 1, kProbeAfter = 0.8f;

    void MoveRight() override;
    void MoveLeft() override;
    void Transform();
    void FinishTransform();
    void DumbAutoReturnAfterSkillCenter();

private:
    void dash(const char* direction);
    void tint(const engine::Color& color);
};

} // namespace game
