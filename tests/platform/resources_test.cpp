// Resource names from data must never reach outside the assets, and both kinds of Resources must
// agree on what they read and list.
#include "platform/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/native/directory_resources.h"
#include "platform/services.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Keeps each write as its own entry, so tests can count lines and index them. The tests that use
// it declare it before the resources that are given its address, so it is destroyed after them.
struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(const std::string& text) override { lines.push_back(text); }
};

TEST(ResourceNames, OnlyPlainRelativePathsAreSafe) {
    // Two dots are refused only as a whole path segment: "..dots" and "dots.." merely contain them
    // and must pass.
    const char* safe[] = {"a.xml",  "tables/WaveEnemyInfo.xml", "a/b/c.json", ".hidden", "..dots",
                          "dots..", "with space/x.json"};
    for (const char* name : safe) EXPECT_TRUE(isSafeResourceName(name)) << name;

    // These are std::string rather than const char* for the sake of the last entry: its s suffix
    // keeps all ten characters, while a C string would end at the NUL and read as "a.xml", a name
    // the list above expects to pass.
    const std::string unsafe[] = {
        "",     "/etc/passwd", "..",   "../x",      "tables/../../x", "tables/..",    ".", "./a.xml", "a/./b",
        "a//b", "a/",          "a\\b", "..\\..\\x", "\\abs",          "a.xml\0.png"s,
    };
    for (const std::string& name : unsafe) EXPECT_FALSE(isSafeResourceName(name)) << name;
}

struct Tree {
    const char* name;
    const char* text;
};
const Tree kTree[] = {
    {"tables/WaveEnemyInfo.xml", "<Waves/>"}, {"tables/Shop.xml", "<Shop/>"},
    {"tables/old/Legacy.xml", "<Legacy/>"},   {"tables/notes.txt", "notes"},
    {"tablesExtra/Other.xml", "<Other/>"}, // shares a prefix with tables/, but not the folder
    {"templates/enemy_walker.json", "{}"},    {"sounds.json", "[]"},
};

TEST(MemoryResources, ListsByFolderAndExtensionIncludingSubfolders) {
    MemoryResources res;
    for (const Tree& t : kTree) ASSERT_TRUE(res.add(t.name, t.text));
    // Order is part of the comparison: names sort by byte value, so the capitals of Shop and
    // WaveEnemyInfo come before the lower-case "old".
    EXPECT_EQ(
        res.list("tables", ".xml"),
        (std::vector<std::string>{"tables/Shop.xml", "tables/WaveEnemyInfo.xml", "tables/old/Legacy.xml"}));
    EXPECT_EQ(res.list("tables/", ".xml"), res.list("tables", ".xml"));
    EXPECT_EQ(res.list("", ".json"),
              (std::vector<std::string>{"sounds.json", "templates/enemy_walker.json"}));
    // An empty folder and an empty extension filter nothing out, so all seven entries come back.
    EXPECT_EQ(res.list("", "").size(), std::size(kTree));
    EXPECT_TRUE(res.list("missing", "").empty());

    std::string text;
    ASSERT_TRUE(res.read("tables/Shop.xml", text));
    EXPECT_EQ(text, "<Shop/>");
    // A preset value shows whether a failed read touches its output.
    text = "untouched";
    EXPECT_FALSE(res.read("tables/Nope.xml", text));
    EXPECT_EQ(text, "untouched");
}

TEST(MemoryResources, RefusesUnsafeNamesTheWayTheDiskDoes) {
    LinesLog log;
    MemoryResources res(&log);
    EXPECT_FALSE(res.add("../escape.xml", "x"));
    EXPECT_TRUE(res.list("", "").empty());
    std::string text;
    EXPECT_FALSE(res.read("../escape.xml", text));
    // Both add and read were refused for the same name, yet together they leave one line. ASSERT
    // stops the test here because the next check indexes lines[0].
    ASSERT_EQ(log.lines.size(), 1u) << "one line per name, however often data asks";
    EXPECT_NE(log.lines[0].find("\"../escape.xml\""), std::string::npos) << log.lines[0];
}

struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes over the six trailing X characters in place, so it needs a writable
        // buffer; on success pattern holds the name of the new folder.
        std::string pattern = (fs::temp_directory_path() / "resources-test-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        // With an error_code, remove_all reports filesystem errors instead of throwing; an
        // exception leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test reads it back.
    std::ofstream(path, std::ios::binary) << text;
}

// The assets sit one level down, beside a secret that no name may reach.
struct AssetsOnDisk {
    // Must stay the first member: root and secret are built from dir.path, and members are
    // initialized in declaration order.
    TempDir dir;
    std::string root = dir.path + "/assets";
    std::string secret = dir.path + "/secret.txt";
    AssetsOnDisk() {
        for (const Tree& t : kTree) writeFile(root + "/" + t.name, t.text);
        writeFile(secret, "password");
    }
};

TEST(DirectoryResources, ReadsAndListsExactlyAsMemoryResourcesDo) {
    AssetsOnDisk disk;
    fs::create_directories(disk.root + "/empty-folder");
    // The memory tree has no such entry, so listing this file would make the "tables" and ""
    // queries below differ.
    writeFile(disk.root + "/tables/back\\slash.xml", "<x/>"); // legal on Linux, refused as a name
    LinesLog log;
    DirectoryResources files(disk.root, &log);
    MemoryResources memory;
    for (const Tree& t : kTree) memory.add(t.name, t.text);

    const std::pair<const char*, const char*> queries[] = {
        {"tables", ".xml"},     {"tables/", ""}, {"", ".json"},        {"", ""},
        {"tables/old", ".xml"}, {"missing", ""}, {"empty-folder", ""},
    };
    for (const auto& [folder, extension] : queries)
        EXPECT_EQ(files.list(folder, extension), memory.list(folder, extension))
            << "folder \"" << folder << "\" extension \"" << extension << "\"";
    for (const Tree& t : kTree) {
        std::string text;
        ASSERT_TRUE(files.read(t.name, text)) << t.name;
        EXPECT_EQ(text, t.text);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(DirectoryResources, NoNameReachesOutsideTheAssets) {
    AssetsOnDisk disk;
    LinesLog log;
    DirectoryResources files(disk.root, &log);
    // The first three entries lead to a file that exists, so absence cannot explain a false. The
    // last one, cut at its NUL, would name the real asset tables/Shop.xml. The checks on lines[0]
    // and lines[4] depend on this order.
    const std::string attempts[] = {
        "../secret.txt",
        "tables/../../secret.txt",
        disk.secret,
        "..\\secret.txt",
        "tables/Shop.xml\0../../secret.txt"s,
    };
    for (const std::string& name : attempts) {
        std::string text = "untouched";
        EXPECT_FALSE(files.read(name, text)) << name;
        EXPECT_EQ(text, "untouched") << name;
    }
    EXPECT_EQ(log.lines.size(), std::size(attempts)) << "each refused name is logged";
    EXPECT_NE(log.lines[0].find("\"../secret.txt\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[4].find("\\x00"), std::string::npos) << "a NUL must show, not cut the line";

    std::string text;
    EXPECT_FALSE(files.read("../secret.txt", text));
    EXPECT_EQ(log.lines.size(), std::size(attempts)) << "asking again adds no line";
    // The parent folder holds secret.txt and the assets, so an unchecked listing would not be
    // empty.
    EXPECT_TRUE(files.list("..", "").empty());
}

TEST(DirectoryResources, MissingFilesAndFoldersAreAQuietFalse) {
    AssetsOnDisk disk;
    LinesLog log;
    DirectoryResources files(disk.root, &log);
    std::string text = "untouched";
    EXPECT_FALSE(files.read("tables/Nope.xml", text));
    // Shop.xml is a file, so nothing can lie beneath it; that counts as missing too and is not
    // logged.
    EXPECT_FALSE(files.read("tables/Shop.xml/inner", text));
    EXPECT_TRUE(log.lines.empty()) << "the caller knows best whether a missing file matters";
    EXPECT_FALSE(files.read("tables", text)) << "a folder is not a resource";
    EXPECT_EQ(text, "untouched");
    // The one line comes from reading the folder, as the log was still empty just before it.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(DirectoryResources(disk.dir.path + "/no-such-root", &log).list("", "").empty());
}

} // namespace
} // namespace engine
