/*
 * Sends a vibration to the device's haptics service if there is one and the profile allows it,
 * tracing it first when tracing is on.
 */
#include "presentation/haptic_pulse.h"

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "platform/engine.h"
#include "platform/settings_store.h"

namespace game {

bool vibrationOn(engine::Engine& e) {
    const engine::SettingsStore* store = e.services().store;
    // Without a store vibration counts as on; otherwise any value but 0 does.
    return !store || profileSetting(store, profile::kVibration) != 0;
}

void pulseHaptics(engine::Engine& e, HapticPulse pulse) {
    engine::Haptics* h = e.services().haptics;
    if (!h || !vibrationOn(e)) return; // nothing to shake (the menu's demo), or switched off
    if (e.tracing())
        e.traceLine("haptic").number("strength", pulse.strength).number("seconds", pulse.seconds);
    h->pulse(pulse.strength, pulse.seconds);
}

} // namespace game
