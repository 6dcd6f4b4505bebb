// One engine frame with 200 objects of three components each and a waiting routine each: the
// fixed cost the game pays every frame before it does anything of its own. Goals: at most 50 µs
// a frame on one core, and no heap allocation per frame once running.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "platform/settings_store.h"

using namespace engine;

namespace {

class Walker : public Component {
    GAME_COMPONENT(Walker)
public:
    float speed = 1;
    void Update() override {
        Vec3 p = transform().position();
        p.x += speed * engine().time.deltaTime;
        if (p.x > 50) p.x = -50;
        transform().setPosition(p);
    }
};
void Walker::describe(TypeBuilder<Walker>& t) { t.base<Component>().field("speed", &Walker::speed); }

class Sleeper : public Component {
    GAME_COMPONENT(Sleeper)
public:
    int wakes = 0;
    void Start() override { startRoutine(nap(), "nap"); }
    Routine nap() {
        for (;;) {
            co_await WaitSeconds{1000};
            ++wakes;
        }
    }
};
void Sleeper::describe(TypeBuilder<Sleeper>& t) { t.base<Component>(); }

class Counter : public Component {
    GAME_COMPONENT(Counter)
public:
    int frames = 0;
    void Update() override { ++frames; }
    void LateUpdate() override { frames += 0; }
};
void Counter::describe(TypeBuilder<Counter>& t) { t.base<Component>(); }

struct World {
    CapturingLog log;
    FixedClock clock;
    Random random{1};
    SettingsStore store;
    MemoryResources resources;
    RecordingAudio audio;
    Services services;
    std::unique_ptr<Engine> engine;

    explicit World(int objects) {
        services.log = &log;
        services.clock = &clock;
        services.random = &random;
        services.store = &store;
        services.resources = &resources;
        services.audio = &audio;
        engine = std::make_unique<Engine>(services);
        for (int i = 0; i < objects; ++i) {
            GameObject* o = engine->createObject("Object");
            o->transform.setPosition({float(i % 100) - 50, float(i / 100), 0});
            o->AddComponent<Walker>()->speed = 1 + float(i % 7);
            o->AddComponent<Sleeper>();
            o->AddComponent<Counter>();
        }
        for (int i = 0; i < 10; ++i) engine->frame(1.0 / 60.0); // past Start and the first routines
    }
};

void BM_Frame(benchmark::State& state) {
    World world(int(state.range(0)));
    long long before = bench::allocations();
    long long frames = 0;
    for (auto _ : state) {
        world.engine->frame(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs/frame"] = double(bench::allocations() - before) / double(frames);
    state.counters["objects"] = double(state.range(0));
}
BENCHMARK(BM_Frame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
