// How the HUD's round buttons (the skill, throw and item buttons) move: which buttons are round,
// the refusal's shake and flash, and the glow when a cool-down runs out. Kept apart from the
// drawing so each can be checked on its own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/math.h"

namespace engine {
class GameObject;
class Button;
} // namespace engine

namespace game {

// A button object is round when it is one of the HUD's skill, throw or item buttons, or when one
// of its children is a radial cool-down sweep.
bool isRoundButton(const engine::GameObject& o);

// A refused press shakes the button sideways and flashes it red for this long, then it is still.
inline constexpr float kRefusalSeconds = 0.4f;
// The glow of a button whose cool-down has just run out lasts this long.
inline constexpr float kReadyGlowSeconds = 0.5f;

struct Refusal {
    float shift = 0; // pixels sideways, as a fraction of the button's radius
    float flash = 0; // 0..1, the red over the face
};
// The refusal's look `since` real seconds after it (nothing before it and from kRefusalSeconds on).
Refusal refusalAt(float since);

// Remembers, for a few buttons at a time, when each one's sweep last ran out: drawing is otherwise
// stateless, and the glow needs the moment it became ready. A fixed table: nothing is allocated.
class ReadyWatch {
public:
    // The real time at which `button`'s sweep reached 0 (fill is its current fill), or -1 when it
    // has not run out since it was first seen.
    double readyAt(const engine::Button& button, float fill, double now);

private:
    struct Entry {
        uint32_t slot = UINT32_MAX, generation = 0;
        float lastFill = 0;
        double readyAt = -1;
        uint64_t lastSeen = 0;
    };
    std::array<Entry, 24> entries_{};
    uint64_t frame_ = 0; // counts look-ups: the entry seen longest ago gives way to a new button
};

} // namespace game
