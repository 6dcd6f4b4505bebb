/*
 * Resolves a key through the profile table before touching the store; the first-run value goes out
 * unclamped, so the table itself must keep it in range.
 */
#include "core/profile_setting.h"

#include <string>

#include "core/profile_keys.h"
#include "platform/settings_store.h"

namespace game {

int profileSetting(const engine::SettingsStore* store, std::string_view key) {
    const profile::ProfileKey* k = profile::findProfileKey(key);
    if (!k || !store) return 0;
    const std::string name(key);
    if (!store->has(name)) return k->firstRun;
    return profile::clampToRange(*k, store->getInt(name));
}

} // namespace game
