#include "core/pad_controls.h"

#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "tutorial/tutorial_controler.h"

namespace game {

using engine::Key;
using engine::PadButton;

namespace {

// Held with a face button, a trigger picks another of the HUD's buttons.
enum class Layer { None, LeftTrigger, RightTrigger };

struct HudPress {
    PadButton button;
    Layer layer;
    const char* path; // the HUD button pressed, at its centre, as a tap there would
};

// X the left skills, B the right ones, row by row upwards; A the centre skill and the throws to
// each side; Y the health item, with RT the mana item (the HUD holds each on that side).
constexpr HudPress kHudPresses[] = {
    {PadButton::X, Layer::None, "Canvas/Skill1Left"},
    {PadButton::X, Layer::LeftTrigger, "Canvas/Skill2Left"},
    {PadButton::X, Layer::RightTrigger, "Canvas/Skill3Left"},
    {PadButton::B, Layer::None, "Canvas/Skill1Right"},
    {PadButton::B, Layer::LeftTrigger, "Canvas/Skill2Right"},
    {PadButton::B, Layer::RightTrigger, "Canvas/Skill3Right"},
    {PadButton::A, Layer::None, "Canvas/SkillCenter"},
    {PadButton::A, Layer::LeftTrigger, "Canvas/ThrowLeft"},
    {PadButton::A, Layer::RightTrigger, "Canvas/ThrowRight"},
    {PadButton::Y, Layer::None, "Canvas/HealthItemButton"},
    {PadButton::Y, Layer::LeftTrigger, "Canvas/HealthItemButton"},
    {PadButton::Y, Layer::RightTrigger, "Canvas/ManaItemButton"},
    {PadButton::Start, Layer::None, "Canvas/Pause"},
    {PadButton::Start, Layer::LeftTrigger, "Canvas/Pause"},
    {PadButton::Start, Layer::RightTrigger, "Canvas/Pause"},
};

struct KeyPress {
    PadButton button;
    Key key;
};

// The taps on each side, and the back key. Fresh presses only: a held direction does not dash on.
constexpr KeyPress kKeyPresses[] = {
    {PadButton::Left, Key::Left},   {PadButton::LeftShoulder, Key::Left},
    {PadButton::Right, Key::Right}, {PadButton::RightShoulder, Key::Right},
    {PadButton::Back, Key::Escape},
};

// Start on the pause panel resumes, as its Resume button.
constexpr const char* kResume = "Canvas/PausePanel/Resume";

Layer heldLayer(const engine::Input& in) {
    if (in.padHeld(PadButton::LeftTrigger)) return Layer::LeftTrigger;
    if (in.padHeld(PadButton::RightTrigger)) return Layer::RightTrigger;
    return Layer::None;
}

// A press on the button's centre, through the same way to the widgets as a tap; nothing when the
// button is not up or something covers it.
void pressAtCentre(engine::Engine& e, const char* path) {
    engine::GameObject* o = e.find(path);
    if (!o || !o->activeInHierarchy()) return;
    // The button itself, not a picture on the same object: the press must reach what takes it.
    engine::Widget* w = o->GetComponent<engine::Button>();
    if (!w) w = o->GetComponent<engine::Toggle>();
    if (w && engine::pressReaches(e, *w)) e.input.pressPointerAtScreenPoint(w->screenRect().center);
}

void fightWithPad(engine::Engine& e) {
    engine::Input& in = e.input;
    e.padFocus.hide();
    for (const KeyPress& k : kKeyPresses)
        if (in.padPressed(k.button)) in.pressKey(k.key);
    const Layer layer = heldLayer(in);
    for (const HudPress& h : kHudPresses)
        if (h.layer == layer && in.padPressed(h.button)) pressAtCentre(e, h.path);
}

// A match being played, or the tutorial until its finish panel (its state is not a match's).
bool fighting() {
    if (TutorialControler* t = TutorialControler::instance.get()) return !t->finished();
    GameStateManager* gsm = GameStateManager::Instance();
    return gsm && gsm->gameState == GameState::Playing;
}

} // namespace

void routePadInput(engine::Engine& e) {
    if (fighting()) return fightWithPad(e);
    e.padFocus.navigate(e);
    if (e.input.padPressed(PadButton::Start)) pressAtCentre(e, kResume);
}

} // namespace game
