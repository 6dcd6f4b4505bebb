// Our PhysicsWorld against Box2D 2.4 on the game's load: N moving trigger boxes on the game's layers
// (nine in ten enemies, which ignore each other, one in ten skill objects, which meet enemies), one
// fixed step plus one ray probe along x per body per iteration. Box2D's bodies are dynamic with
// gravity off, so it pairs its sensors too, with the same layer filter. A second argument packs ten
// times as many bodies into the same space: the density sweep. A third argument of 1 plays the game's
// own probes: one fighter among them, each enemy's probe looking for the fighter's layer only and
// each skill object's for enemies (both worlds filter by layer; ours hears no stays, as no one in
// the game listens to them). Heap allocations are counted by replacing the global operator new; the
// run ends with a table of Box2D time / ours per size.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/physics.h"

// ---- counting allocations -------------------------------------------------------------------------
// Box2D takes its own memory through b2Alloc (malloc), which this does not see: the counters are
// for our world and for what the benchmark's own code around Box2D allocates.

namespace {
std::atomic<size_t> g_allocations{0};
size_t allocations() { return g_allocations.load(std::memory_order_relaxed); }

void* countedAlloc(std::size_t size, std::size_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (size + align - 1) / align * align)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size) { return countedAlloc(size, 0); }
void* operator new[](std::size_t size) { return countedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return countedAlloc(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAlloc(size, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::Vec2;
constexpr float kDt = 0.02f;
constexpr float kProbeLength = 5;
constexpr int kFlipEvery = 64; // steps; turning every box round keeps the field's density steady
constexpr int kWarmupSteps = 2 * kFlipEvery;

// ---- the scene, the same for both worlds ----------------------------------------------------------

struct Probe {
    int body; // probes start at a body's centre, as the fighter's and the enemies' do
    float direction;
    engine::LayerMask mask;
};
struct Scene {
    std::vector<Vec2> position, velocity, size;
    std::vector<engine::Layer> layer;
    std::vector<Probe> probes;
    float width = 0, height = 0;
    bool game = false; // the game's own probes and listeners
};

// The game's layers, as its templates set them.
constexpr engine::LayerMask kEnemyMeets = engine::layerBit(engine::Layer::Fighter) |
                                          engine::layerBit(engine::Layer::SkillObject) |
                                          engine::layerBit(engine::Layer::EdgeMarker);
constexpr engine::LayerMask kSkillMeets = engine::layerBit(engine::Layer::Enemy);
constexpr engine::LayerMask kFighterMeets =
    engine::layerBit(engine::Layer::Enemy) | engine::layerBit(engine::Layer::SkillObject);
engine::LayerMask meets(engine::Layer l) {
    return l == engine::Layer::Enemy         ? kEnemyMeets
           : l == engine::Layer::SkillObject ? kSkillMeets
                                             : kFighterMeets;
}

// `density` boxes per 10 square units on a battlefield-like strip 16 times wider than high.
Scene makeScene(int n, int density, bool game) {
    Scene s;
    s.game = game;
    std::mt19937 rng(20241223u + static_cast<unsigned>(n));
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    s.width = std::sqrt(160.0f * static_cast<float>(n) / static_cast<float>(density));
    s.height = s.width / 16;
    for (int i = 0; i < n; ++i) {
        s.position.push_back({uniform(0, s.width), uniform(0, s.height)});
        s.velocity.push_back({uniform(-2, 2), uniform(-0.5f, 0.5f)});
        s.size.push_back({uniform(0.5f, 1.5f), uniform(0.5f, 2.0f)});
        s.layer.push_back(i % 10 == 0 ? engine::Layer::SkillObject : engine::Layer::Enemy);
    }
    if (game) { // the fighter, standing in the middle of it all
        s.position.push_back({s.width / 2, s.height / 2});
        s.velocity.push_back({});
        s.size.push_back({0.8f, 1.8f});
        s.layer.push_back(engine::Layer::Fighter);
    }
    for (int i = 0; i < n; ++i) {
        const engine::LayerMask mask = !game ? engine::kEveryLayer
                                       : s.layer[size_t(i)] == engine::Layer::Enemy
                                           ? engine::layerBit(engine::Layer::Fighter)
                                           : engine::layerBit(engine::Layer::Enemy);
        s.probes.push_back({i, rng() % 2 ? 1.0f : -1.0f, mask});
    }
    return s;
}

Scene sceneOf(const benchmark::State& state) {
    return makeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
}

// Wall-clock split of one iteration, the allocation counts, probe hits and contacts per step (ours:
// the events, nearly all TriggerStay; Box2D: its touching sensor contacts), reported as counters.
struct Tally {
    double stepSeconds = 0, probeSeconds = 0;
    size_t stepAllocations = 0, probeAllocations = 0, hits = 0, contacts = 0;

    template <class Step, class Probes> void iteration(Step&& step, Probes&& probes) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        const size_t a0 = allocations();
        contacts += step();
        const size_t a1 = allocations();
        const auto t1 = Clock::now();
        hits += probes();
        const size_t a2 = allocations();
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        probeSeconds += std::chrono::duration<double>(t2 - t1).count();
        stepAllocations += a1 - a0;
        probeAllocations += a2 - a1;
    }
    void report(benchmark::State& state, size_t probesPerStep) const {
        const double it = static_cast<double>(state.iterations());
        const double probes = it * static_cast<double>(probesPerStep);
        state.counters["step_us"] = stepSeconds / it * 1e6;
        state.counters["probes_us"] = probeSeconds / it * 1e6;
        state.counters["allocs/step"] = static_cast<double>(stepAllocations) / it;
        state.counters["allocs/probe"] = static_cast<double>(probeAllocations) / probes;
        state.counters["hits/probe"] = static_cast<double>(hits) / probes;
        state.counters["contacts"] = static_cast<double>(contacts) / it;
    }
};

// ---- ours -----------------------------------------------------------------------------------------

void BM_Ours(benchmark::State& state) {
    const Scene scene = sceneOf(state);
    engine::PhysicsWorld world;
    std::vector<engine::BodyId> bodies;
    for (size_t i = 0; i < scene.position.size(); ++i) {
        engine::BodyId b = world.createBody({.kind = engine::BodyKind::Kinematic,
                                             .position = scene.position[i],
                                             .velocity = scene.velocity[i]});
        world.addCollider(b, {.size = scene.size[i],
                              .isTrigger = true,
                              .layer = scene.layer[i],
                              .mask = meets(scene.layer[i]),
                              .staysHeard = !scene.game,
                              .user = i});
        bodies.push_back(b);
    }
    engine::RayHit hits[16];
    int steps = 0;
    auto step = [&]() -> size_t {
        if (++steps % kFlipEvery == 0)
            for (engine::BodyId b : bodies) world.setVelocity(b, world.velocity(b) * -1);
        world.step(kDt);
        return world.events().size();
    };
    auto probes = [&]() -> size_t {
        size_t found = 0;
        for (const Probe& p : scene.probes) {
            const int n =
                world.raycast(world.position(bodies[p.body]), p.direction, kProbeLength, hits, 16, p.mask);
            benchmark::DoNotOptimize(hits[0]);
            found += static_cast<size_t>(n);
        }
        return found;
    };
    for (int i = 0; i < kWarmupSteps; ++i) step(), probes();

    Tally tally;
    for (auto _ : state) tally.iteration(step, probes);
    tally.report(state, scene.probes.size());
}

// ---- Box2D ----------------------------------------------------------------------------------------

// Collects every fixture on the ray in the probe's layers (the others are passed over, as Box2D
// lets a callback do); sorted afterwards, since Box2D reports in tree order.
struct CollectAll : b2RayCastCallback {
    struct Hit {
        float fraction;
        uintptr_t user;
    };
    std::vector<Hit> hits;
    engine::LayerMask mask = engine::kEveryLayer;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!(fixture->GetFilterData().categoryBits & mask)) return -1; // not met: go on
        hits.push_back({fraction, fixture->GetUserData().pointer});
        return 1; // do not clip: go on to the ray's end
    }
};

void BM_Box2D(benchmark::State& state) {
    const Scene scene = sceneOf(state);
    b2World world(b2Vec2(0, -9.81f));
    std::vector<b2Body*> bodies;
    for (size_t i = 0; i < scene.position.size(); ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.gravityScale = 0;
        bd.position.Set(scene.position[i].x, scene.position[i].y);
        bd.linearVelocity.Set(scene.velocity[i].x, scene.velocity[i].y);
        b2Body* body = world.CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(scene.size[i].x / 2, scene.size[i].y / 2);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = true;
        fd.userData.pointer = i;
        // Our layer bits are Box2D's categories.
        fd.filter.categoryBits = static_cast<uint16_t>(engine::layerBit(scene.layer[i]));
        fd.filter.maskBits = static_cast<uint16_t>(meets(scene.layer[i]));
        body->CreateFixture(&fd);
        bodies.push_back(body);
    }
    CollectAll collect;
    collect.hits.reserve(256);
    int steps = 0;
    auto step = [&]() -> size_t {
        if (++steps % kFlipEvery == 0)
            for (b2Body* b : bodies) b->SetLinearVelocity(-b->GetLinearVelocity());
        world.Step(kDt, 8, 3);
        size_t touching = 0;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
        return touching;
    };
    auto probes = [&]() -> size_t {
        size_t found = 0;
        for (const Probe& p : scene.probes) {
            collect.hits.clear();
            collect.mask = p.mask;
            const b2Vec2 from = bodies[p.body]->GetPosition();
            world.RayCast(&collect, from, from + b2Vec2(p.direction * kProbeLength, 0));
            std::sort(collect.hits.begin(), collect.hits.end(), [](const auto& x, const auto& y) {
                return x.fraction != y.fraction ? x.fraction < y.fraction : x.user < y.user;
            });
            benchmark::DoNotOptimize(collect.hits.data());
            found += collect.hits.size();
        }
        return found;
    };
    for (int i = 0; i < kWarmupSteps; ++i) step(), probes();

    Tally tally;
    for (auto _ : state) tally.iteration(step, probes);
    tally.report(state, scene.probes.size());
}

// {bodies, density, game}: the sizes at the game's density, then ten times the bodies in the same
// space, then the game's own probes at each size.
void sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10, 100, 1000, 10000}) b->Args({n, 1, 0});
    b->Args({1000, 10, 0})->Args({10000, 10, 0});
    for (int n : {100, 1000, 10000}) b->Args({n, 1, 1});
    b->Args({10000, 10, 1});
}
BENCHMARK(BM_Ours)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2D)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// ---- the summary ----------------------------------------------------------------------------------

// Prints as the console reporter does and keeps each run's time per iteration for the table.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the mean stands for them all (and is all there is with
            // --benchmark_report_aggregates_only); otherwise the plain runs are averaged.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !mean)) continue;
            const std::string& args = run.run_name.args; // "bodies/density/game"
            const size_t second = args.find('/') + 1, third = args.find('/', second) + 1;
            const Key key{std::stol(args), std::stol(args.substr(second)), std::stol(args.substr(third))};
            Result& r = results_[run.run_name.function_name][key];
            if (r.fromMean) continue;
            if (mean) r = Result{.fromMean = true};
            r.seconds += run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            r.stepSeconds += counter(run, "step_us") * 1e-6;
            r.probeSeconds += counter(run, "probes_us") * 1e-6;
            r.contacts += counter(run, "contacts");
            r.allocsPerStep += counter(run, "allocs/step");
            r.allocsPerProbe += counter(run, "allocs/probe");
            ++r.runs;
        }
    }

    void printSummary() const {
        auto found = [this](const char* name) {
            auto it = results_.find(name);
            return it == results_.end() ? nullptr : &it->second;
        };
        const auto* ours = found("BM_Ours");
        const auto* box2d = found("BM_Box2D");
        if (!ours || !box2d) return; // a filter left one side out: nothing to compare
        std::printf("\n%7s %7s %5s %12s %12s %9s %9s %9s %10s %10s %9s %8s\n", "bodies", "density", "game",
                    "ours us/it", "Box2D us/it", "ratio", "step x", "probe x", "step us", "contacts",
                    "allocs/st", "allocs/pr");
        for (const auto& [key, o] : *ours) {
            auto found = box2d->find(key);
            if (found == box2d->end()) continue;
            const Result& b = found->second;
            const double runs = o.runs, bRuns = b.runs;
            std::printf("%7ld %7ld %5ld %12.2f %12.2f %8.1fx %8.1fx %8.1fx %10.2f %10.0f %9.3f %8.3f\n",
                        std::get<0>(key), std::get<1>(key), std::get<2>(key), o.seconds / runs * 1e6,
                        b.seconds / bRuns * 1e6, (b.seconds / bRuns) / (o.seconds / runs),
                        (b.stepSeconds / bRuns) / (o.stepSeconds / runs),
                        (b.probeSeconds / bRuns) / (o.probeSeconds / runs), o.stepSeconds / runs * 1e6,
                        o.contacts / runs, o.allocsPerStep / runs, o.allocsPerProbe / runs);
        }
        std::printf(
            "(ratio: Box2D time / ours for a step and a probe per body; game 1: the game's own probes\n"
            " by layer, no stays heard; step us and contacts are ours;\n"
            " allocations are ours, in steady state. Goals: 0 allocations, a ratio of 5x or more, and\n"
            " about ten times the step cost for ten times the bodies in the same space)\n");
    }

private:
    struct Result {
        double seconds = 0, stepSeconds = 0, probeSeconds = 0, contacts = 0, allocsPerStep = 0,
               allocsPerProbe = 0;
        int runs = 0;
        bool fromMean = false;
    };
    static double counter(const Run& run, const char* name) {
        auto it = run.counters.find(name);
        return it == run.counters.end() ? 0 : it->second.value;
    }
    using Key = std::tuple<long, long, long>; // bodies, density, game
    std::map<std::string, std::map<Key, Result>> results_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
