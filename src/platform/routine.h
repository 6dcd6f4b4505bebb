// Timed routines: C++20 coroutines owned by the component that started them. A routine runs at
// once up to its first wait, then resumes after the frame's Updates once its wait is over:
//   co_await WaitSeconds{0.5};      game time: stands still at time scale 0
//   co_await WaitRealSeconds{0.5};  real time
//   co_await NextFrame{};
// A wait always lasts at least until the next frame. Stopping a routine, deactivating its object
// or destroying its owner ends it; it never resumes after that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/coroutine_compat.h"

namespace engine {

class Component;
class RoutineScheduler;

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime };

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t suspendedAtFrame = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames are kept for reuse by size (see routine.cpp): a running match starts routines
        // every few frames, and their frames cost no allocation once each kind has run once.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Identifies one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void suspendFor(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendFor(h.promise(), WaitKind::GameTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspendFor(h.promise(), WaitKind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendFor(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Runs the routines of one engine. Owned by the engine; components reach it through their object.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    // The clocks the waits are measured on; the engine sets them each frame.
    void setClock(uint64_t frame, double gameTime, double realTime) {
        frame_ = frame;
        gameTime_ = gameTime;
        realTime_ = realTime;
    }

    // Takes the routine and runs it up to its first wait. Returns an empty handle if it ended at once.
    RoutineHandle start(Component& owner, const std::string& name, Routine routine);
    void stop(RoutineHandle h);
    void stop(const Component& owner, const std::string& name); // every routine of that name
    void stopAll(const Component& owner);
    bool running(RoutineHandle h) const;
    size_t count(const Component& owner) const;
    size_t count(const Component& owner, const std::string& name) const;
    size_t size() const;
    // Calls f(owner, name) for every routine not yet ended (f must not start or stop routines).
    template <class F> void forEachLive(F&& f) const {
        for (const Entry& e : entries_)
            if (!e.dead) f(*e.owner, *e.name);
    }

    // Step 5 of the frame: resumes every routine whose wait is over, in the order they were started.
    void resumeDue();

    uint64_t frame() const { return frame_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        uint64_t id;
        const std::string* name; // interned: a routine's start copies no text
        bool dead;
    };
    bool due(const Routine::promise_type& p) const;
    void kill(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    uint64_t frame_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    uint64_t runningId_ = 0;
    bool needsCompact_ = false;
};

} // namespace engine
