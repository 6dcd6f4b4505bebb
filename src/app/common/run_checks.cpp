/*
 * Decides whether a run's options can be carried out, without creating or changing a file. Each
 * check returns true, or false with a message that names the flag at fault. checkRunArguments
 * chains the checks on scene, fighter and paths and stops at the first failure, so one problem is
 * reported at a time. checkBotCanPlay is separate because it also needs the settings the run will
 * start with, which the caller has to load first.
 */
#include "app/common/run_checks.h"

#include "app/common/assets_folder.h"
#include "platform/native/directory_resources.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/common/game_module.h"
#include "platform/settings_store.h"
#include "platform/text.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Asks the system about this process's rights instead of opening the file, so nothing is created
// or truncated.
bool writable(const fs::path& p) { return ::access(p.c_str(), W_OK) == 0; }

// Tests in the order missing, folder, unreadable, so that the message gives the most exact reason.
bool checkReadableFile(const std::string& flag, const std::string& path, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return error = flag + ": no file " + engine::quotedText(path), false;
    if (fs::is_directory(status))
        return error = flag + ": " + engine::quotedText(path) + " is a folder, not a file", false;
    if (::access(path.c_str(), R_OK) != 0)
        return error = flag + ": cannot read " + engine::quotedText(path), false;
    return true;
}

bool checkScene(const RunOptions& o, const GameModule& module, std::string& error) {
    // A scenario takes the place of the scene number, so o.scene is not looked at when one is
    // named.
    if (!o.scenario.empty()) {
        if (module.findScenario(o.scenario)) return true;
        return error = "--scenario: no scenario named " + engine::quotedText(o.scenario) +
                       " (--list-scenarios lists them)",
               false;
    }
    std::string known;
    for (const auto& [number, name] : module.scenes) {
        if (number == o.scene) return true;
        // Collects the scenes passed over so far. If none matches, the list is complete and goes
        // into the message, as in "0 Menu, 1 Match".
        known += (known.empty() ? "" : ", ") + std::to_string(number) + " " + name;
    }
    return error = "--scene: no scene " + std::to_string(o.scene) + " (there are " + known + ")", false;
}

// Two outputs, or an output and the profile, naming one file would write over each other.
bool checkDistinctFiles(const RunOptions& o, std::string& error) {
    // Holds references into the options, so it must not outlive them; it is used only within this
    // function.
    struct Named {
        const char* flag;
        const std::string& path;
    };
    const Named files[] = {
        {"--trace", o.trace}, {"--record", o.record}, {"--dump", o.dump}, {"--profile", o.profile}};
    std::vector<std::pair<const char*, fs::path>> seen;
    for (const Named& f : files) {
        // An empty path is a flag not given, and a dash is standard output, so neither names a
        // file that could clash.
        if (f.path.empty() || f.path == "-") continue;
        std::error_code ec;
        // Resolves the part of the path that exists and tidies up the rest, so files not made yet
        // can be compared: /runs/a.txt and /runs/./a.txt come out alike. If that fails, the
        // absolute path has to do.
        fs::path canonical = fs::weakly_canonical(f.path, ec);
        if (ec) canonical = fs::absolute(f.path, ec);
        for (const auto& [flag, other] : seen)
            if (other == canonical)
                return error = std::string(f.flag) + " and " + flag + " name the same file " +
                               engine::quotedText(f.path),
                       false;
        seen.emplace_back(f.flag, canonical);
    }
    return true;
}

} // namespace

// A file that exists is judged by its own rights; for one still to be made, the folder that would
// hold it is judged instead.
bool checkWritablePath(const std::string& flag, const std::string& path, bool createsFolders,
                       std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status))
        return error = flag + ": " + engine::quotedText(path) + " is a folder; give a file name", false;
    if (fs::exists(status)) {
        if (!writable(path)) return error = flag + ": cannot write " + engine::quotedText(path), false;
        return true;
    }
    fs::path folder = fs::path(path).parent_path();
    // A bare name such as "out.txt" has no parent path, which means the current folder.
    if (folder.empty()) folder = ".";
    // Climbs to the nearest folder that is there: for saves/a/b.db with only saves present, it
    // goes from saves/a to saves. The two parent tests end the climb at a single name or at the
    // root, whose parent is itself.
    if (createsFolders)
        while (!fs::exists(fs::status(folder, ec)) && folder.has_parent_path() &&
               folder.parent_path() != folder)
            folder = folder.parent_path();
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (!fs::exists(folderStatus))
        return error = flag + ": no folder " + engine::quotedText(folder.string()) + " for " +
                       engine::quotedText(path),
               false;
    // Something other than a folder can stand where the folder should be, and its write permission
    // would say nothing about making a file there.
    if (!fs::is_directory(folderStatus))
        return error = flag + ": " + engine::quotedText(folder.string()) + " is not a folder, so " +
                       engine::quotedText(path) + " cannot be made",
               false;
    if (!writable(folder))
        return error = flag + ": cannot make " + engine::quotedText(path) + " (the folder is not writable)",
               false;
    return true;
}

bool checkRunArguments(const RunOptions& o, const GameModule& module, std::string& error) {
    if (!checkScene(o, module, error)) return false;
    // The assets are opened only when a fighter was named. An empty string from
    // fighterOutsideRoster means that the number is acceptable.
    if (o.fighter) {
        engine::DirectoryResources assets(assetsFolder(), nullptr);
        if (error = fighterOutsideRoster(module, assets, o.fighter); !error.empty()) return false;
    }
    if (!o.script.empty() && !checkReadableFile("--script", o.script, error)) return false;
    if (!o.trace.empty() && o.trace != "-" && !checkWritablePath("--trace", o.trace, false, error))
        return false;
    if (!o.record.empty() && !checkWritablePath("--record", o.record, false, error)) return false;
    if (!o.dump.empty() && !checkWritablePath("--dump", o.dump, false, error)) return false;
    // Only the profile may lie in folders still to be made; the outputs above are opened as plain
    // file streams, which create no folders.
    if (!o.profile.empty() && !checkWritablePath("--profile", o.profile, true, error)) return false;
    // Comes last, once each path has passed on its own.
    return checkDistinctFiles(o, error);
}

bool checkBotCanPlay(const RunOptions& o, const GameModule& module, const engine::SettingsStore& profile,
                     std::string& error) {
    // A scenario or another scene starts past the menu, so the lock on Play does not matter there.
    const bool fromTheMenu = o.scenario.empty() && o.scene == 0;
    if (!o.autoplay || !fromTheMenu) return true;
    // The fighter the bot would play: the one from --fighter, or else the stored choice. The
    // number goes into the advice, so fighter 3 gives "--set 3=1".
    const std::string n = std::to_string(o.fighter ? *o.fighter : profile.getInt("currentId"));
    error = lockedFighterForBot(module, profile, o.fighter,
                                "unlock it with --set " + n +
                                    "=1 (or buy it at the menu), pick an unlocked fighter, "
                                    "or start in the match with --scene 1");
    // An empty message from lockedFighterForBot means that the bot can start, so the text itself
    // is the verdict.
    return error.empty();
}

} // namespace game
