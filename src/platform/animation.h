// Animation controllers (named states: clip length, loop, follow-up state, events, pose keys) read from
// JSON text, and their playback, which fires each event exactly once per crossing. Pure data and time:
// no objects, no files; the Animator component owns a playback and turns events into messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// ---- controller data ----------------------------------------------------------------------------
//
// assets/animations/NAME.json (comments allowed):
//
//   {
//     "base": "fighter_base",   // optional: inherit that controller's states
//     "remove": ["Taunt"],      // optional, only with a base: drop inherited states
//     "entry": "Idle",          // optional: the state a new playback starts in
//     "states": {
//       "Idle":    { "length": 1.2, "loop": true },
//       "Attack1": { "length": 0.5, "next": "Idle", "speed": 1.5,
//                    "events": [ { "time": 0.2, "op": "CastAttack", "arg": 1 } ],
//                    "pose": [ { "time": 0, "keys": { "arm": 30, "lean": 5 } },
//                              { "time": 0.2, "keys": { "arm": -60 } } ] }
//     }
//   }
//
// A state: "length" (seconds of clip, > 0, required), "loop" (default false), "next" (the state that
// follows a non-looping state's end; not allowed on a looping one), "speed" (clip seconds per second,
// > 0, default 1), "events" and "pose" (times in clip seconds, 0 <= time <= length; kept sorted by
// time, equal times in file order). An event's "arg" may be absent, null, a number, a string or a bool.
//
// With a base, the base's states come first in its order; a state named here replaces the inherited
// one wholesale (nothing of it is merged), new states follow in file order. "entry" defaults to the
// base's entry, and without a base to the first state. Unknown fields and duplicate keys are errors:
// in hand-written data they are typos.

// An event's argument as written: nothing, a bool, a whole number, a fraction or a text.
using AnimArg = std::variant<std::monostate, bool, int, float, std::string>;

struct AnimationEvent {
    float time = 0;
    std::string op;
    AnimArg arg;
};

struct PoseSample {
    float time = 0;
    float value = 0;
};

// One named pose value over the clip, from every pose key that sets it, sorted by time.
struct PoseTrack {
    std::string key;
    std::vector<PoseSample> samples;
};

struct AnimationState {
    std::string name;
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::string next; // empty: a non-looping state stops at its end
    int nextIndex = -1;
    std::vector<AnimationEvent> events;
    std::vector<PoseTrack> pose;
};

struct AnimationController {
    std::string name; // "fighter_0" for assets/animations/fighter_0.json
    std::string base; // empty without one
    std::vector<AnimationState> states;
    int entry = 0;

    int findState(std::string_view stateName) const; // -1 when absent
};

// A pose value at a clip time: linear between samples, holding the first value before the first
// sample and the last after the last; `fallback` when no pose key of the state sets `key`.
float poseValue(const AnimationState& state, std::string_view key, float time, float fallback = 0.0f);

// Hands back an already parsed controller by name, or null with `error` saying why.
using ControllerLookup =
    std::function<const AnimationController*(const std::string& name, std::string& error)>;

// Parses the text of assets/animations/NAME.json. On failure returns false, leaves `out` alone and
// fills `error` naming the file, the state and the field, e.g.
//   animations/fighter_0.json: state "Attack1": event 0: "time" 0.8 is beyond the clip length 0.5
// `findBase` is asked only when the text names a base; the base's states are copied in, so it need not
// outlive `out`.
bool parseAnimationController(const std::string& name, const std::string& text,
                              const ControllerLookup& findBase, AnimationController& out, std::string& error);

// Parses controllers on first use and keeps them, resolving bases through itself, so a base cycle
// (a -> b -> a) is reported instead of recursing. Pointers it returns live as long as the library.
class AnimationLibrary {
public:
    // Fills `text` with the contents of assets/animations/NAME.json; false when there is none.
    using TextSource = std::function<bool(const std::string& name, std::string& text)>;

    explicit AnimationLibrary(TextSource source) : source_(std::move(source)) {}

    // Null with `error` set when the controller or one of its bases is missing or bad.
    const AnimationController* get(const std::string& name, std::string& error);

private:
    TextSource source_;
    std::map<std::string, std::unique_ptr<AnimationController>> loaded_;
    std::vector<std::string> loading_; // the chain of bases being parsed right now
};

// ---- playback -----------------------------------------------------------------------------------

class AnimationEventSink {
public:
    virtual ~AnimationEventSink() = default;
    // One call per event crossed; meanwhile the playback's time() reads the event's time. Return false
    // to end the advance at once (the object died): no later event of this advance fires, and the
    // playback stays at this event's time.
    virtual bool onEvent(const std::string& stateName, const AnimationEvent& event) = 0;
    // After advance itself switched state through "next". A play() is the caller's own change and
    // is not reported here.
    virtual void onStateChanged(const std::string& /*stateName*/) {}
};

// The state of one animator. Time rules, which make small steps and one big step fire the same events:
// - An event fires when an advance ends at or after its time and it has not yet fired in this pass
//   through the clip. A pass starts when a state is entered (play, "next") or a loop wraps, so an
//   event at 0 fires on the first advance after that, even advance(0), and once per loop; an event at
//   `length` fires once per pass too, before the wrap's events at 0.
// - Events fire in time order; one advance may cross a loop wrap (the old pass's remaining events,
//   then the new pass's up to the new time) and several whole passes.
// - A non-looping state stops at its end (isFinished), or switches to "next" and carries on with the
//   leftover time, chaining through as many states as the time covers.
// - play() from inside an event ends that advance: the new state starts at 0 with no leftover time,
//   and its events fire from the next advance on. Nothing fires twice.
// - An advance processes at most kMaxPassesPerAdvance loop wraps and "next" switches; the rest of a
//   dt that long (a hitch of seconds) is dropped, leaving the playback at the start of the pass.
// The controller must outlive the playback, and the playback must last through its own advance (the
// engine defers destruction to the frame's end, so an object that dies in an event is still there).
// advance does not allocate.
class AnimationPlayback {
public:
    static constexpr int kMaxPassesPerAdvance = 32;

    AnimationPlayback() = default;                                     // no controller: plays nothing
    explicit AnimationPlayback(const AnimationController& controller); // starts in its entry state

    // Switches at once and restarts at time 0, also when already in that state. False and no change
    // for a name the controller lacks.
    bool play(std::string_view stateName);
    bool isInState(std::string_view stateName) const;

    void advance(float dt, AnimationEventSink& sink);

    const AnimationController* controller() const { return controller_; }
    const AnimationState* state() const;  // null without a controller
    const std::string& stateName() const; // empty without a controller
    float time() const { return time_; }  // clip seconds into the current pass
    int loops() const { return loops_; }  // loop wraps since the state was entered
    // Whole loops plus the fraction of this pass: 2.25 is a quarter into the third pass.
    // A non-looping state reads 1 at its end.
    float normalizedTime() const;
    bool isFinished() const; // a non-looping state without "next" that reached its end

private:
    void enter(int stateIndex);
    void step(float dt, AnimationEventSink& sink);

    const AnimationController* controller_ = nullptr;
    int state_ = -1;
    float time_ = 0;
    int loops_ = 0;
    size_t cursor_ = 0;  // first event of the current pass that has not fired
    uint32_t plays_ = 0; // bumped by play(), so an advance notices a switch made inside an event
    bool advancing_ = false;
};

} // namespace engine
