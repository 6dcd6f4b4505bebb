/*
 * Gives components their link to the owning object and engine, and starts work by name through the
 * type's tables of routines and operations. Delayed calls are ordinary routines under a prefixed
 * name, so starting, stopping and counting them all go through the engine's routine list.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

void Component::describe(TypeBuilder<Component>& t) { t.field("enabled", &Component::enabled_); }

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform; }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::tag() const { return owner_->tag; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

void Component::setEnabled(bool on) {
    // Setting the present value again ends here, so the hooks below run only on a real change.
    if (on == enabled_) return;
    enabled_ = on;
    if (on && owner_ && owner_->activeInHierarchy()) engine().startsMayBeReady();
    // The new flag is already stored, but the hooks wait: a component that has not awoken, is
    // being destroyed or sits in an inactive object gets neither.
    if (!owner_->activeInHierarchy() || !awoken_ || destroying_) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

RoutineHandle Component::startRoutine(const std::string& name, const Arg& arg) {
    const RoutineInfo* info = type_->findRoutine(name);
    if (!info) {
        engine().log(owner_->path() + ": " + type_->name + " has no routine \"" + name + "\"");
        return {};
    }
    return startRoutine(info->make(*this, arg), name);
}

RoutineHandle Component::startRoutine(Routine routine, const std::string& name) {
    // Tests the object and not enabled_, so a disabled component in an active object can still
    // start routines.
    if (!owner_->activeInHierarchy() || destroying_) {
        engine().log(owner_->path() + ": routine \"" + name + "\" not started: the object is inactive");
        return {};
    }
    return engine().routines().start(*this, name, std::move(routine));
}

void Component::stopRoutine(RoutineHandle h) { engine().routines().stop(h); }
void Component::stopRoutine(const std::string& name) { engine().routines().stop(*this, name); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

namespace {
// The prefix keeps a delayed call of "Fire" apart from a routine named "Fire", so cancelling one
// leaves the other running.
std::string invokeName(const std::string& op) { return "invoke:" + op; }

// op is taken by value because the coroutine outlives the caller's string. With delay 1 and
// interval 2 the calls come at about 1, 3 and 5 seconds.
Routine invokeLater(Component* self, std::string op, float delay, float interval, bool repeat) {
    co_await WaitSeconds{delay};
    for (;;) {
        self->call(op);
        if (!repeat) co_return;
        co_await WaitSeconds{interval};
    }
}
} // namespace

RoutineHandle Component::invoke(const std::string& op, float delay) {
    return startRoutine(invokeLater(this, op, delay, 0, false), invokeName(op));
}

RoutineHandle Component::invokeRepeating(const std::string& op, float delay, float interval) {
    return startRoutine(invokeLater(this, op, delay, interval, true), invokeName(op));
}

void Component::cancelInvoke(const std::string& op) { stopRoutine(invokeName(op)); }

void Component::cancelInvoke() {
    // Only the delayed calls: other routines of this component go on.
    for (const TypeInfo* t = type_; t; t = t->base)
        for (const OpInfo& o : t->ops) cancelInvoke(o.name);
}

bool Component::isInvoking(const std::string& op) const {
    return engine().routines().count(*this, invokeName(op)) > 0;
}

// An unknown name is logged and gives false; true means the operation was run, and says nothing of
// its outcome.
bool Component::call(const std::string& op, const Arg& arg) {
    const OpInfo* info = type_->findOp(op);
    if (!info) {
        engine().log(owner_->path() + ": " + type_->name + " has no operation \"" + op + "\"");
        return false;
    }
    info->call(*this, arg);
    return true;
}

} // namespace engine
