// A figure's skeleton for one frame, in the figure's own units: feet on the ground at y = 0, a
// standing height of about 1, facing +x. Posed from the animator state's pose keys (angles in
// degrees: 0 hangs straight down, +90 points forward, 180 straight up, -90 back) with procedural
// motion on top: breathing, the run's bob, the wind-up's coil and tremble, recoil and the tumble.
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "presentation/draw/figure_looks.h"

namespace engine {
struct AnimationState;
}

namespace game {

struct Limb {
    engine::Vec2 root, joint, end; // shoulder or hip, elbow or knee, hand or foot
};

enum class Motion : uint8_t { Stand, Run, Dash, Attack, Hit, Dying };
enum class StrikeLimb : uint8_t { None, ArmFront, ArmBack, LegFront };

struct Skeleton {
    engine::Vec2 hip, neck, head;
    float headR = 0.12f;
    Limb armFront, armBack, legFront, legBack;
    float lean = 0;     // radians, forward positive
    float rotation = 0; // radians about `pivot`, counter-clockwise: a backward fall is positive
    engine::Vec2 pivot;
    Motion motion = Motion::Stand;
    float glow = 0;         // 0..1: the super state's aura, a charging spell
    float breath = 0;       // 0..1
    float windup = -1;      // 0..1 through an attack's gathering before its blow; -1 outside one
    float sinceStrike = -1; // clip seconds since the blow; -1 before it and outside an attack
    StrikeLimb strike = StrikeLimb::None;
    float strikeFrom = 0, strikeTo = 0; // degrees the striking limb swings through (its swoosh)
    float hitFlash = 0;                 // 1 as a blow lands on the figure, fading out
    float tumble = -1;                  // 0..1 through a defeat; -1 otherwise
    float fade = 0;                     // 0..1: blinked out of sight (a teleport), 1 gone
    float tell = 0;                     // 0..1: how hard a kind's own tell shows (its crouch, rush, aim)
    float phase = 0;                    // 0..1 through the clip's loop
    float stateTime = 0;                // clip seconds into the state
};

struct PoseInput {
    const engine::AnimationState* state = nullptr; // null: standing at ease
    float time = 0;                                // clip seconds into the state
    float seconds = 0; // real seconds, for the motion that never stops (a phantom's hover)
    // Seconds since a blow landed on a figure whose controller has no state of its own for it
    // (the fighter: it plays on and blinks); -1 when none is recent. Drawn as a recoil.
    float sinceHit = -1;
};

// How long the recoil of such a blow shows.
inline constexpr float kRecoilSeconds = 0.3f;

Skeleton poseFigure(const PoseInput& in, const Build& build);

// The unit direction of a limb swung `degrees` from hanging straight down (+ forward).
engine::Vec2 limbDirection(float degrees);

} // namespace game
