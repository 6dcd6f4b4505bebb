#include "app/client/attract_mode.h"

#include <cmath>

#include "core/data_script.h"
#include "core/profile_keys.h"
#include "core/roster.h"
#include "menus/character_system.h"
#include "menus/menu_controler.h"
#include "menus/tutorial_state_machine.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "services/ads_manager.h"

namespace game {

using namespace engine;

namespace {
constexpr int kMenuScene = 0, kMatchScene = 1;
const TemplateRef kBanner{"attract_banner"};

// A copy of the player's profile as it is in memory now, unsaved writes and notice included.
std::unique_ptr<SettingsStore> scratchCopy(const SettingsStore& real) {
    return std::make_unique<SettingsStore>(std::make_unique<MemoryBackend>(real.values(), real.notice()));
}

void traceEnd(Engine& e, const char* why, double seconds) {
    if (e.tracing())
        e.traceLine("attract")
            .text("what", "end")
            .text("why", why)
            .number("seconds", std::round(seconds * 1000) / 1000);
}
} // namespace

AttractMode::~AttractMode() {
    // The backend's services outlive the engine and this: they must not be left on the scratch.
    if (services_ && (running_ || restorePending_)) putBackRealServices(*services_);
}

void AttractMode::beforeFrame(Engine& e) {
    const bool pressed = e.input.anyPress() || pressNoted_ || e.input.focusLostThisFrame();
    pressNoted_ = false;
    if (restorePending_) restoreServices(e);
    if (running_)
        pressed ? end(e, e.input.focusLostThisFrame() ? "focus" : "input") : playDemo(e);
    else
        watchMenu(e, pressed);
}

// ---- the menu, untouched ----

bool AttractMode::menuIdle(Engine& e) const {
    if (e.currentScene() != kMenuScene || !e.input.hasFocus() || e.adCoversScreen()) return false;
    const MenuControler* menu = MenuControler::instance.get();
    if (!menu || !menu->showsOnlyMainScreen()) return false;
    const TutorialStateMachine* guide = TutorialStateMachine::instance.get();
    return !(guide && guide->isFirstimePlay);
}

void AttractMode::watchMenu(Engine& e, bool pressed) {
    if (pressed || !menuIdle(e)) {
        idle_ = 0;
        return;
    }
    idle_ += double(e.time.unscaledDeltaTime);
    if (idle_ >= kIdleSeconds && e.services().store) start(e);
}

// ---- the demo ----

void AttractMode::start(Engine& e) {
    services_ = &e.services();
    real_.store = e.services().store;
    real_.random = e.services().random;
    real_.haptics = e.services().haptics;
    keepMemory(e);
    scratch_ = scratchCopy(*real_.store);
    const int fighters = Roster::of(e).count();
    const int fighter = fighters > 0 ? (CharacterSystem::currentId + demos_) % fighters : 0;
    scratch_->setInt(profile::kCurrentId, fighter < 0 ? 0 : fighter);
    random_.reseed(kDemoSeed + uint64_t(demos_));
    ++demos_;
    e.services().store = scratch_.get();
    e.services().random = &random_;
    // Nobody holds the pad or the phone while the demo plays: its blows are not felt.
    e.services().haptics = nullptr;
    running_ = true;
    demoTime_ = gameOverTime_ = 0;
    if (e.tracing()) e.traceLine("attract").text("what", "start").integer("fighter", fighter);
    if (!e.loadSceneNow(kMatchScene)) return end(e, "error");
    e.instantiate(kBanner);
    bot_ = module_.makeBot ? module_.makeBot(e) : nullptr;
}

void AttractMode::playDemo(Engine& e) {
    const double dt = double(e.time.unscaledDeltaTime);
    demoTime_ += dt;
    if (GameStateManager::Instance()->gameState == GameState::GameOver) {
        gameOverTime_ += dt;
        if (gameOverTime_ >= kGameOverSeconds) end(e, "gameOver");
        return;
    }
    if (demoTime_ >= kDemoSeconds) return end(e, "timeUp");
    if (bot_) bot_->think(e);
}

// The press that ended it is the demo's: the menu comes back at once and nothing else sees it. The
// menu's first frame still runs on a fresh scratch copy (what a menu writes as it starts, such as
// its visit count, belongs to a visit the player did not make) and the demo's random generator.
void AttractMode::end(Engine& e, const char* why) {
    running_ = false;
    bot_.reset();
    e.input.dropPresses();
    traceEnd(e, why, demoTime_);
    restoreMemory(e);
    scratch_ = scratchCopy(*real_.store);
    e.services().store = scratch_.get();
    e.loadSceneNow(kMenuScene);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
    restorePending_ = true;
    idle_ = 0;
}

void AttractMode::restoreServices(Engine& e) {
    putBackRealServices(e.services());
    scratch_.reset();
    restorePending_ = false;
}

// Every service the demo stands in for, in one place, so none is left on the demo's.
void AttractMode::putBackRealServices(engine::Services& services) const {
    services.store = real_.store;
    services.random = real_.random;
    services.haptics = real_.haptics;
}

void AttractMode::keepMemory(Engine& e) {
    GameStateManager* gsm = GameStateManager::Instance();
    kept_.state = gsm->gameState;
    kept_.lastState = gsm->lastGameState;
    kept_.timeScale = e.time.timeScale();
    kept_.coin = DataScript::coin;
    kept_.item = DataScript::item;
    if (DataScript* d = DataScript::Instance.get()) {
        kept_.highScore = d->highScore;
        kept_.currentScore = d->currentScore;
        kept_.matchKills = d->matchKills;
    }
}

// Straight into the fields: a state change would be heard (and traced) as if a match changed.
void AttractMode::restoreMemory(Engine& e) {
    GameStateManager* gsm = GameStateManager::Instance();
    gsm->gameState = kept_.state;
    gsm->lastGameState = kept_.lastState;
    e.time.setTimeScale(kept_.timeScale);
    DataScript::coin = kept_.coin;
    DataScript::item = kept_.item;
    if (DataScript* d = DataScript::Instance.get()) {
        d->highScore = kept_.highScore;
        d->currentScore = kept_.currentScore;
        d->matchKills = kept_.matchKills;
    }
}

} // namespace game
