// The desktop's stored profile: the bytes become the SQLite file at a path of this process's own,
// opened as the game opens it at start, read into the settings store, then saved once (a save is
// what the game does next with whatever it accepted). A file that is not a readable profile must be
// set aside with a line naming the file and why; nothing may crash or hang.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/native/sqlite_store.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "support/fuzz_check.h"

namespace {

// A folder in memory where there is one: each input is written, synced and renamed several times.
const std::string& folder() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (tmp ? tmp : "/tmp");
        std::string p = base + "/profile-fuzz-" + std::to_string(getpid());
        mkdir(p.c_str(), 0700);
        return p;
    }();
    return path;
}

void emptyFolder(const std::string& path) {
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') unlink((path + "/" + e->d_name).c_str());
        closedir(d);
    }
}

void removeFolderAtExit() {
    emptyFolder(folder());
    rmdir(folder().c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder(); // made before the handler is registered, so it is still there when the handler runs
    std::atexit(removeFolderAtExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = folder() + "/profile.db";
    emptyFolder(folder());
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    engine::CapturingLog log;
    {
        engine::SettingsStore store(engine::openProfileBackend(path, log), &log);
        store.setInt("Coin", store.getInt("Coin") + 1);
        store.save();
    }
    // The first line is the refusal (what follows, a skipped save, comes of it): it names the
    // profile and then says what is wrong.
    if (!log.lines.empty()) {
        const std::string& line = log.lines.front();
        const size_t at = line.find(path);
        fuzz::requireNamed("the profile store", line, path,
                           at != std::string::npos && line.size() > at + path.size() + 2);
    }
    return 0;
}
