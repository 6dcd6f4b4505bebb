// The match's own costs: how fast the bot plays a whole match (one seed per run; take the median),
// one frame of game logic with 10 to 10,000 live enemies spread out or all on screen, and heap
// allocations per frame once a fight is running, in this loop and in the real headless runner's
// path with and without a trace. Goals: at least 4000x real time for bot play, at most 1 ms a frame
// at 100 on screen and 5 ms at 1000 on screen, at most 12x per tenfold growth at any density, and
// no allocation per frame in steady state; the same frame with every skill button pressed as soon
// as it is ready, 100 enemies on screen (the dead replaced between frames); and the same frame with
// one fighter's centre skill cast again whenever it is over, among 100 and 1000 enemies on screen
// (`--centre_fighter=N` picks the fighter, 0 by default: take the one whose centre skill costs most).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "app/common/headless_runner.h"
#include "core/game_state_manager.h"
#include "enemies/enemy_script.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

enum class Layout { Spread, OnScreen };

// Where the i-th of `count` enemies stands, at `d` from the fighter on its side: spread out, a
// body's width apart in two lines going off screen (a long wave), or all on screen, overlapping
// more the more there are (the densest a fight gets).
float distanceOf(int i, int count, Layout layout) {
    if (layout == Layout::Spread) return 4.0f + float(i / 2) * 0.9f;
    const int perSide = (count + 1) / 2;
    return 1.5f + 6.5f * float(i / 2) / float(perSide > 1 ? perSide - 1 : 1);
}

// A match with the fighter unhittable and `count` standing enemies, half on each side.
std::unique_ptr<Harness> crowd(int count, Layout layout, int fighter = 0) {
    HarnessConfig config;
    config.keepTrace = false;
    config.keepSounds = false; // as the runner: the sounds are heard, not listed
    auto h = std::make_unique<Harness>(std::move(config));
    h->stopTracing();
    h->store().setInt("currentId", fighter);
    if (!h->start(1)) return nullptr;
    h->step();
    if (Spawner* s = Spawner::instance.get()) s->setEnabled(false); // the crowd is placed by hand
    PlayerController* p = PlayerController::Instance.get();
    p->canGetHit = false;
    float px = p->transform().position().x;
    for (int i = 0; i < count; ++i) {
        bool right = i % 2 == 0;
        float d = distanceOf(i, count, layout);
        GameObject* o = h->engine().instantiate(TemplateRef{"enemy_1"},
                                                {right ? px + d : px - d, p->transform().position().y, 0},
                                                {0, right ? 180.0f : 0.0f, 0});
        if (!o) return nullptr;
        h->engine().sendMessage(*o, "SetSide", std::string(right ? "right" : "left"));
        o->GetComponent<EnemyScript>()->moveSpeed = 0; // a standing crowd: the cost of thinking, not walking
    }
    h->step(30); // past every Start and the first probes
    return h;
}

void frameWithEnemies(benchmark::State& state, Layout layout) {
    auto h = crowd(int(state.range(0)), layout);
    if (!h) {
        state.SkipWithError("the match scene did not load");
        return;
    }
    long long before = bench::allocations();
    long long frames = 0;
    for (auto _ : state) {
        h->step();
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocations() - before) / double(frames);
    state.counters["enemies"] = double(state.range(0));
}

void BM_FrameWithEnemiesSpread(benchmark::State& state) { frameWithEnemies(state, Layout::Spread); }
void BM_FrameWithEnemiesOnScreen(benchmark::State& state) { frameWithEnemies(state, Layout::OnScreen); }
BENCHMARK(BM_FrameWithEnemiesSpread)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithEnemiesOnScreen)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The crowd back to `count` standing enemies on screen around the fighter.
void replaceTheDead(Harness& h, int count, std::vector<GameObject*>& enemies) {
    h.engine().findAllWithTag("Enemy", enemies);
    PlayerController* p = PlayerController::Instance.get();
    float px = p->transform().position().x;
    for (int i = int(enemies.size()); i < count; ++i) {
        bool right = i % 2 == 0;
        float d = distanceOf(i, count, Layout::OnScreen);
        if (GameObject* o = h.engine().instantiate(TemplateRef{"enemy_1"},
                                                   {right ? px + d : px - d, p->transform().position().y, 0},
                                                   {0, right ? 180.0f : 0.0f, 0})) {
            h.engine().sendMessage(*o, "SetSide", std::string(right ? "right" : "left"));
            o->GetComponent<EnemyScript>()->moveSpeed = 0;
        }
    }
}

// Skill-heavy play: each frame, the first ready skill button is pressed (when the fighter is free),
// so slow motion, bolts, dashes, spins and bursts run back to back among 100 enemies on screen.
// The enemies the skills kill are replaced between frames, outside the timing and the count.
void BM_FrameSkillHeavy(benchmark::State& state) {
    const int count = 100;
    auto h = crowd(count, Layout::OnScreen);
    if (!h) {
        state.SkipWithError("the match scene did not load");
        return;
    }
    static const char* const kButtons[] = {"Canvas/Skill1Left",  "Canvas/Skill2Right", "Canvas/Skill3Left",
                                           "Canvas/SkillCenter", "Canvas/Skill1Right", "Canvas/Skill2Left",
                                           "Canvas/Skill3Right"};
    std::vector<GameObject*> buttons, enemies;
    for (const char* path : kButtons) buttons.push_back(h->find(path));
    PlayerController* p = PlayerController::Instance.get();
    long long allocations = 0, frames = 0, casts = 0;
    for (auto _ : state) {
        long long before = bench::allocations();
        if (!p->isUsingSkill && !p->isAttacking)
            for (GameObject* b : buttons)
                if (b->GetComponent<SkillButton>()->canUseSkill) {
                    casts += pressWidgetOn(*b);
                    break;
                }
        h->step();
        allocations += bench::allocations() - before;
        ++frames;
        state.PauseTiming();
        replaceTheDead(*h, count, enemies);
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["casts"] = double(casts);
}
BENCHMARK(BM_FrameSkillHeavy)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// One fighter's centre skill running back to back: whenever it is over (the fighter free and idle
// again, no super state, no lasting skill), its button is readied and pressed again, among `range(0)` enemies
// on screen; the dead are replaced between frames, outside the timing and the count.
void BM_FrameCentreSkill(benchmark::State& state, int fighter) {
    const int count = int(state.range(0));
    auto h = crowd(count, Layout::OnScreen, fighter);
    GameObject* centre = h ? h->find("Canvas/SkillCenter") : nullptr;
    SkillButton* button = centre ? centre->GetComponent<SkillButton>() : nullptr;
    if (!button) {
        state.SkipWithError("the match scene did not load or has no centre button");
        return;
    }
    std::vector<GameObject*> enemies;
    PlayerController* p = PlayerController::Instance.get();
    long long allocations = 0, frames = 0, casts = 0, busy = 0;
    for (auto _ : state) {
        long long before = bench::allocations();
        if (!p->isUsingSkill && !p->isAttacking && !p->isInSuperState && !p->lastingSkill &&
            p->animator->IsInState("Idle")) {
            button->BuffMana();
            casts += pressWidgetOn(*centre);
        }
        h->step();
        allocations += bench::allocations() - before;
        ++frames;
        busy += p->isUsingSkill || p->isInSuperState || p->lastingSkill;
        state.PauseTiming();
        replaceTheDead(*h, count, enemies);
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = double(allocations) / double(frames);
    state.counters["casts"] = double(casts);
    state.counters["fighter"] = fighter;
    state.counters["inSkill"] = double(busy) / double(frames); // the share of frames the skill ran
    state.counters["enemies"] = count;
}

// The real runner's own path (options, harness, run loop, summary), not this program's loop: the
// allocations of a crowd run of 20 s beyond those of one of 10 s, per frame between them, with
// every sound heard.
long long runnerAllocations(std::vector<std::string> args, int seconds) {
    args.insert(args.begin(), "game_headless");
    args.insert(args.end(), {"--seconds", std::to_string(seconds)});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    RunOptions options;
    std::string error;
    if (!parseRunOptions(int(argv.size()), argv.data(), options, error)) return -1;
    std::ostringstream out, err;
    long long before = bench::allocations();
    runHeadless(options, out, err);
    return bench::allocations() - before;
}

long long runnerAllocations(bool traced, int seconds) {
    std::vector<std::string> args{"--scenario", "crowd"};
    if (traced) args.insert(args.end(), {"--trace", "/dev/null"});
    return runnerAllocations(args, seconds);
}

void BM_HeadlessRunnerCrowd(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    double perFrame = 0;
    for (auto _ : state) {
        runnerAllocations(traced, 1); // the first run also fills the program's own tables
        perFrame = double(runnerAllocations(traced, 20) - runnerAllocations(traced, 10)) / (10 * 60);
    }
    state.counters["allocs/frame"] = perFrame;
    state.counters["traced"] = traced ? 1 : 0;
}
BENCHMARK(BM_HeadlessRunnerCrowd)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A bot's match through the same path: what a 240 s run allocates beyond a 120 s one of the same
// seed, per frame between them (past the first waves, where most kinds are met for the first time).
void BM_HeadlessRunnerBotMatch(benchmark::State& state) {
    const std::vector<std::string> args{"--autoplay", "--seed", std::to_string(state.range(0))};
    double perFrame = 0;
    for (auto _ : state) {
        runnerAllocations(args, 1);
        perFrame = double(runnerAllocations(args, 240) - runnerAllocations(args, 120)) / (120 * 60);
    }
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_HeadlessRunnerBotMatch)->DenseRange(1, 7)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BotMatch(benchmark::State& state) {
    double simulated = 0, cpu = 0;
    for (auto _ : state) {
        HarnessConfig config;
        config.keepTrace = false;
        config.seed = uint64_t(state.range(0));
        Harness h(std::move(config));
        h.stopTracing();
        if (!h.start(1)) {
            state.SkipWithError("the match scene did not load");
            return;
        }
        AutoplayBot bot;
        auto t0 = std::chrono::steady_clock::now();
        double start = h.engine().time.unscaledTime;
        // A whole match, up to an hour of play.
        for (int i = 0; i < 60 * 3600; ++i) {
            if (GameStateManager::Instance()->gameState == GameState::GameOver) break;
            bot.think(h.engine());
            h.step();
        }
        cpu += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += h.engine().time.unscaledTime - start;
    }
    state.counters["simulated_s"] = simulated / double(state.iterations());
    state.counters["x_realtime"] = cpu > 0 ? simulated / cpu : 0;
}
BENCHMARK(BM_BotMatch)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->Iterations(1);

// `--centre_fighter=N` (removed before the library reads the rest).
int centreFighter(int& argc, char** argv) {
    int fighter = 0;
    const char* const flag = "--centre_fighter=";
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            fighter = std::atoi(argv[i] + std::strlen(flag));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return fighter;
}

} // namespace

int main(int argc, char** argv) {
    const int fighter = centreFighter(argc, argv);
    benchmark::RegisterBenchmark("BM_FrameCentreSkill", BM_FrameCentreSkill, fighter)
        ->Arg(100)
        ->Arg(1000)
        ->Iterations(3000)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
