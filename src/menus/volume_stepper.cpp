/*
 * Steps one of two volumes up or down and redraws its bar. Both buttons go through change, which
 * reads the level, clamps the new one, hands it to the SoundManager or, without one, to the
 * profile, saves, and then calls show. The level is kept in no field here: show reads it back from
 * where change put it.
 */
#include "menus/volume_stepper.h"

#include <algorithm>

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "menus/menu_sounds.h"
#include "platform/data_error.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace game {

void VolumeStepper::describe(engine::TypeBuilder<VolumeStepper>& t) {
    t.base<engine::Component>()
        .field("channel", &VolumeStepper::channel)
        .field("bar", &VolumeStepper::bar)
        .field("litColor", &VolumeStepper::litColor)
        .field("unlitColor", &VolumeStepper::unlitColor)
        .op("Increase", &VolumeStepper::Increase)
        .op("Decrease", &VolumeStepper::Decrease);
}

namespace {
// Any name but "music" maps to the effects key, so show and change call channelKnown first.
const char* keyOf(const std::string& channel) {
    return channel == "music" ? profile::kMusicVolume : profile::kEffectsVolume;
}
} // namespace

bool VolumeStepper::channelKnown() {
    if (channel == "music" || channel == "effects") return true;
    // One report per component, though show and change ask again on each call.
    if (!reported_)
        engine().reportDataError({"scenes/menu.json", gameObject().path(), "VolumeStepper.channel",
                                  "\"" + channel + "\" is neither \"music\" nor \"effects\""});
    reported_ = true;
    return false;
}

// The manager's level is the one sounds play at; without one (a scene started on its own) the
// profile's.
int VolumeStepper::level() {
    if (SoundManager* s = menu::sounds()) return channel == "music" ? s->musicVolume : s->effectsVolume;
    return profileSetting(engine().services().store, keyOf(channel));
}

void VolumeStepper::show() {
    if (!channelKnown()) return;
    engine::GameObject* b = bar.get();
    if (!b) return;
    const int lit = level();
    // Counts Images alone, so other components on the bar take up no step. Level 3 lights Images
    // 0, 1 and 2.
    int step = 0;
    for (const auto& c : b->components())
        if (auto* image = dynamic_cast<engine::Image*>(c.get()))
            image->color = step++ < lit ? litColor : unlitColor;
}

void VolumeStepper::Start() { show(); }
void VolumeStepper::OnEnable() { show(); }

void VolumeStepper::change(int by) {
    if (!channelKnown()) return;
    // At either end the level stays put: at level 0 a -1 clamps back to 0, and the save, redraw
    // and sound still follow.
    const int next = std::clamp(level() + by, 0, profile::kMaxVolume);
    engine::SettingsStore* store = engine().services().store;
    if (SoundManager* s = menu::sounds()) {
        if (channel == "music")
            s->SetMusicVolume(next);
        else
            s->SetEffectsVolume(next);
    } else if (store) {
        store->setInt(keyOf(channel), next);
    }
    if (store) store->save();
    show();
    if (engine().tracing()) engine().traceLine("volume").text("channel", channel).integer("level", next);
    menu::switchSound();
}

void VolumeStepper::Increase() { change(+1); }
void VolumeStepper::Decrease() { change(-1); }

} // namespace game
