// A bare engine over in-memory data for engine tests, and a component that writes down every hook
// it receives into one shared list, so a test can assert on the order of things.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/settings_store.h"

namespace testing_support {

// Every Watcher appends "<object>.<hook>" here.
std::vector<std::string>& calls();

class Watcher : public engine::Component {
    // (registered as "Watcher")
    GAME_COMPONENT(Watcher)
public:
    std::string label; // defaults to the object's name
    int hits = 0;
    std::string lastArg;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerStay(engine::Collider2D& other) override;
    void OnTriggerExit(engine::Collider2D& other) override;
    void OnCollisionEnter(const engine::Collision2D& c) override;
    void OnBecameInvisible() override { note("OnBecameInvisible"); }
    void OnApplicationFocus(bool hasFocus) override { note(hasFocus ? "Focus on" : "Focus off"); }

    void Hit() { ++hits, note("Hit"); }
    void HitWith(int n) { hits += n, note("HitWith " + std::to_string(n)); }
    void Say(const std::string& s) { lastArg = s, note("Say " + s); }
    virtual void Speak() { note("Watcher.Speak"); }
    virtual engine::Routine Wait(float seconds);

    void note(const std::string& what);
};

// Overrides Speak and the routine Wait without registering either again.
class LoudWatcher : public Watcher {
    GAME_COMPONENT(LoudWatcher)
public:
    void Speak() override { note("LoudWatcher.Speak"); }
    engine::Routine Wait(float seconds) override;
};

struct EngineFixture : ::testing::Test {
    EngineFixture();
    ~EngineFixture() override;

    engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr);
    void frame(int n = 1);

    engine::CapturingLog log;
    engine::FixedClock clock;
    engine::Random random;
    engine::SettingsStore store;
    engine::MemoryResources resources;
    engine::RecordingAudio audio;
    engine::RecordingUrlOpener urls;
    engine::JsonLinesTrace trace;
    engine::Services services;
    std::unique_ptr<engine::Engine> eng;
    // Rebuilds the engine (after filling `resources`, say).
    void reset();
};

// Only the entries that contain `part`, in order.
std::vector<std::string> only(const std::string& part);

} // namespace testing_support
