/*
 * Replays a timed list of events into SDL's queue from a worker thread. start() ends any earlier
 * run, reads the window size on the caller's thread and hands both to run(), which sleeps until
 * each event is due, then builds and pushes it. stop() sets the flag under the mutex, wakes the
 * sleeper and joins it.
 */
#include "platform/backends/sdl/sdl_event_injector.h"

#include <chrono>

#include <SDL2/SDL.h>

namespace engine {

namespace {
struct KeyCodes {
    SDL_Keycode sym;
    SDL_Scancode scancode;
};
// In the order of engine::Key.
const KeyCodes kKeyCodes[kKeyCount] = {{SDLK_LEFT, SDL_SCANCODE_LEFT},
                                       {SDLK_RIGHT, SDL_SCANCODE_RIGHT},
                                       {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
                                       {SDLK_e, SDL_SCANCODE_E},
                                       {SDLK_r, SDL_SCANCODE_R}};

SDL_Event windowEvent(const InjectedEvent& event, int windowWidth, int windowHeight) {
    SDL_Event e{};
    switch (event.kind) {
    case InjectedEvent::Kind::Press:
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        // Window units, which the event loop scales to drawable pixels: 0.25 of a 1280 wide window
        // gives 320.
        e.button.x = int(event.x * float(windowWidth));
        e.button.y = int(event.y * float(windowHeight));
        break;
    case InjectedEvent::Kind::Key:
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = kKeyCodes[int(event.key)].sym;
        e.key.keysym.scancode = kKeyCodes[int(event.key)].scancode;
        break;
    case InjectedEvent::Kind::Quit: e.type = SDL_QUIT; break;
    }
    return e;
}
} // namespace

void SdlEventInjector::start(std::vector<InjectedEvent> events) {
    stop();
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
    // Needs no lock: stop() has joined the old thread and the new one does not exist yet.
    stopping_ = false;
    thread_ =
        std::thread([this, events = std::move(events), w, h]() mutable { run(std::move(events), w, h); });
}

void SdlEventInjector::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdlEventInjector::run(std::vector<InjectedEvent> events, int windowWidth, int windowHeight) {
    const auto begin = std::chrono::steady_clock::now();
    for (const InjectedEvent& event : events) {
        // Counted from the common start, so delays do not add up; an event listed after a later
        // one goes out at once.
        const auto due = begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                     std::chrono::duration<double>(event.at));
        std::unique_lock<std::mutex> lock(mutex_);
        // True means stopping, even if the flag was set before this wait began; false means the
        // event is due.
        if (wake_.wait_until(lock, due, [this] { return stopping_; })) return;
        lock.unlock();
        // SDL stamps the event as it queues it: that is its arrival.
        SDL_Event e = windowEvent(event, windowWidth, windowHeight);
        SDL_PushEvent(&e);
    }
}

} // namespace engine
