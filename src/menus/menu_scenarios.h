// Named set-ups of the menu for tests, screenshots and the headless runner's --scenario: a first
// run (the guide), a returning player on day 3 of the calendar, a wallet one coin short of a price,
// and each panel open.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct MenuScenario {
    const char* name;
    const char* description;
    bool (*setUp)(engine::Engine& engine, std::string& error);
};

const std::vector<MenuScenario>& menuScenarios();

} // namespace game
