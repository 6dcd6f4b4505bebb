#include "app/common/monkey_bot.h"

#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

// The way home from each screen, tried in this order: the first button that is up and not covered
// by another panel gets the tap.
// Ads first (they cover everything), then the match's panels, the tutorial's, the menu's panels
// from the ones shown over others to the ones under them.
constexpr const char* kWayHome[] = {
    "AdOverlay/Close",
    "AdOverlay",
    "Canvas/GameOverPanel/RewardVideoPanel/No",
    "Canvas/GameOverPanel/Quit",
    "Canvas/PausePanel/Quit",
    "Canvas/Pause",
    "Canvas/FinishPanel/Ready",
    "Canvas/Skip",
    "Canvas/ExitPanel/No",
    "Canvas/ResetQuestion/No",
    "Canvas/AlertPanel/Ok",
    "Canvas/RewardReceived/Ok",
    "Canvas/RateThanks/Ok",
    "Canvas/RatePrompt/Later",
    "Canvas/BonusVideoPanel/No",
    "Canvas/Guide/Welcome/Next",
    "Canvas/Guide/HowToPlay/Ok",
    "Canvas/Calendar/Close",
    "Canvas/FreeCoin/Close",
    "Canvas/Shop/Close",
    "Canvas/Settings/Close",
    "Canvas/SelectChar/Close",
};

// Panels of the menu that cover its main panel: while one is up, the player is not home.
constexpr const char* kMenuPanels[] = {
    "Canvas/SelectChar",      "Canvas/Shop",          "Canvas/Settings",        "Canvas/ResetQuestion",
    "Canvas/AlertPanel",      "Canvas/Guide/Welcome", "Canvas/Guide/HowToPlay", "Canvas/Calendar",
    "Canvas/RewardReceived",  "Canvas/FreeCoin",      "Canvas/RatePrompt",      "Canvas/RateThanks",
    "Canvas/BonusVideoPanel", "Canvas/ExitPanel",
};

// Leaving the game ends the run, so the monkey never presses it (the back key still opens the
// question, which the monkey answers no at once).
constexpr const char* kNeverPressed = "Canvas/ExitPanel/Yes";

constexpr Key kKeys[] = {Key::Left, Key::Right, Key::Escape, Key::E, Key::R};

bool shown(Engine& e, const char* path) {
    GameObject* o = e.find(path);
    return o && o->activeInHierarchy();
}

Button* pressable(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    Button* b = o->GetComponent<Button>();
    return b && b->enabled() && b->interactable ? b : nullptr;
}

// Whether a press at the button's centre reaches it: the engine gives a press to the topmost
// widget under it that takes presses, and a panel opened over another covers the buttons below.
bool topmost(Engine& e, Button& button) {
    const Vec2 p = button.screenRect().center;
    std::vector<Widget*> widgets;
    for (GameObject* r : e.roots()) r->appendComponentsInChildren<Widget>(widgets, false);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* w = *it;
        if (!w->isActiveAndEnabled() || !w->containsScreenPoint(p)) continue;
        auto* b = dynamic_cast<Button*>(w);
        auto* t = dynamic_cast<Toggle*>(w);
        if ((b && b->interactable) || (t && t->interactable) || w->blocksTaps) return w == &button;
    }
    return false;
}

} // namespace

MonkeyBot::MonkeyBot(uint64_t seed) : random_(seed * 0x9E3779B97F4A7C15ull + 0x6D6F6E6Bull) {}

bool MonkeyBot::atMenu(Engine& e) {
    if (e.currentScene() != 0 || e.find("AdOverlay") || !shown(e, "Canvas/Main")) return false;
    for (const char* panel : kMenuPanels)
        if (shown(e, panel)) return false;
    return true;
}

std::string MonkeyBot::screen(Engine& e) {
    std::string s = "scene " + std::to_string(e.currentScene());
    if (GameStateManager* gsm = GameStateManager::Instance())
        s += ", state " + std::string(gameStateName(gsm->gameState));
    if (e.find("AdOverlay")) s += ", an advertisement";
    for (const char* panel : kMenuPanels)
        if (e.currentScene() == 0 && shown(e, panel)) s += std::string(", ") + panel;
    return s;
}

void MonkeyBot::goHomeNow(Engine& e) {
    goingHome_ = true;
    phaseStart_ = e.time.unscaledTime;
    homeWait_ = 0;
    if (e.tracing()) e.traceLine("monkey").text("what", "goHome");
}

void MonkeyBot::think(Engine& e) {
    const double now = e.time.unscaledTime;
    if (!goingHome_) {
        if (now - phaseStart_ < kPlaySeconds) return playAtRandom(e);
        goHomeNow(e);
    }
    if (atMenu(e)) {
        if (e.tracing()) e.traceLine("monkey").text("what", "home").number("seconds", now - phaseStart_);
        goingHome_ = false;
        phaseStart_ = now;
        return;
    }
    if (now - phaseStart_ > kHomeSeconds) {
        const std::string where = screen(e);
        if (e.tracing()) e.traceLine("monkey").text("what", "stuck").text("screen", where);
        e.log("monkey: no way back to the menu from " + where);
        e.quit();
        return;
    }
    stepHome(e);
}

void MonkeyBot::stepHome(Engine& e) {
    if (++homeWait_ < kHomeStepFrames) return;
    homeWait_ = 0;
    for (const char* path : kWayHome) {
        Button* b = pressable(e.find(path));
        if (b && topmost(e, *b)) return tap(e, *b);
    }
    e.input.pressKey(Key::Escape); // the back key closes whatever the table does not know
}

void MonkeyBot::playAtRandom(Engine& e) {
    if (random_.range(0, kActionFrames) != 0) return;
    // A tap anywhere could land on its Yes and end the run: the question is always answered no.
    if (shown(e, "Canvas/ExitPanel")) {
        if (!tapButton(e, "Canvas/ExitPanel/No")) e.input.pressKey(Key::Escape);
        return;
    }
    const float roll = random_.value();
    if (roll < 0.5f) {
        buttons_.clear();
        for (GameObject* root : e.roots()) collectButtons(*root);
        if (!buttons_.empty()) return tap(e, *buttons_[size_t(random_.range(0, int(buttons_.size())))]);
    }
    if (roll < 0.75f) {
        e.input.pressPointerAtWindowPixel(random_.range(0.0f, float(e.input.screenWidth() - 1)),
                                          random_.range(0.0f, float(e.input.screenHeight() - 1)));
        return;
    }
    if (roll < 0.9f) return pressPad(e);
    e.input.pressKey(kKeys[random_.range(0, int(std::size(kKeys)))]);
}

void MonkeyBot::pressPad(Engine& e) {
    const auto b = PadButton(random_.range(0, kPadButtonCount));
    e.input.pressPad(b);
    e.input.releasePad(b);
    if (random_.value() >= 0.3f) return;
    const PadButton trigger = random_.value() < 0.5f ? PadButton::LeftTrigger : PadButton::RightTrigger;
    e.input.pressPad(trigger);
    e.input.releasePad(trigger);
}

void MonkeyBot::collectButtons(GameObject& obj) {
    if (!obj.activeInHierarchy()) return;
    if (Button* b = pressable(&obj); b && obj.path() != kNeverPressed) buttons_.push_back(b);
    for (GameObject* child : obj.children()) collectButtons(*child);
}

bool MonkeyBot::tapButton(Engine& e, const char* path) {
    Button* b = pressable(e.find(path));
    if (!b) return false;
    tap(e, *b);
    return true;
}

void MonkeyBot::tap(Engine& e, Button& button) {
    const Box r = button.screenRect();
    e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
}

} // namespace game
