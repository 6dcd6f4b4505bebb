// The browser build's profile: one JSON object of integers under one key of the page's local
// storage, written by a single setItem, so a page closed mid-save keeps the last save whole.
// A stored value that is not a readable profile is copied aside, never deleted.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/profile_json.h"
#include "platform/settings_store.h"

namespace engine {

class Log;

// Opens the profile stored under `key`. A stored value that is not a readable profile (not JSON,
// not an object, a value that is not a 32-bit integer) is copied to "<key>.damaged-<n>" (n never
// reuses an existing name), logged in one line naming both keys, and a fresh profile starts.
// Returns null, after logging why, when the page has no usable storage (turned off, a private
// window that refuses it) or the damaged value cannot be kept aside: the caller plays on a
// MemoryBackend.
std::unique_ptr<StoreBackend> openBrowserStore(const std::string& key, Log& log);

class BrowserStore : public StoreBackend {
public:
    explicit BrowserStore(std::string key) : key_(std::move(key)) {}
    bool load(std::map<std::string, int>& out, std::string& error) override;
    bool commit(const std::map<std::string, int>& all, std::string& error) override;
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace engine
