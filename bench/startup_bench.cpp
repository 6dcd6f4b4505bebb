// The desktop game's start against the least a window can cost: a bare SDL2 window with an OpenGL
// ES 2 context that clears and presents one frame, built by this program and run in the same run.
// Both are started as fresh processes, one after the other, several times; each reports the time
// from its main() to its first presented frame, and the kernel reports each one's peak resident
// memory. Goals: the game's first frame at most 1.15× the bare window's, and at most 20 MB more
// resident memory. Run it where a display is (xvfb-run -a startup_bench).
//
//   startup_bench [--runs N] [--game PATH]     (--bare: the bare window itself, one run)
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

// The bare window, set up as the game's own window is (sdl_app.cpp): same size, same context.
int runBareWindow(Steady::time_point launched) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double ms = std::chrono::duration<double, std::milli>(Steady::now() - launched).count();
    std::printf("start-up to the first frame: %.1f ms\n", ms);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Run {
    double firstFrameMillis = -1;
    double residentMegabytes = 0;
};

// Starts `argv` with its output read back; the first frame's figure from its "start-up to the first
// frame" line, the peak resident memory from the kernel's account of the finished process.
bool runChild(std::vector<std::string> argv, Run& run) {
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_bench: %s failed:\n%s", argv[0].c_str(), text.c_str());
        return false;
    }
    const std::string key = "start-up to the first frame: ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return false;
    run.firstFrameMillis = std::atof(text.c_str() + at + key.size());
    run.residentMegabytes = double(usage.ru_maxrss) / 1024.0; // the kernel counts kilobytes
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void printRange(const char* what, const std::vector<double>& v, const char* unit) {
    std::printf("  %-30s median %7.1f %s, range %.1f–%.1f\n", what, median(v), unit,
                *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char** argv) {
    const Steady::time_point launched = Steady::now();
    int runs = 5;
    std::string game = GAME_EXE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bare") return runBareWindow(launched);
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--game" && i + 1 < argc)
            game = argv[++i];
        else
            return std::fprintf(stderr, "usage: startup_bench [--runs N] [--game PATH]\n"), 2;
    }
    // No sound card and no player's profile: the null audio driver and a throw-away data folder.
    setenv("ALSOFT_DRIVERS", "null", 0);
    char home[] = "/tmp/startup_bench_XXXXXX";
    if (!mkdtemp(home)) return std::perror("startup_bench: a data folder"), 1;
    setenv("XDG_DATA_HOME", home, 1);

    std::vector<double> bareMillis, gameMillis, bareMb, gameMb, ratios, extraMb;
    for (int i = 0; i < runs; ++i) {
        Run bare, played;
        // The game ends after its first frame; it keeps a throw-away profile for a set-time run.
        if (!runChild({"/proc/self/exe", "--bare"}, bare) ||
            !runChild({game, "--stats", "--seconds", "0.001"}, played))
            return 1;
        bareMillis.push_back(bare.firstFrameMillis);
        gameMillis.push_back(played.firstFrameMillis);
        bareMb.push_back(bare.residentMegabytes);
        gameMb.push_back(played.residentMegabytes);
        ratios.push_back(played.firstFrameMillis / std::max(bare.firstFrameMillis, 1e-3));
        extraMb.push_back(played.residentMegabytes - bare.residentMegabytes);
    }
    std::printf("%d runs each, from main() to the first presented frame; peak resident memory\n", runs);
    printRange("bare window, first frame", bareMillis, "ms");
    printRange("game, first frame", gameMillis, "ms");
    printRange("game / bare (goal <= 1.15)", ratios, "x ");
    printRange("bare window, resident", bareMb, "MB");
    printRange("game, resident", gameMb, "MB");
    printRange("game - bare (goal <= 20 MB)", extraMb, "MB");
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
