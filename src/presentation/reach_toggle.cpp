#include "presentation/reach_toggle.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "presentation/sound_manager.h"

namespace game {

// A profile written before the switch existed has no key: it shows the marks, as a first run does
// (a new player needs them most). A damaged value reads as the nearer of 0 and 1.
bool reachShown(engine::Engine& engine) {
    engine::SettingsStore* store = engine.services().store;
    return !store || !store->has(kShowReachKey) || store->getInt(kShowReachKey) >= 1;
}

void ReachToggle::describe(engine::TypeBuilder<ReachToggle>& t) {
    t.base<engine::Component>().op("Click", &ReachToggle::Click);
}

void ReachToggle::Start() {
    if (engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>())
        toggle->setIsOnWithoutNotify(reachShown(engine()));
}

void ReachToggle::Click() {
    engine::Toggle* toggle = gameObject().GetComponent<engine::Toggle>();
    engine::SettingsStore* store = engine().services().store;
    if (!toggle || !store) return;
    store->setInt(kShowReachKey, toggle->isOn ? 1 : 0);
    store->save();
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeSwitchSound();
}

} // namespace game
