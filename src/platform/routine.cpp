#include "platform/routine.h"
#include "platform/sanitizers.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <unordered_set>

#include "platform/check.h"

namespace engine {

namespace {
constexpr std::size_t kFrameGrain = 64;

std::size_t frameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

// Process-wide like the object table: the engine is single-threaded. What is kept is bounded by
// the most routines ever alive at once. Never torn down, so an engine that outlives main's end
// (a static one) can still hand its frames back.
std::vector<std::vector<void*>>& spareFrames() {
    static auto* spare = new std::vector<std::vector<void*>>;
    return *spare;
}

// A handful of names (a kind's routines, "invoke:" and an operation), each kept once.
const std::string* internName(const std::string& name) {
    static auto* names = new std::unordered_set<std::string>;
    return &*names->insert(name).first;
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = frameClass(size);
    auto& spare = spareFrames();
    if (cls < spare.size() && !spare[cls].empty()) {
        void* frame = spare[cls].back();
        spare[cls].pop_back();
        return frame;
    }
    return ::operator new(cls* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#ifdef GAME_ASAN
    // The sanitizer build frees at once, so a use of a finished routine's frame is caught.
    (void)size;
    ::operator delete(frame);
#else
    const std::size_t cls = frameClass(size);
    auto& spare = spareFrames();
    try {
        if (cls >= spare.size()) spare.resize(cls + 1);
        spare[cls].push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
#endif
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        checkFailed(__FILE__, __LINE__, std::string("a routine threw: ") + e.what());
    } catch (...) {
        checkFailed(__FILE__, __LINE__, "a routine threw");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
void suspendFor(Routine::promise_type& p, WaitKind kind, double seconds) {
    p.wait = kind;
    p.suspendedAtFrame = p.scheduler ? p.scheduler->frame() : 0;
    if (!p.scheduler) return;
    if (kind == WaitKind::GameTime) p.until = p.scheduler->gameTime() + seconds;
    if (kind == WaitKind::RealTime) p.until = p.scheduler->realTime() + seconds;
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component& owner, const std::string& name, Routine routine) {
    if (!routine.valid()) return {};
    Routine::Handle h = routine.release();
    h.promise().scheduler = this;
    uint64_t id = nextId_++;
    entries_.push_back({h, &owner, id, internName(name), false});
    uint64_t outer = runningId_;
    runningId_ = id;
    h.resume();
    runningId_ = outer;
    // The vector may have grown while it ran: find the entry again.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        if (e.id != id) continue;
        if (e.handle.done() || e.dead) {
            kill(e);
            return {};
        }
        return {id};
    }
    return {};
}

void RoutineScheduler::kill(Entry& e) {
    e.dead = true;
    needsCompact_ = true;
    // A routine that stops itself keeps running to its next wait; its frame goes when it suspends.
    if (e.id == runningId_) return;
    if (e.handle) {
        Routine::Handle h = e.handle;
        e.handle = nullptr;
        h.destroy();
    }
}

void RoutineScheduler::stop(RoutineHandle h) {
    if (!h) return;
    for (Entry& e : entries_)
        if (e.id == h.id && !e.dead) kill(e);
}

void RoutineScheduler::stop(const Component& owner, const std::string& name) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.dead && *e.name == name) kill(e);
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.dead) kill(e);
}

bool RoutineScheduler::running(RoutineHandle h) const {
    for (const Entry& e : entries_)
        if (e.id == h.id) return !e.dead;
    return false;
}

size_t RoutineScheduler::count(const Component& owner) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.owner == &owner && !e.dead) ++n;
    return n;
}

size_t RoutineScheduler::count(const Component& owner, const std::string& name) const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (e.owner == &owner && !e.dead && *e.name == name) ++n;
    return n;
}

size_t RoutineScheduler::size() const {
    size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.dead) ++n;
    return n;
}

bool RoutineScheduler::due(const Routine::promise_type& p) const {
    if (frame_ <= p.suspendedAtFrame) return false;
    // A hair of tolerance so 0.1 s waits add up the way a designer expects from 1/60 s frames.
    constexpr double kEpsilon = 1e-9;
    switch (p.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return gameTime_ + kEpsilon >= p.until;
    case WaitKind::RealTime: return realTime_ + kEpsilon >= p.until;
    case WaitKind::None: return true;
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Index loop: routines started while others resume are appended and looked at too; their waits
    // began this frame, so they are not due yet.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || !due(entries_[i].handle.promise())) continue;
        uint64_t id = entries_[i].id;
        Routine::Handle h = entries_[i].handle;
        runningId_ = id;
        h.resume();
        runningId_ = 0;
        Entry& e = entries_[i]; // re-read: the vector may have grown
        if (e.dead || h.done()) {
            e.dead = true;
            needsCompact_ = true;
            if (e.handle) {
                e.handle = nullptr;
                h.destroy();
            }
        }
    }
    compact();
}

void RoutineScheduler::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

} // namespace engine
