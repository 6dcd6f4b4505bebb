// One player setting as the game plays it: the stored value held to its range, or the first-run
// value while the player has never changed it. The switches and steppers of the settings panel
// and the match's readers (the left-handed HUD, the clear wind-ups) go through it, so all of them
// agree on what a damaged or missing value means.
#pragma once

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace game {

// 0 for a key the profile table does not know, or without a store.
int profileSetting(const engine::SettingsStore* store, std::string_view key);

} // namespace game
