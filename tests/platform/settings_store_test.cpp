// The profile store: in-memory rules, then the SQLite file with its damage, permission and crash cases.
#include "platform/settings_store.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/native/sqlite_store.h"
#include "platform/services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Values = std::map<std::string, int>;

// Keeps each message as its own entry, so tests can assert how many were logged as well as what
// they say; all() joins them for failure output.
struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& text) override { lines.push_back(text); }
    std::string all() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
};

// A backend whose load and commit fail on demand and which counts commits.
struct FlakyBackend : StoreBackend {
    // The flags are plain members so a test can flip them between calls, through a reference it
    // keeps after the store has taken ownership.
    bool loadFails = false, commitFails = false;
    Values stored;
    int commits = 0;
    // A failed load fills in only the error and leaves out untouched, so whatever the store then
    // shows did not come from this backend.
    bool load(Values& out, std::string& error) override {
        if (loadFails)
            error = "disk on fire";
        else
            out = stored;
        return !loadFails;
    }
    // The attempt is counted before the outcome is decided, so commits == 0 means commit was not
    // called at all. A success replaces stored as a whole, so a key missing from all disappears; a
    // failure leaves the old map as it was.
    bool commit(const Values& all, std::string& error) override {
        ++commits;
        if (commitFails)
            error = "disk full";
        else
            stored = all;
        return !commitFails;
    }
};

// ---- the store's own rules ------------------------------------------------------------------------

TEST(SettingsStore, AbsentKeysReadZeroAndHasTellsAZeroFromAbsence) {
    SettingsStore store;
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_FALSE(store.has("coins"));
    // getInt gives 0 both for this stored zero and for the absent key above; only has() tells the
    // two apart.
    store.setInt("coins", 0);
    EXPECT_TRUE(store.has("coins"));
    store.setInt("low", INT_MIN);
    store.setInt("high", INT_MAX);
    EXPECT_EQ(store.getInt("low"), INT_MIN);
    EXPECT_EQ(store.getInt("high"), INT_MAX);
    store.deleteAll();
    EXPECT_FALSE(store.has("coins"));
    EXPECT_EQ(store.getInt("high"), 0);
}

TEST(SettingsStore, WritesReachStorageOnlyWithTheNextSave) {
    // The reference is taken before the pointer is moved. Moving a unique_ptr hands over ownership
    // without moving the object, so disk stays valid for as long as the store lives.
    auto owned = std::make_unique<MemoryBackend>(Values{{"highScore", 40}});
    MemoryBackend& disk = *owned;
    SettingsStore store(std::move(owned));
    EXPECT_EQ(store.getInt("highScore"), 40);

    store.setInt("highScore", 55);
    store.setInt("coins", 7);
    // The store already holds 55 and 7, yet the backend must still hold the loaded 40 alone.
    EXPECT_EQ(disk.committed(), (Values{{"highScore", 40}}));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(disk.committed(), (Values{{"coins", 7}, {"highScore", 55}}));

    store.deleteAll();
    EXPECT_EQ(disk.committed().size(), 2u) << "deleteAll is a write like any other: it waits for save";
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(disk.committed().empty());
    // Two saves make two commits, so none of the three setInt and deleteAll calls reached the
    // backend by itself.
    EXPECT_EQ(disk.commitCount(), 2);
}

TEST(SettingsStore, ObserversSeeEveryWriteAndEverySaveResult) {
    auto owned = std::make_unique<FlakyBackend>();
    FlakyBackend& disk = *owned;
    SettingsStore store(std::move(owned));
    std::vector<std::pair<std::string, int>> sets;
    std::vector<bool> saves;
    store.onSet = [&](const std::string& key, int value) { sets.emplace_back(key, value); };
    store.onSave = [&](bool ok) { saves.push_back(ok); };

    store.setInt("a", 1);
    store.setInt("a", 1); // an unchanged value is still a write the trace should show
    store.setInt("b", -2);
    // The result is dropped on purpose: onSave has to report it, giving true here and false for
    // the second save below.
    store.save();
    disk.commitFails = true;
    store.save();
    EXPECT_EQ(sets, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"a", 1}, {"b", -2}}));
    EXPECT_EQ(saves, (std::vector<bool>{true, false}));
}

TEST(SettingsStore, FailedSaveKeepsEveryValueForTheNextTry) {
    auto owned = std::make_unique<FlakyBackend>();
    FlakyBackend& disk = *owned;
    disk.stored = {{"coins", 10}};
    LinesLog log;
    SettingsStore store(std::move(owned), &log);
    store.setInt("coins", 25);
    store.setInt("level", 3);

    // Only the commit fails, not the load, so this save gets as far as the backend. It must return
    // false, log the backend's reason once, leave 10 in storage and keep 25 in memory.
    disk.commitFails = true;
    EXPECT_FALSE(store.save());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("disk full"), std::string::npos) << log.lines[0];
    EXPECT_EQ(disk.stored, (Values{{"coins", 10}}));
    EXPECT_EQ(store.getInt("coins"), 25);

    disk.commitFails = false;
    // Nothing was set since the failed save, so this one succeeds only if the store still regards
    // 25 and 3 as unsaved. Marking values as written before knowing the commit's result would lose
    // them here.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(disk.stored, (Values{{"coins", 25}, {"level", 3}}));
}

TEST(SettingsStore, AProfileThatCouldNotBeReadIsNeverOverwritten) {
    auto owned = std::make_unique<FlakyBackend>();
    FlakyBackend& disk = *owned;
    disk.stored = {{"coins", 900}};
    // Must be set before the store is built: the constructor does the loading, which is why
    // loaded() and the log line can be checked straight afterwards.
    disk.loadFails = true;
    LinesLog log;
    SettingsStore store(std::move(owned), &log);
    EXPECT_FALSE(store.loaded());
    EXPECT_EQ(store.getInt("coins"), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("disk on fire"), std::string::npos) << log.lines[0];

    // Even once storage reads again, this session's values were built on a blank profile.
    disk.loadFails = false;
    store.setInt("coins", 5);
    EXPECT_FALSE(store.save());
    // The commit would have succeeded, as commitFails is false. Zero attempts show that the store
    // itself refuses, because writing its lone coins = 5 would replace the 900 that it could not
    // read.
    EXPECT_EQ(disk.commits, 0);
    EXPECT_EQ(disk.stored, (Values{{"coins", 900}}));
}

// ---- the SQLite file -----------------------------------------------------------------------------

struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so pattern itself holds the final
        // name after the call; data() supplies the writable, NUL-terminated buffer it needs.
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error_code reports failure without throwing, which matters in a
        // destructor, where an escaping exception would end the test program.
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so callers that need it to exist must check for that.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The mask drops the file type bits and keeps the permissions. For a missing path st stays zeroed
// and the result is 0, which matches none of the modes the tests expect.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

// Goes through a new backend and store, so the result is what the file holds and not what an
// earlier store remembered. Opening is not a passive read: it can narrow the file's mode or set a
// damaged file aside, so tests that compare bytes or modes must mind the order.
Values reopen(const std::string& path) {
    LinesLog log;
    auto backend = openSqliteBackend(path, log);
    if (!backend) ADD_FAILURE() << "cannot reopen " << path << ": " << log.all();
    SettingsStore store(std::move(backend), &log);
    return store.values();
}

// Adds to what the file already holds, since it does not call deleteAll first. It returns void
// because ASSERT_TRUE leaves by a plain return; that ends only this helper, and the calling test
// goes on.
void saveProfile(const std::string& path, const Values& values) {
    LinesLog log;
    SettingsStore store(openSqliteBackend(path, log), &log);
    for (const auto& [k, v] : values) store.setInt(k, v);
    ASSERT_TRUE(store.save()) << log.all();
}

// Runs SQL on a file as another program might have left it.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so SQLite must free it, and only after the line above has
    // printed it. Freeing a null pointer does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A healthy profile whose header byte at `offset` is then set to `value`.
std::function<void(const TempDir&, const std::string&)> withHeaderByte(size_t offset, char value) {
    return [offset, value](const TempDir&, const std::string& path) {
        runSql(path, "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                     "INSERT INTO settings VALUES ('Coin', 77)");
        std::string bytes = readBytes(path);
        ASSERT_GT(bytes.size(), offset);
        bytes[offset] = value;
        writeBytes(path, bytes);
    };
}

std::vector<std::string> damagedCopies(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make comparisons with an expected
    // list stable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SqliteStore, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
    TempDir dir;
    std::string path = dir / "profile.db";
    // The s suffix builds the string with its full length. From a plain literal it would end at
    // the NUL, and the test would not notice a backend that cuts keys there.
    const std::string oddKey = "quote\" \xc3\xa9 nul\0inside"s;
    saveProfile(path, {{"coins", 120}, {"low", INT_MIN}, {"high", INT_MAX}, {oddKey, -1}, {"", 4}});
    EXPECT_EQ(reopen(path),
              (Values{{"coins", 120}, {"low", INT_MIN}, {"high", INT_MAX}, {oddKey, -1}, {"", 4}}));

    {
        // The inner scope destroys the store before the file is opened again, which also proves
        // that neither the destructor nor setInt saves.
        LinesLog log;
        SettingsStore store(openSqliteBackend(path, log), &log);
        store.setInt("coins", 121);
        store.setInt("fresh", 1);
    } // gone without a save, as when the game is closed mid-match
    EXPECT_EQ(reopen(path).at("coins"), 120);
    EXPECT_EQ(reopen(path).count("fresh"), 0u);

    {
        LinesLog log;
        SettingsStore store(openSqliteBackend(path, log), &log);
        // deleteAll and the new key go into one save. Afterwards only the new key may remain, so a
        // commit has to replace the stored set and not merge into it: a leftover coins = 120 would
        // fail below.
        store.deleteAll();
        store.setInt("only", 9);
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(reopen(path), (Values{{"only", 9}}));
}

TEST(SqliteStore, MissingFoldersAreCreatedForThePlayerOnly) {
    TempDir dir;
    // Two levels, data and the folder inside it, are missing, so creating just the last one would
    // not be enough.
    std::string path = dir / "data/one-finger-fighter/profile.db";
    saveProfile(path, {{"a", 1}});
    EXPECT_EQ(reopen(path), (Values{{"a", 1}}));
    EXPECT_EQ(modeOf(dir / "data/one-finger-fighter"), 0700u);
}

TEST(SqliteStore, TheFileIsOwnerOnlyWhateverTheUmask) {
    TempDir dir;
    std::string fresh = dir / "fresh.db";
    // With a zero umask a new file keeps whatever mode its creator asks for, so 0600 can only come
    // from the backend. The umask belongs to the whole process and is put back right after the
    // save, or later tests would inherit it.
    mode_t old = umask(0);
    saveProfile(fresh, {{"a", 1}});
    umask(old);
    EXPECT_EQ(modeOf(fresh), 0600u);

    std::string open = dir / "open.db";
    saveProfile(open, {{"kept", 3}});
    chmod(open.c_str(), 0666);
    // reopen has to run before the mode check: opening alone, with no save, must bring 0666 back
    // to 0600 and still keep the contents.
    EXPECT_EQ(reopen(open), (Values{{"kept", 3}}));
    EXPECT_EQ(modeOf(open), 0600u);
}

TEST(SqliteStore, AnEmptyFileIsAFreshProfileNotDamage) {
    TempDir dir;
    std::string path = dir / "profile.db";
    // SQLite accepts a file of zero bytes as an empty database, so this must open without a log
    // line or a copy set aside.
    writeBytes(path, "");
    LinesLog log;
    {
        SettingsStore store(openSqliteBackend(path, log), &log);
        EXPECT_TRUE(store.values().empty());
        store.setInt("a", 2);
        EXPECT_TRUE(store.save());
    }
    EXPECT_TRUE(log.lines.empty()) << log.all();
    EXPECT_TRUE(damagedCopies(dir).empty());
    EXPECT_EQ(reopen(path), (Values{{"a", 2}}));
}

// A profile big enough to span several pages, so cutting it loses pages its tables point to.
std::string bigProfileBytes(const TempDir& dir) {
    std::string path = dir / "big-source.db";
    Values many;
    for (int i = 0; i < 400; ++i) many["achievement-" + std::to_string(i)] = i * 7;
    saveProfile(path, many);
    std::string bytes = readBytes(path);
    fs::remove(path);
    return bytes;
}

TEST(SqliteStore, ADamagedFileIsSetAsideWholeAndAFreshProfileStarts) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const std::string&)> make;
    };
    // Both makers capture by value: they are called from the loop below, long after the temporary
    // string or number passed to them has gone.
    auto withSql = [](const std::string& sql) {
        return [sql](const TempDir&, const std::string& path) { runSql(path, sql); };
    };
    auto truncated = [](double keep) {
        return [keep](const TempDir& dir, const std::string& path) {
            std::string bytes = bigProfileBytes(dir);
            // Below 1, keep is a share of the file, rounded down to whole 4096-byte pages: half of
            // 20480 is 10240, which becomes 8192. From 1 up it is a byte count, so 100 keeps 100
            // bytes.
            size_t size = keep < 1 ? static_cast<size_t>(bytes.size() * keep) / 4096 * 4096 : size_t(keep);
            writeBytes(path, bytes.substr(0, size));
        };
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const TempDir&, const std::string& path) {
             writeBytes(path, "this is not a database\n\x01\x02");
         }},
        {"sqlite header then garbage",
         [](const TempDir&, const std::string& path) {
             // The explicit length 16 keeps the NUL that belongs to the SQLite signature. With
             // 4080 filler bytes the file is exactly 4096 bytes, so its size alone does not give
             // it away.
             writeBytes(path, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'));
         }},
        {"truncated to its header", truncated(100)},
        {"truncated to one page", truncated(4096)},
        {"truncated to half its pages", truncated(0.5)},
        {"another program's table", withSql("CREATE TABLE scores (name TEXT, points REAL)")},
        {"settings of the wrong shape",
         withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT, at INT)")},
        {"settings without its key", withSql("CREATE TABLE settings (key TEXT, value INTEGER)")},
        {"a trigger beside settings",
         withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                 "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END")},
        {"value above 32 bits", withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                                        "INSERT INTO settings VALUES ('coins', 2147483648)")},
        {"value below 32 bits", withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                                        "INSERT INTO settings VALUES ('coins', -2147483649)")},
        {"value that is text", withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                                       "INSERT INTO settings VALUES ('coins', 'lots')")},
        {"value that is a fraction", withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                                             "INSERT INTO settings VALUES ('coins', 1.5)")},
        {"key that is a blob", withSql("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                                       "INSERT INTO settings VALUES (x'00ff', 1)")},
        // SQLite opens this one read-only without a word, so every save failed.
        {"a header asking a newer write version", withHeaderByte(18, 3)},
        // SQLite cannot open this one at all ("unsupported file format").
        {"a schema format newer than SQLite knows", withHeaderByte(47, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir / "profile.db";
        c.make(dir, path);
        // Taken before the backend sees the file, for the byte comparison with the copy. It must
        // not be empty: an empty file counts as a fresh profile, and a maker that wrote nothing
        // would test the wrong rule.
        const std::string original = readBytes(path);
        ASSERT_FALSE(original.empty());

        LinesLog log;
        auto backend = openSqliteBackend(path, log);
        ASSERT_TRUE(backend) << log.all();
        SettingsStore store(std::move(backend), &log);
        EXPECT_TRUE(store.values().empty());

        const std::string aside = path + ".damaged-1";
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        // The trailing space matters. The copy's name begins with the same path, so searching for
        // the path alone would also match a message that names only the copy.
        EXPECT_NE(log.lines[0].find(path + " "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(aside), std::string::npos) << log.lines[0];
        EXPECT_EQ(readBytes(aside), original);
        EXPECT_EQ(damagedCopies(dir), std::vector<std::string>{"profile.db.damaged-1"});

        store.setInt("a", 1);
        ASSERT_TRUE(store.save()) << log.all();
        // This opens the new file a second time. If the backend had written something its own
        // checks reject, that would be set aside too and the count below would be 2.
        EXPECT_EQ(reopen(path), (Values{{"a", 1}}));
        EXPECT_EQ(damagedCopies(dir).size(), 1u) << "the fresh profile must read as healthy";
    }
}

TEST(SqliteStore, ALaterDamagedCopyNeverReplacesAnEarlierOne) {
    TempDir dir;
    std::string path = dir / "profile.db";
    writeBytes(path + ".damaged-1", "first wreck");
    // Leaves a gap at 2. The new copy must take the first free number; numbering by the count of
    // copies would give 3 and overwrite this one.
    writeBytes(path + ".damaged-3", "third wreck");
    writeBytes(path, "second wreck");
    LinesLog log;
    ASSERT_TRUE(openSqliteBackend(path, log));
    EXPECT_EQ(readBytes(path + ".damaged-1"), "first wreck");
    EXPECT_EQ(readBytes(path + ".damaged-2"), "second wreck");
    EXPECT_EQ(readBytes(path + ".damaged-3"), "third wreck");
}

TEST(SqliteStore, AProfileLockedByAnotherCopyIsLeftAlone) {
    TempDir dir;
    std::string path = dir / "profile.db";
    saveProfile(path, {{"coins", 77}});
    const std::string before = readBytes(path);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from reading the file, so the open below
    // fails though nothing is damaged. Mistaking busy for broken would move a healthy profile away
    // from the program using it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LinesLog log;
    EXPECT_FALSE(openSqliteBackend(path, log, 20));
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    // The lock has to be released before the checks below, because reopen needs to read the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(damagedCopies(dir).empty());
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(reopen(path), (Values{{"coins", 77}}));
}

TEST(SqliteStore, PathsThatCannotHoldAProfileAreReportedNotCrashedOn) {
    TempDir dir;
    fs::create_directory(dir / "profile.db");
    writeBytes(dir / "a-file", "x");
    // The three paths are a directory where the file should be, a path whose parent is a regular
    // file, and an empty string. None of them is a damaged profile, so nothing may be renamed or
    // replaced.
    for (const std::string& path : {dir / "profile.db", dir / "a-file/profile.db", std::string()}) {
        SCOPED_TRACE(path);
        LinesLog log;
        EXPECT_FALSE(openSqliteBackend(path, log));
        ASSERT_EQ(log.lines.size(), 1u) << log.all();
        EXPECT_NE(log.lines[0].find("cannot open the profile"), std::string::npos) << log.lines[0];
    }
    EXPECT_TRUE(fs::is_directory(dir / "profile.db"));
    EXPECT_EQ(readBytes(dir / "a-file"), "x");
    EXPECT_TRUE(damagedCopies(dir).empty());
}

// A child saves a, b, c and enough other keys to span several pages, all equal, as fast as it can
// and reports each committed value through a pipe. Killed at random moments, it must leave a whole
// profile: every key equal, and at least the last value it reported (one more if it died between
// commit and report). Several pages per save widen the window in which a torn write would show.
TEST(SqliteStore, AKillMidSaveLeavesTheLastSaveWhole) {
    TempDir dir;
    std::string path = dir / "profile.db";
    // The seed changes from run to run to try different kill moments, and the trace prints it so
    // that a failing sequence of delays can be repeated.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<std::string> keys = {"a", "b", "c"};
    for (int i = 0; i < 300; ++i) keys.push_back("unlocked-fighter-" + std::to_string(i));

    // All rounds share one file, so each starts from whatever the previous kill left behind,
    // including any unfinished transaction SQLite has to roll back on opening.
    for (int round = 0; round < 24; ++round) {
        // The first rounds may land in the open itself (a brand-new file, its table being made).
        const bool waitForFirstSave = round >= 2;
        // Rounds 0 and 1 count up to 3 ms from the fork, so the kill can hit the opening. Later
        // rounds count up to 20 ms from the first reported save, so it falls among the saves that
        // follow.
        const int delayMicros =
            std::uniform_int_distribution<int>(0, waitForFirstSave ? 20000 : 3000)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(delayMicros) +
                     " us");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            LinesLog quiet;
            auto backend = openSqliteBackend(path, quiet);
            // _exit skips the exit handlers and buffered output copied from the parent at the
            // fork. Codes 3 and 4 show in the status message below which step gave up.
            if (!backend) _exit(3);
            SettingsStore store(std::move(backend), &quiet);
            // Continues from the stored value, so numbers keep rising across rounds and an old
            // save cannot pass for a new one. The loop has no end of its own; the parent's SIGKILL
            // stops it.
            for (int n = store.getInt("a") + 1;; ++n) {
                for (const std::string& key : keys) store.setInt(key, n);
                // The value is sent only after save has succeeded, so whatever the parent reads
                // was already committed.
                if (store.save() && write(fds[1], &n, sizeof n) != sizeof n) _exit(4);
            }
        }
        // The parent must drop its copy of the write end. While any copy is open, the draining
        // loop below would block instead of seeing the end of the pipe once the child is dead.
        close(fds[1]);
        int last = 0, value = 0;
        if (waitForFirstSave) {
            ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last))
                << "the child never saved";
        }
        usleep(delayMicros);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that exited by itself failed to open the profile or to report, so the round
        // would not have tested a kill.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child left on its own, status " << status;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        close(fds[0]);

        Values profile = reopen(path);
        int a = profile.count("a") ? profile["a"] : 0;
        // Either no save was ever committed or all 303 keys are there; any number between means
        // that part of a save became visible.
        EXPECT_TRUE(profile.empty() || profile.size() == keys.size()) << profile.size() << " keys";
        for (const auto& [key, v] : profile)
            if (v != a) {
                ADD_FAILURE() << key << " = " << v << " but a = " << a;
                // One mismatch proves a torn save; going on could print hundreds of similar lines.
                break;
            }
        EXPECT_GE(a, last);
        EXPECT_LE(a, last + 1);
        EXPECT_TRUE(damagedCopies(dir).empty()) << "a killed save must never read as damage";
        EXPECT_EQ(modeOf(path), 0600u);
    }
}

TEST(SqliteStore, DefaultPathFollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null pointer stands for an unset variable. An empty or relative XDG value falls back to
    // HOME, a trailing slash must not be doubled, and without an absolute folder the result is an
    // empty path, which openSqliteBackend refuses.
    const Case cases[] = {
        {"/data", "/home/p", "/data/one-finger-fighter/profile.db"},
        {"/data/", "/home/p/", "/data/one-finger-fighter/profile.db"},
        {nullptr, "/home/p/", "/home/p/.local/share/one-finger-fighter/profile.db"},
        {nullptr, "/home/p", "/home/p/.local/share/one-finger-fighter/profile.db"},
        {"", "/home/p", "/home/p/.local/share/one-finger-fighter/profile.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/one-finger-fighter/profile.db"}, // XDG says ignore
        {nullptr, nullptr, ""},
        {nullptr, "not-absolute", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profilePathFrom(c.xdg, c.home), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

} // namespace
} // namespace engine
