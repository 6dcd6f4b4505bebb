// Timed presses pushed into SDL's own event queue from a thread of their own, so that they come
// while the frame loop is busy or waiting, as a player's do, and reach the game through the same
// event loop (and arrival stamps) as a mouse's or a keyboard's. For scripted desktop runs
// (--script), which measure the way from a press to the screen.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/input.h"

namespace engine {

struct InjectedEvent {
    enum class Kind { Press, Key, Quit };
    double at = 0; // seconds after start()
    Kind kind = Kind::Press;
    float x = 0, y = 0; // a press: shares of the window's width and height from its top left
    Key key = Key::Left;
};

class SdlEventInjector {
public:
    ~SdlEventInjector() { stop(); }

    // On the main thread, with the window open: its size at this moment places the presses.
    void start(std::vector<InjectedEvent> events);
    // Events not yet due are dropped. Calling it again changes nothing.
    void stop();

private:
    void run(std::vector<InjectedEvent> events, int windowWidth, int windowHeight);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

} // namespace engine
