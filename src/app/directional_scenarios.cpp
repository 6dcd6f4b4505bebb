/*
 * Registers six scenarios, one per skill pair and side, that differ only in the button pressed.
 * Each runs the caller's `skills` set-up first and then sends the use message straight to that HUD
 * button, so the cast has begun by the time the set-up returns.
 */
#include "app/directional_scenarios.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

using namespace engine;

namespace {
bool cast(Engine& e, std::string& error, int pair, bool left) {
    const std::string path = "Canvas/Skill" + std::to_string(pair) + (left ? "Left" : "Right");
    GameObject* button = e.find(path);
    // A zero from sendMessage counts as failure too, so one error covers both a missing button and
    // one where nothing took the message.
    if (!button || e.sendMessage(*button, left ? "UseSkillLeft" : "UseSKillRight") == 0) {
        error = "the match scene has no button " + path;
        return false;
    }
    return true;
}
} // namespace

void addDirectionalScenarios(std::vector<Scenario>& scenarios,
                             std::function<bool(Engine&, std::string&)> skills) {
    // `skills` and `pair` are captured by value because the stored lambda outlives this call. Pair
    // 2 becomes "cast_skill2" and presses Canvas/Skill2Right.
    for (int pair : {1, 2, 3}) {
        const std::string n = std::to_string(pair);
        scenarios.push_back({"cast_skill" + n,
                             "the skills scenario with the fighter's skill " + n +
                                 " cast to the right at once (its right-hand button pressed)",
                             [skills, pair](Engine& e, std::string& error) {
                                 return skills(e, error) && cast(e, error, pair, false);
                             }});
    }
    // The same to the left, so a skill's look can be seen going both ways.
    for (int pair : {1, 2, 3}) {
        const std::string n = std::to_string(pair);
        scenarios.push_back({"cast_skill" + n + "_left",
                             "the skills scenario with the fighter's skill " + n +
                                 " cast to the left at once (its left-hand button pressed)",
                             [skills, pair](Engine& e, std::string& error) {
                                 // The && keeps the order: no press after a failed set-up, whose
                                 // own error text is left as it was.
                                 return skills(e, error) && cast(e, error, pair, true);
                             }});
    }
}

} // namespace game
