/*
 * Ties the menu's switches to the one SoundManager. For the sound and music switches, Start brings
 * the Toggle into line with the stored setting, and Click carries the Toggle's new state back to
 * the manager. TogleButton keeps its own isOn instead and changes no setting. The manager and the
 * Toggle are looked up afresh at each use, and a missing one makes the step end early instead of
 * failing.
 */
#include "presentation/sound_buttons.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {
SoundManager* managerFor(engine::Component& button) {
    SoundManager* m = SoundManager::Instance.get();
    if (!m)
        button.engine().log(button.gameObject().path() + ": " + button.type().name +
                            " finds no SoundManager (it lives in the menu scene, start from there)");
    return m;
}

engine::Toggle* toggleFor(engine::Component& button) {
    auto* t = button.gameObject().GetComponent<engine::Toggle>();
    if (!t)
        button.engine().log(button.gameObject().path() + ": " + button.type().name +
                            " needs a Toggle on the same object");
    return t;
}
} // namespace

// ---- SoundButton ----

void SoundButton::describe(engine::TypeBuilder<SoundButton>& t) {
    t.base<engine::Component>()
        .field("isOn", &SoundButton::isOn)
        .field("states", &SoundButton::states)
        .field("img", &SoundButton::img)
        .op("Click", &SoundButton::Click);
}

// The Toggle is set without notifying because its handler is Click, which would play the switch
// sound and write back the setting that was just read.
void SoundButton::Start() {
    SoundManager* m = managerFor(*this);
    if (!m) return;
    isOn = m->isSoundEnable;
    // Only ever turned off here: a scene that shows the switch off while sound is on keeps it so.
    if (!isOn)
        if (engine::Toggle* t = toggleFor(*this)) t->setIsOnWithoutNotify(false);
}

void SoundButton::Click() {
    SoundManager* m = managerFor(*this);
    if (!m) return;
    // This has to stay ahead of the assignment below: MakeNormalSound tests isSoundEnable, so the
    // press that turns sound off is heard and the press that turns it on is silent.
    m->MakeNormalSound(m->switchSound);
    engine::Toggle* t = toggleFor(*this);
    if (!t) return;
    m->isSoundEnable = t->isOn;
    m->SaveSoundInfo();
}

// ---- TogleButton ----

void TogleButton::describe(engine::TypeBuilder<TogleButton>& t) {
    t.base<engine::Component>()
        .field("isOn", &TogleButton::isOn)
        .field("states", &TogleButton::states)
        .field("img", &TogleButton::img)
        .op("Click", &TogleButton::Click);
}

void TogleButton::Start() {
    img = gameObject().GetComponent<engine::Image>();
    if (!img) engine().log(gameObject().path() + ": TogleButton needs an Image on the same object");
    if (states.size() != 2)
        engine().log(gameObject().path() + ": TogleButton.states needs two pictures (on, off), has " +
                     std::to_string(states.size()));
}

void TogleButton::Click() {
    if (SoundManager* m = managerFor(*this)) m->MakeNormalSound(m->switchSound);
    // The flip does not depend on the manager; without one, the button only loses its sound.
    isOn = !isOn;
    // A press in the very first frame comes before Start.
    if (!img) img = gameObject().GetComponent<engine::Image>();
    // From isOn true, a press makes it false, so shown is 1 and states[1] appears. A list too
    // short for the index leaves the old picture in place.
    const size_t shown = isOn ? 0 : 1;
    if (img && shown < states.size()) img->picture = states[shown];
}

// ---- MusicButton ----

void MusicButton::describe(engine::TypeBuilder<MusicButton>& t) {
    t.base<engine::Component>()
        .field("isOn", &MusicButton::isOn)
        .field("states", &MusicButton::states)
        .field("img", &MusicButton::img)
        .op("Click", &MusicButton::Click);
}

// Only the switch's look is settled here; the manager's isMusicEnable is read, never written. With
// no manager the scene's isOn stands, and nothing is logged until a press.
void MusicButton::Start() {
    // The scene's isOn says how the switch shows at first; the stored switch, once there, wins.
    if (SoundManager* m = SoundManager::Instance.get()) isOn = isOn && m->isMusicEnable;
    if (!isOn)
        if (engine::Toggle* t = toggleFor(*this)) t->setIsOnWithoutNotify(false);
}

void MusicButton::Click() {
    SoundManager* m = managerFor(*this);
    if (!m) return;
    m->MakeNormalSound(m->switchSound);
    engine::Toggle* t = toggleFor(*this);
    if (!t) return;
    isOn = t->isOn;
    m->SetMusicEnabled(isOn);
}

} // namespace game
