// A profile that cannot be kept: the game plays on in memory and the menu tells the player, whether
// the file or its folder cannot be written or a save fails while playing; and every kind of damaged
// profile file met at the player's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <functional>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "platform/game_object.h"
#include "platform/native/sqlite_store.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

namespace fs = std::filesystem;

// Keeps each message as its own entry, so a test can count the lines as well as search their text.
// The tests declare it before the harness, so it is destroyed after the harness that received a
// backend opened with it.
struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& text) override { lines.push_back(text); }
};

// Saves that always fail, as a full disk or a file taken away mid-run would make them.
struct FailingSaves : StoreBackend {
    // Loading succeeds with an empty profile, so the game starts as on a first run and the only
    // thing left to go wrong is a commit.
    bool load(std::map<std::string, int>& out, std::string&) override {
        out.clear();
        return true;
    }
    bool commit(const std::map<std::string, int>&, std::string& error) override {
        error = "disk full";
        return false;
    }
};

// Gives the text the player can see. A missing or inactive object gives a marker instead of an
// empty string, so a test that expects "" also proves that the object is there and active.
std::string noticeOnTheMenu(Harness& h) {
    GameObject* o = h.find("Canvas/Main/ProfileNotice");
    return o && o->activeInHierarchy() ? o->GetComponent<Text>()->text : "<no notice object>";
}

// Binary mode, so the comparison covers the exact bytes. A file that cannot be opened reads as an
// empty string, not as an error.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ProfileNotice, AHealthyProfileShowsNoNotice) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(noticeOnTheMenu(h), "");
    EXPECT_TRUE(h.trace().ofKind("notice").empty());
}

// /proc refuses new files even to root, so this holds wherever the tests run.
TEST(ProfileNotice, AFolderThatCannotBeWrittenPlaysInMemoryAndTellsThePlayer) {
    const std::string path = "/proc/self/profile.db";
    LinesLog log;
    HarnessConfig config;
    config.storeBackend = openProfileBackend(path, log);
    ASSERT_TRUE(config.storeBackend);
    ASSERT_FALSE(log.lines.empty());
    // The last line logged must name the refused path and say where the profile lives instead.
    EXPECT_NE(log.lines.back().find(path), std::string::npos) << log.lines.back();
    EXPECT_NE(log.lines.back().find("in memory"), std::string::npos) << log.lines.back();

    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(noticeOnTheMenu(h), kProgressNotSavedNotice);
    // Exactly one notice is traced after two steps: the menu does not repeat it each frame.
    ASSERT_EQ(h.trace().ofKind("notice").size(), 1u);
    // Play goes on: the first fighter starts a match.
    ASSERT_TRUE(h.click("Canvas/Main/Play"));
    h.step(2);
    EXPECT_EQ(h.engine().currentScene(), 1);
}

TEST(ProfileNotice, AReadOnlyProfileKeepsItsValuesInPlayAndIsLeftAsItIs) {
    // Root passes over permission bits, so the chmod calls below would stop nothing.
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the /proc case above covers the notice";
    // mkdtemp replaces the X's inside this string, so after the call `pattern` is the folder's
    // real path.
    std::string pattern = (fs::temp_directory_path() / "notice-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::string path = pattern + "/profile.db";
    {
        // The inner block destroys the store before the file is read and locked, so `before` holds
        // what a finished session left on disk.
        LinesLog log;
        SettingsStore store(openSqliteBackend(path, log), &log);
        store.setInt("Coin", 1234);
        store.setInt("profileInitialised", 1);
        ASSERT_TRUE(store.save());
    }
    const std::string before = readBytes(path);
    // Both modes matter: 0400 stops writes to the file itself, while 0500 stops a journal, a
    // renamed copy or a replacement from appearing beside it. Reading and entering the folder
    // still work, so the stored coins can be loaded.
    chmod(path.c_str(), 0400);
    chmod(pattern.c_str(), 0500);
    LinesLog log;
    HarnessConfig config;
    config.storeBackend = openProfileBackend(path, log);
    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(h.store().getInt("Coin"), 1234) << "what was saved still plays";
    EXPECT_EQ(noticeOnTheMenu(h), kProgressNotSavedNotice);
    // A folder without write permission does not let its entries be deleted, so remove_all below
    // needs this first.
    chmod(pattern.c_str(), 0700);
    EXPECT_EQ(readBytes(path), before);
    // Being unwritable is not damage, so the profile must not be set aside under a new name.
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    fs::remove_all(pattern);
}

// Unlike the two tests above, nothing is wrong when the backend is opened: load succeeds, and the
// notice can come only from a commit refused after that.
TEST(ProfileNotice, ASaveThatFailsDuringPlayShowsTheNotice) {
    HarnessConfig config;
    config.storeBackend = std::make_unique<FailingSaves>();
    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(noticeOnTheMenu(h), kProgressNotSavedNotice);
    EXPECT_EQ(h.trace().ofKind("notice").size(), 1u);
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// this returns. Truncation matters when the new content is shorter than the old.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens the file, creating it if it is absent, runs every statement in `sql` and closes it again,
// so the game later meets a file with no other connection on it. It returns void because ASSERT_EQ
// leaves by a plain return.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A returning player's profile of several pages (the roster's flags and many other keys), as the
// game would have saved it.
void writeHealthyProfile(const std::string& path) {
    // BEGIN here and the COMMIT added at the end make one transaction; without them each of the
    // 300 inserts below would be committed by itself.
    std::string sql =
        "BEGIN; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
        "INSERT INTO settings VALUES ('profileInitialised', 1), ('Coin', 777), ('firstTime', 0);";
    // Filler rows that push the file past the four pages that `edited` requires.
    for (int i = 0; i < 300; ++i) sql += "INSERT INTO settings VALUES ('note-" + std::to_string(i) + "', 1);";
    runSql(path, sql + "COMMIT");
}

// The healthy profile, then its bytes changed by `edit`.
std::function<void(const std::string&)> edited(std::function<void(std::string&)> edit) {
    // Captures `edit` by value, because the returned function is kept in the case table and runs
    // long after `edited` has returned.
    return [edit](const std::string& path) {
        writeHealthyProfile(path);
        std::string bytes = readBytes(path);
        // With more than four pages of 4096 bytes, halving leaves whole pages and the third page
        // is truly a middle one. Five pages are 20480 bytes: 20480 / 8192 * 4096 keeps 8192, the
        // first two pages.
        ASSERT_GT(bytes.size(), 4 * 4096u);
        edit(bytes);
        writeBytes(path, bytes);
    };
}

// Matches any number after the marker, so a second copy set aside by mistake would be counted too.
std::vector<std::string> damagedCopies(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "damaged-profile-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    // Gives back write permission first, since a case may have locked the folder. The error_code
    // overload reports a failed removal without throwing, which a destructor must not do.
    ~ScratchFolder() {
        chmod(path.c_str(), 0700);
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The player's start on each kind of damaged profile file: the game comes up on the menu with a
// fresh profile (the first run's wallet) or the stored one held to its ranges; a file it cannot
// read is kept whole beside the new one, and one log line names both; where nothing can be kept
// the menu says progress is not being saved. The store's own tests cover finer damage (blobs,
// fractions, each column's shape).
TEST(ProfileNotice, EveryKindOfDamagedProfileStartsTheGameFreshOrClamped) {
    // SetAsideFresh expects the old file renamed and a new one saved; Clamped expects the same
    // file used with its values corrected; InMemory expects the notice and the path left
    // untouched.
    enum class Outcome { SetAsideFresh, Clamped, InMemory };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        Outcome outcome;
        int wallet;
    };
    // The wallet tells which profile was played: 3000 is a first run, 777 the healthy profile's
    // coins, and 0 the stored -500 raised to its lower limit. InMemory has both 3000 and 777,
    // since a folder holds nothing to read but a locked file still does.
    const Case cases[] = {
        {"truncated to half its pages", edited([](std::string& b) { b.resize(b.size() / 8192 * 4096); }),
         Outcome::SetAsideFresh, 3000},
        {"random bytes",
         [](const std::string& path) {
             std::string bytes(9000, '\0');
             // A fixed seed gives the same bytes on every run, and unsigned overflow wraps by
             // definition. The shift takes higher bits, as the low bits of such a generator repeat
             // quickly.
             unsigned x = 12345;
             for (char& c : bytes) c = char((x = x * 1103515245u + 12345u) >> 16);
             writeBytes(path, bytes);
         },
         Outcome::SetAsideFresh, 3000},
        {"its first page zeroed", edited([](std::string& b) { std::fill_n(b.begin(), 4096, '\0'); }),
         Outcome::SetAsideFresh, 3000},
        {"a middle page zeroed",
         edited([](std::string& b) { std::fill_n(b.begin() + 2 * 4096, 4096, '\0'); }),
         Outcome::SetAsideFresh, 3000},
        {"a header asking a newer read version", edited([](std::string& b) { b[19] = 3; }),
         Outcome::SetAsideFresh, 3000},
        {"a header asking a newer write version", edited([](std::string& b) { b[18] = 3; }),
         Outcome::SetAsideFresh, 3000},
        {"an unknown schema format", edited([](std::string& b) { b[47] = 5; }), Outcome::SetAsideFresh, 3000},
        {"the wrong schema",
         [](const std::string& path) {
             runSql(path, "CREATE TABLE settings (key TEXT, value TEXT, at INT)");
         },
         Outcome::SetAsideFresh, 3000},
        {"an extra table",
         [](const std::string& path) {
             writeHealthyProfile(path);
             runSql(path, "CREATE TABLE cheats (code TEXT)");
         },
         Outcome::SetAsideFresh, 3000},
        {"a trigger",
         [](const std::string& path) {
             writeHealthyProfile(path);
             runSql(path, "CREATE TRIGGER t AFTER UPDATE ON settings BEGIN DELETE FROM settings; END");
         },
         Outcome::SetAsideFresh, 3000},
        {"a value past 32 bits",
         [](const std::string& path) {
             writeHealthyProfile(path);
             // 4294967296 is 2 to the 32nd: SQLite stores it whole, but cut to 32 bits it would
             // read as a believable 0.
             runSql(path, "UPDATE settings SET value = 4294967296 WHERE key = 'Coin'");
         },
         Outcome::SetAsideFresh, 3000},
        {"values out of the game's ranges",
         [](const std::string& path) {
             writeHealthyProfile(path);
             // Three keys outside their ranges: the checks below expect -500 coins to become 0,
             // health 40 to become 6, and fighter 99 to fall back to index 0, not to the nearest
             // valid one.
             runSql(path, "UPDATE settings SET value = -500 WHERE key = 'Coin';"
                          "INSERT INTO settings VALUES ('characterHealth', 40), ('currentId', 99)");
         },
         Outcome::Clamped, 0},
        {"a folder where the file should be", [](const std::string& path) { fs::create_directory(path); },
         Outcome::InMemory, 3000},
        {"a read-only file",
         [](const std::string& path) {
             writeHealthyProfile(path);
             chmod(path.c_str(), 0400);
         },
         Outcome::InMemory, 777},
        {"a read-only folder",
         [](const std::string& path) {
             writeHealthyProfile(path);
             chmod(fs::path(path).parent_path().c_str(), 0500);
         },
         Outcome::InMemory, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The skip for root depends on the words "read-only" in the case's name, so a renamed case
        // must keep them.
        const bool readOnly = std::string(c.name).find("read-only") != std::string::npos;
        if (readOnly && geteuid() == 0) continue; // root writes there anyway; the /proc test covers it
        // A new folder for each case, so a copy set aside is always number 1. Declared before the
        // harness, it is removed only after the harness is gone.
        ScratchFolder folder;
        const std::string path = folder.path + "/profile.db";
        c.make(path);
        // The folder case has no bytes to compare; it is checked for being empty instead.
        const std::string before = fs::is_regular_file(path) ? readBytes(path) : "";

        LinesLog log;
        HarnessConfig config;
        config.storeBackend = openProfileBackend(path, log);
        Harness h(std::move(config));
        ASSERT_TRUE(h.start(0));
        h.step(2);
        EXPECT_EQ(h.engine().currentScene(), 0);
        EXPECT_EQ(DataScript::coin, c.wallet);
        EXPECT_EQ(h.store().getInt("Coin"), c.wallet);

        const std::string aside = path + ".damaged-1";
        const bool setAside = c.outcome == Outcome::SetAsideFresh;
        EXPECT_EQ(damagedCopies(folder.path).size(), setAside ? 1u : 0u);
        EXPECT_EQ(noticeOnTheMenu(h), c.outcome == Outcome::InMemory ? kProgressNotSavedNotice : "");
        chmod(folder.path.c_str(), 0700);
        if (setAside) {
            EXPECT_EQ(readBytes(aside), before) << "the old file is kept whole";
            ASSERT_EQ(log.lines.size(), 1u) << log.lines.back();
            const std::string& line = log.lines[0];
            // The space after the path is needed: the copy's name begins with the same path, so
            // without it the copy alone would satisfy this check.
            EXPECT_NE(line.find(path + " "), std::string::npos) << line;
            EXPECT_NE(line.find(aside), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line, as a console shows it: " << line;
            // The fresh profile the game saved reads as healthy.
            LinesLog again;
            // Opens the new file again through the same backend: had it been judged damaged, a
            // second copy would appear and the count below would be 2.
            SettingsStore reread(openSqliteBackend(path, again), &again);
            EXPECT_EQ(reread.getInt("Coin"), 3000) << again.lines.size();
            EXPECT_EQ(damagedCopies(folder.path).size(), 1u);
        } else if (c.outcome == Outcome::Clamped) {
            EXPECT_EQ(h.store().getInt("characterHealth"), 6);
            EXPECT_EQ(DataScript::Instance->fighterIndex(), 0);
            // The correction is reported in the harness's own log, with the key and the value as
            // stored, not in the log given to the backend.
            EXPECT_TRUE(h.log().contains("\"Coin\" is -500"));
        } else if (fs::is_directory(path)) {
            EXPECT_TRUE(fs::is_empty(path)) << "the folder is left as it was";
        } else {
            EXPECT_EQ(readBytes(path), before) << "a file that cannot be written is left as it was";
        }
    }
}

} // namespace
