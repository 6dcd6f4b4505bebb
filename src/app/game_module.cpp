// The game as the runners and tests start it: its types, scenes, scenarios and summary.
#include "app/common/game_module.h"

#include "platform/settings_store.h"

#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "core/ui_coin.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/physics_components.h"
#include "presentation/skill_sound_effect_helper.h"
#include "presentation/sound_buttons.h"
#include "presentation/sound_manager.h"
#include "services/ads_manager.h"
#include "services/house_ad_overlay.h"

namespace game {

using namespace engine;

namespace {
// A box dropped onto a floor through a trigger band: the physics a match stands on, in one look.
bool setUpFallingBox(Engine& e, std::string&) {
    GameObject* floor = e.createObject("Floor");
    floor->transform.setPosition({0, -1, 0});
    floor->AddComponent<BoxCollider2D>()->size = {20, 1};
    GameObject* band = e.createObject("Band");
    auto* bandBox = band->AddComponent<BoxCollider2D>();
    bandBox->isTrigger = true;
    bandBox->size = {20, 0.5f};
    band->transform.setPosition({0, 2, 0});
    GameObject* box = e.createObject("Box");
    box->transform.setPosition({0, 5, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    return true;
}

void registerTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::global();
    r.add<AudioSource>();
    // core
    r.add<DataScript>();
    r.add<GameController>();
    r.add<PausePanel>();
    r.add<GameOverPanel>();
    r.add<ScorePanel>();
    r.add<ControlTimeScale>();
    r.add<UI_Coin>();
    // presentation
    r.add<SoundManager>();
    r.add<SkillSoundEffectHelper>();
    r.add<SkillObjectSoundHelper>();
    r.add<SoundButton>();
    r.add<TogleButton>();
    r.add<MusicButton>();
    // services
    r.add<AdsManager>();
    r.add<HouseAdOverlay>();
}

void summarize(Engine& e, nlohmann::ordered_json& out) {
    GameStateManager* gsm = GameStateManager::Instance();
    out["state"] = gameStateName(gsm->gameState);
    DataScript* d = DataScript::Instance.get();
    SettingsStore* store = e.services().store;
    // After a game over the run's score has been saved as "Score" and the counter reset.
    int score = d ? d->currentScore : 0;
    if (gsm->gameState == GameState::GameOver && store) score = store->getInt("Score");
    out["score"] = score;
    out["highScore"] = store ? store->getInt("HiScore") : 0;
    GameController* gc = GameController::Instance.get();
    out["coins"] = gc ? gc->currentCoin : 0;
    out["wallet"] = store ? store->getInt("Coin") : 0;
}

GameModule build() {
    GameModule m;
    m.registerTypes = registerTypes;
    m.summarize = summarize;
    m.scenes = {{0, "menu"}, {1, "match"}};
    m.scenarios.push_back({"falling_box", "a box falls through a trigger band onto a floor", setUpFallingBox});
    return m;
}
} // namespace

const Scenario* GameModule::findScenario(const std::string& name) const {
    for (const Scenario& s : scenarios)
        if (s.name == name) return &s;
    return nullptr;
}

const GameModule& gameModule() {
    static const GameModule module = build();
    return module;
}

} // namespace game
