// The browser window: a WebGL 1 context on the page's canvas, the canvas kept at the window's size
// times devicePixelRatio, and the page's events (touch, mouse, keys, visibility, the history's
// Back, the page closing) turned into the engine's input. Only the first finger counts, a touch
// never also arrives as a mouse press, and a portrait window takes no input (the page shows its
// "turn your phone" overlay instead).
#pragma once

#include <functional>
#include <string>

#include "platform/services.h"

namespace engine {

class Input;

struct WebAppConfig {
    std::string canvas = "#canvas"; // a CSS selector
    // The first touch asks for fullscreen (a phone's browser bars go away); a mouse click only
    // when this is set.
    bool fullscreenOnFirstClick = false;
};

class WebApp {
public:
    ~WebApp();

    // Makes a WebGL 1 context on the canvas current and starts listening; keys and focus go to
    // `input`, which must outlive this. False, after logging why, when the browser gives no WebGL.
    bool open(const WebAppConfig& config, Input& input, Log& log);

    // Reads the window's size, density and safe-area insets; call once a frame. True when any of
    // them changed (the canvas then has its new size).
    bool updateSize();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Insets of the notch and rounded corners, in drawable pixels: left, right, top, bottom.
    const float* safeInsets() const { return insets_; }
    bool portrait() const { return portrait_; }
    bool hidden() const { return hidden_; }

    // A press in drawable pixels from the canvas's top left.
    std::function<void(float x, float y)> onPointer;
    // The page was hidden (another tab, the phone locked) or shown again; input knows first.
    std::function<void()> onHidden, onShown;
    // The window turned to portrait.
    std::function<void()> onPortrait;
    // A touch ended, a click or a key: the moments a browser lets a page start its audio.
    std::function<void()> onGesture;
    // The page is being closed, reloaded or left (pagehide): the last moment to save anything.
    std::function<void()> onPageHide;

    // The history's Back (a phone's back key or button) acts as the game's back key, Escape, and
    // the page stays; once the game has ended, Back leaves the page again as browsers do.
    void releaseBackKey();

    // Seconds since the last call (the first call gives 0).
    double frameSeconds();

    // Event plumbing, called by the browser's callbacks.
    bool touchStarted(int touches, float cssX, float cssY);
    bool touchEnded();
    bool mousePressed(int button, float cssX, float cssY);
    bool keyPressed(const char* key, bool repeat);
    void visibilityChanged(bool hidden);
    void pageHidden();
    // True when the game took the Back (it then stays on the page).
    bool historyBack();

private:
    void gesture(bool touch);
    void toDrawable(float cssX, float cssY, float& x, float& y) const;

    Input* input_ = nullptr;
    Log* log_ = nullptr;
    WebAppConfig config_;
    int context_ = 0;
    double cssWidth_ = 0, cssHeight_ = 0, ratio_ = 0;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    float insets_[4] = {0, 0, 0, 0};
    float cssInsets_[4] = {0, 0, 0, 0};
    bool portrait_ = false;
    bool hidden_ = false;
    bool fullscreenAsked_ = false;
    bool backIsGames_ = true;
    double lastFrame_ = 0;
};

} // namespace engine
