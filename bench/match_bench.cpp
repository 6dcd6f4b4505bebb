// The match's own costs: how fast the bot plays a whole match, one frame of game logic with many
// live enemies, and heap allocations per frame once a fight is running. Goals: at least 2000×
// real time for bot play, at most 1 ms a frame at 100 enemies (growing about linearly), and no
// allocation per frame in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "alloc_counter.h"
#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "enemies/enemy_script.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

// A match with the fighter unhittable and `count` enemies standing in two lines, one each side,
// a body's width apart (a field as dense as a crowded wave, however many there are).
std::unique_ptr<Harness> crowd(int count) {
    HarnessConfig config;
    config.keepTrace = false;
    auto h = std::make_unique<Harness>(std::move(config));
    h->stopTracing();
    if (!h->start(1)) return nullptr;
    h->step();
    if (Spawner* s = Spawner::instance.get()) s->setEnabled(false); // the crowd is placed by hand
    PlayerController* p = PlayerController::Instance.get();
    p->canGetHit = false;
    float px = p->transform().position().x;
    for (int i = 0; i < count; ++i) {
        bool right = i % 2 == 0;
        float d = 4.0f + float(i / 2) * 0.9f;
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

void BM_FrameWithEnemies(benchmark::State& state) {
    auto h = crowd(int(state.range(0)));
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
BENCHMARK(BM_FrameWithEnemies)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BotMatch(benchmark::State& state) {
    double simulated = 0, cpu = 0;
    for (auto _ : state) {
        HarnessConfig config;
        config.keepTrace = false;
        config.seed = 7;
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
BENCHMARK(BM_BotMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
