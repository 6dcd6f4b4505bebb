// A blow felt in the player's hands: a light pulse for each strike the fighter lands, a strong one
// when the fighter is hit (stronger still at the last health point). The pad rumbles or the phone
// vibrates through the engine's Haptics service; the profile's "vibration" at 0 turns both off.
#pragma once

namespace engine {
class Engine;
}

namespace game {

struct HapticPulse {
    float strength; // 0..1
    float seconds;
};

inline constexpr HapticPulse kStrikePulse{0.35f, 0.05f};
inline constexpr HapticPulse kHitPulse{0.8f, 0.18f};
inline constexpr HapticPulse kDefeatPulse{1.0f, 0.4f};

// Whether the profile lets blows be felt (first run: yes).
bool vibrationOn(engine::Engine& engine);
// Sends the pulse, and traces it, unless the profile has vibration off.
void pulseHaptics(engine::Engine& engine, HapticPulse pulse);

} // namespace game
