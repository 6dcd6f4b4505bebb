/*
 * Holds a profile's integers in a map and exchanges them with a backend as whole maps. The
 * constructor fills the map once; after that, reads and writes touch memory alone until save()
 * hands over the full map. A failed load clears loaded_, which save() then checks for the rest of
 * the store's life.
 */
#include "platform/settings_store.h"

#include "platform/services.h"

namespace engine {

bool MemoryBackend::load(std::map<std::string, int>& out, std::string& /*error*/) {
    out = committed_;
    return true;
}

bool MemoryBackend::commit(const std::map<std::string, int>& all, std::string& /*error*/) {
    committed_ = all;
    ++commits_;
    return true;
}

SettingsStore::SettingsStore() : backend_(std::make_unique<MemoryBackend>()) {}

SettingsStore::SettingsStore(std::unique_ptr<StoreBackend> backend, Log* log)
    : backend_(std::move(backend)), log_(log) {
    // A null backend is replaced here, so the calls below and backend() can dereference it without
    // a check.
    if (!backend_) backend_ = std::make_unique<MemoryBackend>();
    notice_ = backend_->notice();
    std::string error;
    std::map<std::string, int> loaded;
    if (backend_->load(loaded, error)) {
        // Taken over only on success: whatever a failed load left in `loaded` is dropped and
        // values_ stays empty.
        values_ = std::move(loaded);
        return;
    }
    loaded_ = false;
    notice_ = kProgressNotSavedNotice;
    if (log_)
        log_->write("settings: cannot read the profile (" + error +
                    "); playing on a blank one that will not be saved, so the stored one stays as it is");
}

int SettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    if (onSet) onSet(key, value);
}

bool SettingsStore::has(const std::string& key) const { return values_.count(key) != 0; }

// Empties memory alone and does not call onSet; storage keeps its values until a save() commits
// the empty map.
void SettingsStore::deleteAll() { values_.clear(); }

bool SettingsStore::save() {
    bool ok = false;
    if (!loaded_) {
        if (log_) log_->write("settings: save skipped: the profile could not be read at start");
    } else {
        std::string error;
        ok = backend_->commit(values_, error);
        if (!ok && log_)
            log_->write("settings: save failed (" + error +
                        "); the last save is kept and the values stay "
                        "in memory for the next try");
        // A good save clears the notice of an earlier failure, unless the backend has a standing
        // notice of its own.
        if (!ok)
            notice_ = kProgressNotSavedNotice;
        else if (backend_->notice().empty())
            notice_.clear();
    }
    if (onSave) onSave(ok);
    return ok;
}

} // namespace engine
