/*
 * Ties an AnimationPlayback to a game object: a controller is found by name in the engine's
 * assets, and each event the playback crosses becomes a message to the animator's own object.
 * Until setController has succeeded once, Play only logs and advance does nothing. The playback
 * reports just its own "next" switches, so the methods here that start or change a state call
 * onStateChanged themselves to get it into the trace.
 */
#include "platform/animator.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.base<Component>()
        .field("controller", &Animator::controller)
        .field("unscaledTime", &Animator::unscaledTime)
        .field("speed", &Animator::speed)
        .op("Play", &Animator::Play);
}

namespace {
// The case numbers are positions in AnimArg, so the two must change together: a whole number such
// as 1 has index 2 and leaves as an int. Index 0, no argument, takes the default.
Arg toArg(const AnimArg& a) {
    switch (a.index()) {
    case 1: return std::get<bool>(a);
    case 2: return std::get<int>(a);
    case 3: return std::get<float>(a);
    case 4: return std::get<std::string>(a);
    default: return std::monostate{};
    }
}

// Delivers events by name to the animator's own object, and stops the frame's events as soon as
// an event ends the object or the animator.
class MessageSink : public AnimationEventSink {
public:
    explicit MessageSink(Animator& a) : animator_(&a), object_(&a.gameObject()) {}
    bool onEvent(const std::string&, const AnimationEvent& event) override {
        if (!stillPlaying()) return false;
        GameObject* obj = object_.get();
        obj->engine().sendMessage(*obj, event.op, toArg(event.arg));
        return stillPlaying();
    }
    void onStateChanged(const std::string& state) override {
        if (GameObject* obj = object_.get(); obj && obj->engine().tracing())
            obj->engine().traceLine("anim").path("object", *obj).text("state", state);
    }

private:
    // Asked both before and after each message, since the handler may have changed the answer. An
    // object being destroyed can still be reachable, so a non-null reference is not enough.
    bool stillPlaying() const {
        GameObject* obj = object_.get();
        Animator* a = animator_.get();
        return obj && a && !obj->isDestroying() && a->isActiveAndEnabled();
    }
    Ref<Animator> animator_;
    Ref<GameObject> object_;
};
} // namespace

void Animator::Awake() {
    if (!controller.empty()) setController(controller);
}

// On failure the controller field and the current playback stay as they were.
bool Animator::setController(const std::string& name) {
    DataError error;
    const AnimationController* c = engine().assets().findController(name, &error);
    if (!c) {
        error.message += " (the controller of " + gameObject().path() + ")";
        engine().reportDataError(error);
        return false;
    }
    controller = name;
    playback_ = AnimationPlayback(*c);
    loaded_ = true;
    MessageSink sink(*this);
    sink.onStateChanged(playback_.stateName());
    return true;
}

void Animator::Play(const std::string& state) {
    if (!loaded_) {
        engine().log(gameObject().path() + ": Animator.Play(\"" + state + "\") without a controller");
        return;
    }
    if (!playback_.play(state)) {
        engine().log(gameObject().path() + ": controller \"" + controller + "\" has no state \"" + state +
                     "\"");
        return;
    }
    MessageSink sink(*this);
    sink.onStateChanged(state);
}

// The first call only sets the flag, so a state picked by Play before it is kept.
void Animator::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        return;
    }
    if (const AnimationController* c = playback_.controller()) {
        playback_ = AnimationPlayback(*c);
        MessageSink sink(*this);
        sink.onStateChanged(playback_.stateName());
    }
}

float Animator::stateLength() const {
    const AnimationState* s = playback_.state();
    return s ? s->length : 0;
}

void Animator::advance(float dt) {
    // A zero dt stops here, but a speed of 0 does not: the playback then gets advance(0), which by
    // its time rules still fires a pending event at time 0.
    if (!loaded_ || dt <= 0) return;
    MessageSink sink(*this);
    playback_.advance(dt * speed, sink);
}

} // namespace engine
