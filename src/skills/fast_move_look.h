// The look of a fighter's dashing skill 2 (SkillFastMove): which of the named looks it wears (its
// trail, its bursts and its whoosh), and the component that keeps what the trail is drawn from.
// SkillFastMove hangs one object "Skill2Look" under the fighter for its look; the object's
// renderer is drawn by the dash painter from the FastMoveLook beside it, and stays off between
// dashes. Nothing is made or freed while a dash runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflection.h"

namespace engine {
class Renderer;
}

namespace game {

class SkillFastMove;

// One look of the table: its name (what a template's "look" says), the picture its renderer
// shows ("dash_" + name) and the clip of its whoosh.
struct FastMoveLookInfo {
    std::string_view name;
    std::string_view picture;
    std::string_view whoosh;
};

// The look named `name`, or null.
const FastMoveLookInfo* findFastMoveLook(std::string_view name);
// Every look, in the table's order.
const FastMoveLookInfo* fastMoveLooks(int& count);
// Their names, comma-separated, for a data error.
std::string knownFastMoveLooks();

// Hangs the object "Skill2Look" that shows `look` under `dash`'s fighter: a renderer of the
// look's picture, off until a dash runs, and the FastMoveLook it is drawn from.
void wearFastMoveLook(SkillFastMove& dash, const FastMoveLookInfo& look);

// Where the fighter was at one frame of the dash.
struct DashSample {
    engine::Vec2 position; // world
    float time = 0;        // game seconds
    uint32_t serial = 0;   // counts every sample of the match, so each mote keeps its own seed
};

class FastMoveLook : public engine::Component {
    GAME_COMPONENT(FastMoveLook)
public:
    static constexpr int kSamples = 32;
    // How long the last of the trail and the closing burst outlive the dash, game seconds.
    static constexpr float kLinger = 0.45f;

    const FastMoveLookInfo* look = nullptr;
    engine::Ref<SkillFastMove> dash;
    engine::Ref<engine::Renderer> renderer;
    engine::ClipRef whoosh;

    // What the painter reads.
    bool moving() const { return moving_; }
    float facing() const { return facing_; } // +1 towards the right, -1 towards the left
    float startedAt() const { return startedAt_; }
    float endedAt() const { return endedAt_; } // below startedAt while the dash runs
    engine::Vec2 startPosition() const { return start_; }
    engine::Vec2 endPosition() const { return end_; }
    int sampleCount() const { return count_; }
    // The `i`th sample back from the newest (0).
    const DashSample& sample(int i) const;

    void Start() override;
    void LateUpdate() override;

private:
    void begin(engine::Vec2 at);
    void record(engine::Vec2 at);
    void finish(engine::Vec2 at);

    std::array<DashSample, kSamples> samples_{};
    int newest_ = 0, count_ = 0;
    uint32_t serial_ = 0;
    bool moving_ = false;
    float facing_ = 1;
    float startedAt_ = -1, endedAt_ = -1;
    engine::Vec2 start_, end_;
};

} // namespace game
