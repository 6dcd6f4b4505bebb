/*
 * Ties a Toggle to one number in the profile, named by the key field. show reads the number into
 * the toggle at Start and whenever the object is enabled, and Click writes the toggle back and
 * saves. Both directions first check that the key is in the profile table and that a Toggle
 * exists.
 */
#include "menus/stored_switch.h"

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "menus/menu_sounds.h"
#include "platform/data_error.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace game {

void StoredSwitch::describe(engine::TypeBuilder<StoredSwitch>& t) {
    t.base<engine::Component>().field("key", &StoredSwitch::key).op("Click", &StoredSwitch::Click);
}

// A misspelt key would store a value nothing reads: the switch would seem to work and change
// nothing, so it says so once and stays out of the profile.
bool StoredSwitch::keyKnown() {
    if (profile::findProfileKey(key)) return true;
    // reported_ is shared with toggle(), so one switch reports a single error, whichever of the
    // two is met first.
    if (!reported_)
        engine().reportDataError({"scenes/menu.json", gameObject().path(), "StoredSwitch.key",
                                  "\"" + key + "\" is no key of the profile table"});
    reported_ = true;
    return false;
}

engine::Toggle* StoredSwitch::toggle() {
    engine::Toggle* t = gameObject().GetComponent<engine::Toggle>();
    if (!t && !reported_) {
        engine().reportDataError(
            {"scenes/menu.json", gameObject().path(), "StoredSwitch", "needs a Toggle on the same object"});
        reported_ = true;
    }
    return t;
}

void StoredSwitch::show() {
    if (!keyKnown()) return;
    if (engine::Toggle* t = toggle())
        t->setIsOnWithoutNotify(profileSetting(engine().services().store, key) >= 1);
}

void StoredSwitch::Start() { show(); }
void StoredSwitch::OnEnable() { show(); }

void StoredSwitch::Click() {
    engine::Toggle* t = toggle();
    engine::SettingsStore* store = engine().services().store;
    if (!t || !store || !keyKnown()) return;
    store->setInt(key, t->isOn ? 1 : 0);
    store->save();
    menu::switchSound();
    if (engine().tracing()) engine().traceLine("setting").text("key", key).integer("value", t->isOn ? 1 : 0);
}

} // namespace game
