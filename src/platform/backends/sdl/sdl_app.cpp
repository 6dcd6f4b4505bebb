#include "platform/backends/sdl/sdl_app.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include "platform/backends/web_address.h"
#include "platform/input.h"
#include "platform/text.h"

namespace engine {

SdlApp::~SdlApp() {
    pads_.reset(); // before SDL goes
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit(); // also lets go of what SDL opened on the way (D-Bus, the input helpers)
}

bool SdlApp::open(const SdlAppConfig& config, Log& log) {
    // GLES through EGL, the same driver path as a phone's.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // a touch comes once, as a touch
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log.write(std::string("window: SDL cannot start video: ") + SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Edges are smoothed by the shader: no multisampling (it would not read back under Xvfb).
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                         config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log.write(std::string("window: cannot be opened: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log.write(std::string("window: no OpenGL ES 2 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) log.write("window: no vsync; frames run as fast as they draw");
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    pads_ = std::make_unique<SdlPads>(log);
    return true;
}

void SdlApp::updateDrawableSize() { SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_); }

bool SdlApp::pumpEvents(Input& input) {
    if (pads_) pads_->poll(input);
    updateDrawableSize();
    auto press = [&](float x, float y) {
        if (onPointer)
            onPointer(x, y);
        else
            input.pressPointerAtWindowPixel(x, y);
    };
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Mouse positions come in window units; on a high-density screen the drawable has more pixels.
    const float sx = windowWidth > 0 ? float(drawableWidth_) / float(windowWidth) : 1;
    const float sy = windowHeight > 0 ? float(drawableHeight_) / float(windowHeight) : 1;
    bool open = true;
    auto loseFocus = [&] {
        input.setFocus(false);
        if (onFocusLost) onFocusLost();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input.setEventArrival(sdlEventArrival(e.common.timestamp));
        switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                press(float(e.button.x) * sx, float(e.button.y) * sy);
            break;
        case SDL_FINGERDOWN:
            // Only the first finger down counts: the game is played with one.
            if (SDL_GetNumTouchFingers(e.tfinger.touchId) <= 1)
                press(e.tfinger.x * float(drawableWidth_), e.tfinger.y * float(drawableHeight_));
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
            case SDLK_LEFT: input.pressKey(Key::Left); break;
            case SDLK_RIGHT: input.pressKey(Key::Right); break;
            case SDLK_ESCAPE: input.pressKey(Key::Escape); break;
            case SDLK_AC_BACK: input.pressKey(Key::Escape); break;
            case SDLK_e: input.pressKey(Key::E); break;
            case SDLK_r: input.pressKey(Key::R); break;
            case SDLK_F11: toggleFullscreen(); break;
            default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                if (input.hasFocus()) loseFocus();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                if (!input.hasFocus()) input.setFocus(true);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: updateDrawableSize(); break;
            default: break;
            }
            break;
        default: break;
        }
    }
    input.setEventArrival(-1);
    return open;
}

SdlApp::FrameShown SdlApp::present() {
    FrameShown f;
    glFinish();
    f.drawn = clockSeconds();
    // SDL stamps a window-system event when it takes it: taking those that came while this frame
    // was drawn now, before it goes out, stamps them as having missed it, as they did.
    SDL_PumpEvents();
    SDL_GL_SwapWindow(window_);
    // Drivers queue swapped frames and let the next ones be drawn meanwhile, each holding older
    // input; waiting here for this one to be taken keeps the queue empty, so the next frame reads
    // its input only once this one is on its way.
    glFinish();
    f.shown = clockSeconds();
    return f;
}

double SdlApp::refreshSeconds() const {
    SDL_DisplayMode mode;
    if (!vsync_ || SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 0;
    return 1.0 / mode.refresh_rate;
}

void SdlApp::waitUntil(double seconds) {
    // A millisecond at a time: SDL stamps an event when it takes it from the window system.
    for (double left = seconds - clockSeconds(); left > 0.0005; left = seconds - clockSeconds()) {
        SDL_PumpEvents();
        SDL_Delay(left > 0.0015 ? 1 : 0);
    }
}

void SdlApp::toggleFullscreen() { setFullscreen(!fullscreen_); }

void SdlApp::setFullscreen(bool on) {
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

double SdlApp::frameSeconds() {
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = lastCounter_ ? double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()) : 0.0;
    lastCounter_ = now;
    return seconds;
}

double SdlApp::clockSeconds() { return sdlClockSeconds(); }

void SdlUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.write("cannot open " + quotedText(url) + ": only http and https addresses open from the game");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log_.write("cannot open " + quotedText(url) + ": " + SDL_GetError());
}

} // namespace engine
