#include "app/directional_scenarios.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

using namespace engine;

namespace {
bool castRight(Engine& e, std::string& error, int pair) {
    const std::string path = "Canvas/Skill" + std::to_string(pair) + "Right";
    GameObject* button = e.find(path);
    if (!button || e.sendMessage(*button, "UseSKillRight") == 0) {
        error = "the match scene has no button " + path;
        return false;
    }
    return true;
}
} // namespace

void addDirectionalScenarios(std::vector<Scenario>& scenarios,
                             std::function<bool(Engine&, std::string&)> skills) {
    for (int pair : {1, 2, 3}) {
        const std::string n = std::to_string(pair);
        scenarios.push_back({"cast_skill" + n,
                             "the skills scenario with the fighter's skill " + n +
                                 " cast to the right at once (its right-hand button pressed)",
                             [skills, pair](Engine& e, std::string& error) {
                                 return skills(e, error) && castRight(e, error, pair);
                             }});
    }
}

} // namespace game
