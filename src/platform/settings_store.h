// The player's profile: 32-bit integers under text keys, held in memory and written to storage
// only by save(), as one whole snapshot. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Log;

// Where a profile lives between runs.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // The last committed state into `out`. False, with `error` saying why, when it can't be read.
    virtual bool load(std::map<std::string, int>& out, std::string& error) = 0;
    // Replaces the stored state with `all`, atomically: afterwards storage holds either all of
    // it or exactly what it held before.
    virtual bool commit(const std::map<std::string, int>& all, std::string& error) = 0;
    // Non-empty when this backend keeps nothing past the run though a kept profile was wanted
    // (it stands in for one that cannot be written): the player is told.
    virtual std::string notice() const { return ""; }
};

// Keeps the last committed snapshot in memory: tests and the default headless profile.
class MemoryBackend : public StoreBackend {
public:
    MemoryBackend() = default;
    explicit MemoryBackend(std::map<std::string, int> committed, std::string notice = "")
        : committed_(std::move(committed)), notice_(std::move(notice)) {}
    bool load(std::map<std::string, int>& out, std::string& error) override;
    bool commit(const std::map<std::string, int>& all, std::string& error) override;
    std::string notice() const override { return notice_; }
    const std::map<std::string, int>& committed() const { return committed_; }
    int commitCount() const { return commits_; }

private:
    std::map<std::string, int> committed_;
    std::string notice_;
    int commits_ = 0;
};

// What the player is shown while progress is not being kept.
inline constexpr const char* kProgressNotSavedNotice = "Progress is not being saved on this device";

class SettingsStore {
public:
    // A fresh in-memory profile (a MemoryBackend).
    SettingsStore();
    // Loads from `backend` at once. If that fails the store starts empty, logs it, and refuses
    // every save: writing a profile it never read would overwrite the player's real one.
    explicit SettingsStore(std::unique_ptr<StoreBackend> backend, Log* log = nullptr);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int getInt(const std::string& key) const; // 0 when absent
    void setInt(const std::string& key, int value);
    bool has(const std::string& key) const;
    void deleteAll();
    // Commits every current value as one unit. On failure returns false and logs; the values
    // stay in memory, so a later save can still write them.
    bool save();

    const std::map<std::string, int>& values() const { return values_; }
    StoreBackend& backend() { return *backend_; }
    // False when the initial load failed (see the constructor).
    bool loaded() const { return loaded_; }
    // For the player, non-empty while progress is not being kept: the backend stands in for a
    // profile that cannot be written, the profile could not be read, or the last save failed.
    const std::string& notice() const { return notice_; }

    // Observers for tracing; either may be empty. onSet runs after every setInt, onSave after
    // every save with its result.
    std::function<void(const std::string& key, int value)> onSet;
    std::function<void(bool ok)> onSave;

private:
    std::unique_ptr<StoreBackend> backend_;
    Log* log_ = nullptr;
    std::map<std::string, int> values_;
    bool loaded_ = true;
    std::string notice_;
};

} // namespace engine
