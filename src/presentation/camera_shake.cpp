/*
 * Keeps the start and strength of one shake and works out its displacement on demand, so no
 * per-frame update is needed. The same stored switch silences the shake and backs the menu toggle.
 */
#include "presentation/camera_shake.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "presentation/sound_manager.h"

namespace game {

void CameraShake::describe(engine::TypeBuilder<CameraShake>& t) {
    t.base<engine::Component>()
        .field("duration", &CameraShake::duration)
        .field("amplitude", &CameraShake::amplitude)
        .opWith<float>("Shake", &CameraShake::Shake);
}

void CameraShake::Awake() { Instance = this; }

void CameraShake::Shake(float strength) {
    // Real time: a blow that ends the match still shakes while the game's clock stops.
    double now = engine().time.unscaledTime;
    // While a shake runs, a weaker one is dropped; an equal or stronger one starts the time
    // afresh.
    if (startedAt_ >= 0 && now - startedAt_ < duration && strength < strength_) return;
    startedAt_ = now;
    strength_ = strength;
}

engine::Vec2 CameraShake::offset() const {
    // A negative start means no shake has begun yet; the duration test protects the division
    // below.
    if (startedAt_ < 0 || duration <= 0) return {};
    float t = float(engine().time.unscaledTime - startedAt_);
    if (t < 0 || t >= duration) return {};
    if (effectsReduced(engine())) return {};
    float fade = 1 - t / duration;
    // The squared fade dies away quickly: halfway through, strength 1 leaves 0.18 * 0.25 = 0.045
    // units.
    float a = amplitude * strength_ * fade * fade;
    // Two unrelated quick wobbles: a jolt that reads as a hit, not a sway.
    return {a * std::sin(t * 97.0f), a * 0.6f * std::sin(t * 131.0f + 1.3f)};
}

bool effectsReduced(engine::Engine& engine) {
    engine::SettingsStore* store = engine.services().store;
    // Without a store, effects count as on.
    return store && store->getInt(kReduceEffectsKey) == 1;
}

void EffectsToggle::describe(engine::TypeBuilder<EffectsToggle>& t) {
    t.base<engine::Component>().op("Click", &EffectsToggle::Click);
}

void EffectsToggle::Start() {
    if (engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>())
        toggle->setIsOnWithoutNotify(!effectsReduced(engine()));
}

void EffectsToggle::Click() {
    engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>();
    engine::SettingsStore* store = engine().services().store;
    if (!toggle || !store) return;
    // Toggle and setting are opposites: on stores 0, off stores 1.
    store->setInt(kReduceEffectsKey, toggle->isOn ? 0 : 1);
    store->save();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeSwitchSound();
}

} // namespace game
