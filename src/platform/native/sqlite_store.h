// The desktop profile: one SQLite file, one transaction per save, so a crash or a kill never
// leaves half a save. A file that is not a readable profile is set aside, never deleted.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/settings_store.h"

struct sqlite3;

namespace engine {

class Log;
class SqliteBackend;

// Opens (or creates, with any missing folders) the profile at `path`, mode 0600.
// A file that is not a readable profile (not SQLite, truncated, the wrong table, values outside
// 32-bit range) is renamed to "<path>.damaged-<n>" (n never reuses an existing name), logged in one
// line naming both paths, and a fresh profile starts in its place.
// Returns null, after logging why, when no profile can be opened there (a folder in the way, no
// permission, the file locked by another running copy for longer than `busyTimeoutMs`): the
// caller plays on a MemoryBackend. An empty (0-byte) file is a fresh profile.
// A file whose header asks for a newer SQLite write version, which SQLite would open read-only, and
// one SQLite cannot open at all ("unsupported file format") count as not readable profiles too.
std::unique_ptr<SqliteBackend> openSqliteBackend(const std::string& path, Log& log, int busyTimeoutMs = 2000);

// The game's profile at `path`: the SQLite file, or, where none can be opened or the file or its
// folder cannot be written, an in-memory stand-in holding what could be read, whose notice() the
// menu shows the player. Logged in one line naming the path. Never null.
std::unique_ptr<StoreBackend> openProfileBackend(const std::string& path, Log& log);

class SqliteBackend : public StoreBackend {
public:
    ~SqliteBackend() override;
    SqliteBackend(const SqliteBackend&) = delete;
    SqliteBackend& operator=(const SqliteBackend&) = delete;

    bool load(std::map<std::string, int>& out, std::string& error) override;
    bool commit(const std::map<std::string, int>& all, std::string& error) override;
    const std::string& path() const { return path_; }
    // False where saves cannot succeed: SQLite holds the file read-only, or the file or its folder
    // may not be written.
    bool writable() const;

private:
    friend std::unique_ptr<SqliteBackend> openSqliteBackend(const std::string& path, Log& log,
                                                            int busyTimeoutMs);
    SqliteBackend(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    sqlite3* db_;
    std::string path_;
};

// "$XDG_DATA_HOME/one-finger-fighter/profile.db", else "$HOME/.local/share/one-finger-fighter/
// profile.db"; "" when neither is set to an absolute path.
std::string defaultProfilePath();
// The same rule on given values (null or "" for unset), for tests and tools.
std::string profilePathFrom(const char* xdgDataHome, const char* home);

} // namespace engine
