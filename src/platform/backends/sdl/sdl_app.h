// The desktop window: SDL2 with an OpenGL ES 2 context, vsync, F11 for fullscreen, and the
// window's events (and the game pads', sdl_pads.h) turned into the engine's input.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backends/sdl/sdl_pads.h"
#include "platform/services.h"

struct SDL_Window;
typedef void* SDL_GLContext;

namespace engine {

class Input;

struct SdlAppConfig {
    std::string title = "Game";
    int width = 1280, height = 720;
};

class SdlApp {
public:
    ~SdlApp();

    // Opens the window and makes its GL context current. False, after logging why, on failure.
    bool open(const SdlAppConfig& config, Log& log);

    // Takes every waiting event into `input` (the game's keys, focus) and the pointer presses, in
    // drawable pixels from the top left, to onPointer (or straight to `input` without one); the
    // drawable size is read afresh. False once the window is closed.
    bool pumpEvents(Input& input);
    std::function<void(float x, float y)> onPointer;
    // Called when the window loses focus or is minimised, after input knows.
    std::function<void()> onFocusLost;

    // Shows the frame drawn and returns once the driver has taken it for the display (no frame
    // queued behind it): when its drawing was done and when it was shown, on clockSeconds().
    struct FrameShown {
        double drawn = 0, shown = 0;
    };
    FrameShown present();
    // The display's refresh period while vsync holds the frames to it; 0 without vsync or where the
    // display does not say.
    double refreshSeconds() const;
    // Sleeps until `seconds` (clockSeconds()), taking the window system's events into SDL's queue
    // as it goes, so that each is stamped close to when it came.
    void waitUntil(double seconds);
    void toggleFullscreen();
    void setFullscreen(bool on);
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Seconds since the last call (the first call gives 0).
    double frameSeconds();
    // The performance counter in seconds: the clock of the input events' arrivals and of present().
    static double clockSeconds();
    // The pads' rumble, for the game's haptic pulses; null before open().
    Haptics* haptics() { return pads_.get(); }

private:
    void updateDrawableSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    uint64_t lastCounter_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::unique_ptr<SdlPads> pads_; // game pads, opened with the window
};

// Opens addresses in the desktop's browser: only http and https ones (isWebAddress); anything
// else is refused with a log line and never reaches the system's opener.
class SdlUrlOpener : public UrlOpener {
public:
    explicit SdlUrlOpener(Log& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    Log& log_;
};

} // namespace engine
