#include "platform/native/sqlite_store.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services.h"
#include "platform/text.h"

namespace engine {
namespace {

// NOT NULL is ours; files written by hand without it still pass the shape check below. IF NOT
// EXISTS: a second copy of the game starting at the same moment may have made it already.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(s); }
};

// Only damage sets a file aside. A busy lock, a full disk or missing permission say nothing about
// the file, and moving a healthy profile away would look to the player like losing it.
enum class Verdict { Healthy, NoTable, Damaged, Unavailable };

struct Probe {
    Verdict verdict;
    std::string reason;
};

bool isDamage(sqlite3* db, int rc) {
    int primary = rc & 0xff;
    // A schema format newer than this SQLite knows comes back as a plain error with this text; the
    // file is no profile this game can use, so it is damage like any other.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
           (primary == SQLITE_ERROR && std::strcmp(sqlite3_errmsg(db), "unsupported file format") == 0);
}

Probe failure(sqlite3* db, int rc) {
    return {isDamage(db, rc) ? Verdict::Damaged : Verdict::Unavailable, sqlite3_errmsg(db)};
}

// SQLite opens a file whose header asks for a newer write version (byte 18 above 2) read-only,
// without a word; every save would then fail. No copy of this game wrote that file.
std::string newerWriteVersion(const std::string& path) {
    unsigned char header[20] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "";
    const size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0 || header[18] <= 2) return "";
    return "the file's header asks for SQLite write version " + std::to_string(header[18]) +
           ", newer than this game writes";
}

std::string columnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, column)) : "";
}

// Every row, checked: the game indexes tables with these values, so a value that does not fit
// an int is damage, not something to truncate.
Probe readRows(sqlite3* db, std::map<std::string, int>& out) {
    Statement st;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    std::map<std::string, int> rows;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        int keyType = sqlite3_column_type(st.s, 0);
        int valueType = sqlite3_column_type(st.s, 1);
        std::string key = columnText(st.s, 0);
        if (keyType != SQLITE_TEXT) return {Verdict::Damaged, "a key that is not text: " + quotedText(key)};
        if (valueType != SQLITE_INTEGER)
            return {Verdict::Damaged, "the value of " + quotedText(key) +
                                          " is not an integer: " + quotedText(columnText(st.s, 1))};
        sqlite3_int64 value = sqlite3_column_int64(st.s, 1);
        if (value < INT_MIN || value > INT_MAX)
            return {Verdict::Damaged, "the value of " + quotedText(key) + " is " + std::to_string(value) +
                                          ", outside 32-bit range"};
        rows[key] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    out = std::move(rows);
    return {Verdict::Healthy, ""};
}

Probe probe(sqlite3* db) {
    {
        Statement st;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        rc = sqlite3_step(st.s);
        if (rc == SQLITE_ROW) {
            std::string verdict = columnText(st.s, 0);
            // SQLite lists its findings one to a line; the log promises one line per profile.
            for (size_t at = verdict.find('\n'); at != std::string::npos; at = verdict.find('\n', at))
                verdict.replace(at, 1, "; ");
            if (verdict != "ok") return {Verdict::Damaged, "integrity check: " + verdict};
        } else if (rc != SQLITE_DONE) {
            return failure(db, rc);
        }
    }
    bool haveTable = false;
    {
        Statement st;
        int rc = sqlite3_prepare_v2(
            db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
            &st.s, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            std::string type = columnText(st.s, 0), name = columnText(st.s, 1);
            // Anything else (a trigger above all) would run inside our saves.
            if (type != "table" || name != "settings")
                return {Verdict::Damaged, "unexpected " + type + " " + quotedText(name)};
            haveTable = true;
        }
        if (rc != SQLITE_DONE) return failure(db, rc);
    }
    if (!haveTable) return {Verdict::NoTable, ""};
    {
        Statement st;
        int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return failure(db, rc);
        std::string shape;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            if (!shape.empty()) shape += ", ";
            shape += columnText(st.s, 1) + " " + columnText(st.s, 2);
            if (sqlite3_column_int(st.s, 5) != 0) shape += " PRIMARY KEY";
        }
        if (rc != SQLITE_DONE) return failure(db, rc);
        if (sqlite3_stricmp(shape.c_str(), "key TEXT PRIMARY KEY, value INTEGER") != 0)
            return {Verdict::Damaged, "table settings has columns (" + shape + ")"};
    }
    std::map<std::string, int> ignored;
    return readRows(db, ignored);
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error = std::string(sql) + ": " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
}

std::string parentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Folders we make are the player's own (0700), as the XDG base directory rules ask.
bool makeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = folder + " is not a folder";
        return false;
    }
    if (!makeFolders(parentOf(folder), error)) return false;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// SQLite would create the file 0644 less the umask, and journals copy the file's mode; the
// profile is the player's alone, so the mode is set here and not left to the umask.
bool prepareFile(const std::string& path, std::string& error) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = path + " is not a file";
            return false;
        }
        if ((st.st_mode & 077) != 0 && chmod(path.c_str(), st.st_mode & 0700) != 0) {
            error = "cannot restrict " + path + " to its owner: " + std::strerror(errno);
            return false;
        }
        return true;
    }
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return prepareFile(path, error); // another copy just made it
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = fchmod(fd, 0600) == 0;
    if (!ok) error = "cannot set the mode of " + path + ": " + std::strerror(errno);
    close(fd);
    return ok;
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Renames without ever replacing an earlier damaged copy: link() fails on an existing name, where
// rename() would silently overwrite it.
bool moveAside(const std::string& path, std::string& target, std::string& error) {
    for (int n = 1; n < 100000; ++n) {
        target = path + ".damaged-" + std::to_string(n);
        if (link(path.c_str(), target.c_str()) == 0) {
            if (unlink(path.c_str()) != 0) {
                error =
                    "cannot remove " + path + " after copying it to " + target + ": " + std::strerror(errno);
                return false;
            }
        } else if (errno == EEXIST) {
            continue;
        } else if (exists(target)) {
            continue;
        } else if (rename(path.c_str(), target.c_str()) != 0) { // no hard links on this file system
            error = "cannot rename " + path + " to " + target + ": " + std::strerror(errno);
            return false;
        }
        // A journal or log left beside the file belongs to it, and a fresh file must not replay it.
        for (const char* suffix : {"-journal", "-wal"}) {
            std::string side = path + suffix;
            if (exists(side) && !exists(target + suffix)) rename(side.c_str(), (target + suffix).c_str());
        }
        unlink((path + "-shm").c_str());
        return true;
    }
    error = "no free name for a damaged copy of " + path;
    return false;
}

} // namespace

SqliteBackend::~SqliteBackend() { sqlite3_close_v2(db_); }

bool SqliteBackend::load(std::map<std::string, int>& out, std::string& error) {
    Probe p = readRows(db_, out);
    if (p.verdict == Verdict::Healthy) return true;
    error = path_ + ": " + p.reason;
    return false;
}

bool SqliteBackend::commit(const std::map<std::string, int>& all, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = path_ + ": " + what;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    std::string why;
    if (!exec(db_, "BEGIN IMMEDIATE", why)) return fail(why);
    if (!exec(db_, "DELETE FROM settings", why)) return fail(why);
    Statement insert;
    if (sqlite3_prepare_v2(db_, "INSERT INTO settings (key, value) VALUES (?1, ?2)", -1, &insert.s,
                           nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db_));
    for (const auto& [key, value] : all) {
        sqlite3_bind_text(insert.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.s, 2, value);
        if (sqlite3_step(insert.s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
        sqlite3_reset(insert.s);
    }
    if (!exec(db_, "COMMIT", why)) return fail(why);
    return true;
}

std::unique_ptr<SqliteBackend> openSqliteBackend(const std::string& path, Log& log, int busyTimeoutMs) {
    auto giveUp = [&](const std::string& why) {
        log.write("settings: cannot open the profile " + path + ": " + why);
        return std::unique_ptr<SqliteBackend>();
    };
    if (path.empty()) return giveUp("no path given");
    std::string error;
    if (!makeFolders(parentOf(path), error)) return giveUp(error);

    // A second pass only follows setting a damaged file aside.
    for (int pass = 0; pass < 2; ++pass) {
        if (!prepareFile(path, error)) return giveUp(error);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            return giveUp(why);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, busyTimeoutMs);
        Probe p = probe(db);
        if (p.verdict != Verdict::Damaged && sqlite3_db_readonly(db, "main") == 1) {
            std::string newer = newerWriteVersion(path);
            if (!newer.empty()) p = {Verdict::Damaged, newer};
        }
        if (p.verdict == Verdict::Damaged) {
            sqlite3_close_v2(db);
            if (pass > 0) return giveUp("a fresh profile reads as damaged: " + p.reason);
            std::string target;
            if (!moveAside(path, target, error)) return giveUp(p.reason + "; " + error);
            log.write("settings: " + path + " is not a readable profile (" + p.reason + "); moved it to " +
                      target + " and started a fresh profile");
            continue;
        }
        if (p.verdict == Verdict::Unavailable) {
            sqlite3_close_v2(db);
            return giveUp(p.reason);
        }
        // The rollback journal keeps the profile one file at rest; FULL syncs the journal before
        // the file changes, so a save that returned true survives a power cut too. Saves are rare.
        if (!exec(db, "PRAGMA journal_mode=DELETE", error) || !exec(db, "PRAGMA synchronous=FULL", error) ||
            (p.verdict == Verdict::NoTable && !exec(db, kCreateTable, error))) {
            sqlite3_close_v2(db);
            return giveUp(error);
        }
        return std::unique_ptr<SqliteBackend>(new SqliteBackend(db, path));
    }
    return giveUp("unreachable");
}

bool SqliteBackend::writable() const {
    // SQLite opens a file it may not write read-only without saying so; the rollback journal needs
    // the folder too.
    const std::string folder = parentOf(path_);
    return sqlite3_db_readonly(db_, "main") == 0 && access(path_.c_str(), W_OK) == 0 &&
           access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

std::unique_ptr<StoreBackend> openProfileBackend(const std::string& path, Log& log) {
    auto inMemory = [&](std::map<std::string, int> values, const std::string& why) {
        log.write("settings: " + why + "; this run plays on in memory and keeps nothing");
        return std::make_unique<MemoryBackend>(std::move(values), kProgressNotSavedNotice);
    };
    std::unique_ptr<SqliteBackend> backend = openSqliteBackend(path, log);
    if (!backend) return inMemory({}, "no profile can be kept at " + (path.empty() ? "any path" : path));
    if (backend->writable()) return backend;
    // Readable but not writable: the player's progress so far still plays, nothing is lost.
    std::map<std::string, int> values;
    std::string error;
    if (!backend->load(values, error)) values.clear();
    return inMemory(std::move(values),
                    "the profile " + path + " cannot be written (a read-only file or folder)");
}

std::string profilePathFrom(const char* xdgDataHome, const char* home) {
    auto under = [](std::string base, const char* rest) {
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        return base + rest + "/one-finger-fighter/profile.db";
    };
    // The XDG rules say a relative path in these variables is to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return under(xdgDataHome, "");
    if (home && home[0] == '/') return under(home, "/.local/share");
    return "";
}

std::string defaultProfilePath() {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = getpwuid(getuid());
        if (user) home = user->pw_dir;
    }
    return profilePathFrom(std::getenv("XDG_DATA_HOME"), home);
}

} // namespace engine
