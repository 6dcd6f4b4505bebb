/*
 * Appends two scenarios whose set-ups write one integer key to the profile store and, only if that
 * write succeeds, run a start function that brings up the match or the gallery.
 */
#include "app/settings_scenarios.h"

#include <functional>

#include "core/profile_keys.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace game {

namespace {

// Without a store, the comma expression fills `error` and yields false. Callers chain this with
// &&, so a failed write never reaches the start function.
bool setKey(engine::Engine& e, const char* key, int value, std::string& error) {
    engine::SettingsStore* store = e.services().store;
    if (!store) return error = "no profile store", false;
    store->setInt(key, value);
    return true;
}

const Scenario* named(const std::vector<Scenario>& scenarios, const std::string& name) {
    for (const Scenario& s : scenarios)
        if (s.name == name) return &s;
    return nullptr;
}

} // namespace

void addSettingsScenarios(std::vector<Scenario>& scenarios, StartMatch startMatch) {
    scenarios.push_back({"hud_left_handed",
                         "a match with the left-handed HUD: skill and item buttons mirrored",
                         [startMatch](engine::Engine& e, std::string& error) {
                             return setKey(e, profile::kLeftHanded, 1, error) && startMatch(e, error);
                         }});
    const Scenario* gallery = named(scenarios, "enemy_gallery");
    std::function<bool(engine::Engine&, std::string&)> held;
    // Copied before the next push_back, which may reallocate the vector and leave `gallery`
    // dangling.
    if (gallery) held = gallery->setUp;
    scenarios.push_back({"tells_clear",
                         "every kind held at its tell with the clear wind-up marks on (screenshots at 2 s)",
                         [held](engine::Engine& e, std::string& error) {
                             // With no gallery found at registration, the scenario is still listed
                             // but refuses to run.
                             if (!held) return error = "no enemy gallery to mark", false;
                             return setKey(e, profile::kClearTells, 1, error) && held(e, error);
                         }});
}

} // namespace game
