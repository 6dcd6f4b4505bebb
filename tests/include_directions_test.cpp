// Which folder of src/ may include which: the engine knows no game, the sound data knows only the
// engine, nothing of the game reaches the drawing (drawing never decides play), and only the
// runners see everything. The build already refuses a game header in the engine library; this
// reads every #include "..." line of the sources and checks the rest of the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The folders a file's own folder may include from; an empty list means everything.
struct Rule {
    std::string folder; // a prefix of the path under src/, longest match wins
    std::vector<std::string> allowed;
};

// The engine's windowed and native pieces are kept out of the portable engine and the game.
const std::vector<std::string> kEngineOnly = {"platform/"};
const std::vector<std::string> kGame = {
    "platform/", "core/",     "player/",   "enemies/",      "spawning/",          "skills/",
    "menus/",    "tutorial/", "services/", "presentation/", "presentation/sound/"};
const std::vector<std::string> kDraw = {"platform/", "core/",  "player/",   "enemies/",  "spawning/",
                                        "skills/",   "menus/", "tutorial/", "services/", "presentation/"};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> r = {
        {"platform/", kEngineOnly},
        {"presentation/sound/", {"platform/", "presentation/sound/"}},
        {"presentation/draw/", kDraw},
        {"presentation/", kGame},
        {"core/", kGame},
        {"player/", kGame},
        {"enemies/", kGame},
        {"spawning/", kGame},
        {"skills/", kGame},
        {"menus/", kGame},
        {"tutorial/", kGame},
        {"services/", kGame},
        {"app/", {}},
    };
    return r;
}

// Engine folders that only the runners (and the engine's own backends) may include.
const std::vector<std::string> kRunnersOnly = {"platform/backends/", "platform/native/", "platform/render/",
                                               "platform/audio/"};

const Rule* ruleFor(const std::string& file) {
    const Rule* best = nullptr;
    for (const Rule& r : rules())
        if (startsWith(file, r.folder) && (!best || r.folder.size() > best->folder.size())) best = &r;
    return best;
}

// What is wrong with `file` including `header`, or "" when it may.
std::string verdict(const std::string& file, const std::string& header) {
    const Rule* rule = ruleFor(file);
    if (!rule) return "lies in no known folder of src/";
    if (rule->allowed.empty()) return "";
    bool inDraw = startsWith(header, "presentation/draw/");
    if (inDraw && !startsWith(file, "presentation/draw/"))
        return "reaches the drawing, which only app may include";
    if (!startsWith(file, "platform/") && !startsWith(file, "presentation/draw/"))
        for (const std::string& p : kRunnersOnly)
            if (startsWith(header, p)) return "reaches " + p + ", which only the runners may include";
    // The portable engine keeps out of its own windowed and native pieces.
    if (startsWith(file, "platform/") && !startsWith(file, "platform/backends/") &&
        !startsWith(file, "platform/native/") && !startsWith(file, "platform/render/gl/") &&
        !startsWith(file, "platform/audio/"))
        for (const std::string& p : {std::string("platform/backends/"), std::string("platform/native/"),
                                     std::string("platform/render/gl/"), std::string("platform/audio/")})
            if (startsWith(header, p)) return "is portable engine code and reaches " + p;
    for (const std::string& a : rule->allowed)
        if (startsWith(header, a)) return "";
    return "is in " + rule->folder + " and may not include it";
}

TEST(IncludeDirections, TheRuleItselfRefusesWhatItShould) {
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/audio/openal/openal_audio.h", "presentation/sound/sound_catalogue.h", false},
        {"platform/engine.cpp", "platform/native/sqlite_store.h", false},
        {"platform/backends/sdl/sdl_app.cpp", "platform/render/viewport.h", true},
        {"presentation/sound/sound_synth.h", "core/data_script.h", false},
        {"presentation/sound/sound_synth.h", "platform/services.h", true},
        {"core/game_controller.cpp", "presentation/draw/scene_painter.h", false},
        {"services/house_ad_network.cpp", "platform/render/shape_batch.h", false},
        {"enemies/enemy_script.cpp", "app/common/harness.h", false},
        {"presentation/draw/figure_painter.cpp", "player/player_controller.h", true},
        {"presentation/camera_shake.cpp", "presentation/sound_manager.h", true},
        {"app/desktop_main.cpp", "presentation/draw/scene_painter.h", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verdict(c.file, c.header).empty(), c.allowed) << c.file << " -> " << c.header;
}

TEST(IncludeDirections, EverySourceFileKeepsToItsFolder) {
    const fs::path src = fs::path(GAME_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0;
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string header = m[1];
            // A header beside its source (no folder) belongs to the same folder.
            if (header.find('/') == std::string::npos) continue;
            std::string why = verdict(file, header);
            if (!why.empty())
                faults.push_back(file + ":" + std::to_string(lineNo) + " includes " + header + ": " + why);
        }
    }
    EXPECT_GT(files, 100);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

} // namespace
