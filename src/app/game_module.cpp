// The game as the runners and tests start it: its types, scenes, scenarios and summary.
#include "app/common/game_module.h"

#include "platform/engine.h"
#include "platform/physics_components.h"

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

GameModule build() {
    GameModule m;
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
