/*
 * Gives each test a fresh engine wired to the fixture's own services, and records what the
 * watchers receive in one list shared by the whole process. The constructor registers both watcher
 * types and empties the list before reset builds the engine; make and frame then drive it. Hooks
 * append through note, and a test reads the list whole or filtered by substring.
 */
#include "support/engine_fixture.h"

#include "platform/physics_components.h"

namespace testing_support {

using namespace engine;

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

std::vector<std::string> only(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& c : calls())
        if (c.find(part) != std::string::npos) out.push_back(c);
    return out;
}

void Watcher::describe(TypeBuilder<Watcher>& t) {
    t.base<Component>()
        .field("label", &Watcher::label)
        .op("Hit", &Watcher::Hit)
        .op("HitWith", &Watcher::HitWith)
        .op("Say", &Watcher::Say)
        .op("Speak", &Watcher::Speak)
        .routine("Wait", &Watcher::Wait);
}

// Names only the base, so the operations registered there must reach the overrides through virtual
// calls.
void LoudWatcher::describe(TypeBuilder<LoudWatcher>& t) { t.base<Watcher>(); }

void Watcher::note(const std::string& what) {
    calls().push_back((label.empty() ? gameObject().name : label) + "." + what);
}

void Watcher::OnTriggerEnter(Collider2D& other) { note("TriggerEnter " + other.gameObject().name); }
void Watcher::OnTriggerStay(Collider2D& other) { note("TriggerStay " + other.gameObject().name); }
void Watcher::OnTriggerExit(Collider2D& other) { note("TriggerExit " + other.gameObject().name); }
void Watcher::OnCollisionEnter(const Collision2D& c) { note("CollisionEnter " + c.gameObject->name); }

Routine Watcher::Wait(float seconds) {
    note("Wait begins");
    co_await WaitSeconds{seconds};
    note("Wait ends");
}

Routine LoudWatcher::Wait(float seconds) {
    note("LoudWait begins");
    co_await WaitSeconds{seconds};
    note("LoudWait ends");
}

EngineFixture::EngineFixture() : resources(&log) {
    TypeRegistry::global().add<Watcher>();
    TypeRegistry::global().add<LoudWatcher>();
    calls().clear();
    reset();
}

EngineFixture::~EngineFixture() {
    // The engine goes first, so anything noted while it is torn down is cleared too.
    eng.reset();
    calls().clear();
}

void EngineFixture::reset() {
    // Ends the old engine before its services are set up again. The list of calls is kept, so
    // entries from before a reset stay in it.
    eng.reset();
    services = {};
    services.log = &log;
    services.clock = &clock;
    services.random = &random;
    services.store = &store;
    services.resources = &resources;
    services.audio = &audio;
    services.urls = &urls;
    services.trace = &trace;
    eng = std::make_unique<Engine>(services);
}

GameObject* EngineFixture::make(const std::string& name, GameObject* parent) {
    return eng->createObject(name, parent);
}

void EngineFixture::frame(int n) {
    for (int i = 0; i < n; ++i) eng->frame(1.0 / 60.0);
}

} // namespace testing_support
