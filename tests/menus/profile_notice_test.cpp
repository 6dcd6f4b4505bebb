// A profile that cannot be kept: the game plays on in memory and the menu tells the player, whether
// the file or its folder cannot be written or a save fails while playing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "app/common/harness.h"
#include "platform/game_object.h"
#include "platform/native/sqlite_store.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

namespace fs = std::filesystem;

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& text) override { lines.push_back(text); }
};

// Saves that always fail, as a full disk or a file taken away mid-run would make them.
struct FailingSaves : StoreBackend {
    bool load(std::map<std::string, int>& out, std::string&) override {
        out.clear();
        return true;
    }
    bool commit(const std::map<std::string, int>&, std::string& error) override {
        error = "disk full";
        return false;
    }
};

std::string noticeOnTheMenu(Harness& h) {
    GameObject* o = h.find("Canvas/Main/ProfileNotice");
    return o && o->activeInHierarchy() ? o->GetComponent<Text>()->text : "<no notice object>";
}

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
    EXPECT_NE(log.lines.back().find(path), std::string::npos) << log.lines.back();
    EXPECT_NE(log.lines.back().find("in memory"), std::string::npos) << log.lines.back();

    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(noticeOnTheMenu(h), kProgressNotSavedNotice);
    ASSERT_EQ(h.trace().ofKind("notice").size(), 1u);
    // Play goes on: the first fighter starts a match.
    ASSERT_TRUE(h.click("Canvas/Main/Play"));
    h.step(2);
    EXPECT_EQ(h.engine().currentScene(), 1);
}

TEST(ProfileNotice, AReadOnlyProfileKeepsItsValuesInPlayAndIsLeftAsItIs) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files; the /proc case above covers the notice";
    std::string pattern = (fs::temp_directory_path() / "notice-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::string path = pattern + "/profile.db";
    {
        LinesLog log;
        SettingsStore store(openSqliteBackend(path, log), &log);
        store.setInt("Coin", 1234);
        store.setInt("profileInitialised", 1);
        ASSERT_TRUE(store.save());
    }
    const std::string before = readBytes(path);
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
    chmod(pattern.c_str(), 0700);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_FALSE(fs::exists(path + ".damaged-1"));
    fs::remove_all(pattern);
}

TEST(ProfileNotice, ASaveThatFailsDuringPlayShowsTheNotice) {
    HarnessConfig config;
    config.storeBackend = std::make_unique<FailingSaves>();
    Harness h(std::move(config));
    ASSERT_TRUE(h.start(0));
    h.step(2);
    EXPECT_EQ(noticeOnTheMenu(h), kProgressNotSavedNotice);
    EXPECT_EQ(h.trace().ofKind("notice").size(), 1u);
}

} // namespace
