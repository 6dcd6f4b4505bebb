#include "platform/backends/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/input.h"

namespace engine {

namespace {

// The window's CSS size, its density and the safe-area insets (CSS pixels: left, right, top,
// bottom) into `out`. The insets are read from an invisible element padded by env(), the only way
// a page can read them.
// JavaScript bodies (EM_JS) are kept out of the C++ layout, which would break them.
// clang-format off
EM_JS(void, web_read_window, (double* out), {
    var probe = document.getElementById("safe-area-probe");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "safe-area-probe";
        probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) " +
            "env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var values = [window.innerWidth, window.innerHeight, window.devicePixelRatio || 1,
                  parseFloat(style.paddingLeft) || 0, parseFloat(style.paddingRight) || 0,
                  parseFloat(style.paddingTop) || 0, parseFloat(style.paddingBottom) || 0];
    for (var i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = values[i];
});
// clang-format on

// The page's overlay for a portrait phone hangs on this class of the body.
// clang-format off
EM_JS(void, web_set_portrait_class, (int on), { document.body.classList.toggle("portrait", !!on); });
// clang-format on

// clang-format off
EM_JS(void, web_request_fullscreen, (), {
    var root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: "hide"}).then(function() {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function() {});
    }).catch(function() {});
});
// clang-format on

// The page's own events that emscripten's html5 layer has no callback for reach the one open
// WebApp through these.
WebApp* pageApp = nullptr;

// Back takes the page one history entry back: one entry of the page's own stands in front of the
// page's real one, and each Back that the game takes puts it there again. pagehide is the last
// event a closing or reloading page gets (visibilitychange may not come on every browser).
// clang-format off
EM_JS(void, web_listen_to_page, (), {
    history.pushState({oneFingerFighter: true}, "");
    window.addEventListener("popstate", function() {
        if (_web_app_history_back()) history.pushState({oneFingerFighter: true}, "");
        else history.back();
    });
    window.addEventListener("pagehide", function() { _web_app_page_hide(); });
});
// clang-format on

EM_BOOL onTouchStart(int, const EmscriptenTouchEvent* e, void* app) {
    const EmscriptenTouchPoint* changed = nullptr;
    for (int i = 0; i < e->numTouches && !changed; ++i)
        if (e->touches[i].isChanged) changed = &e->touches[i];
    if (!changed) return EM_TRUE;
    return static_cast<WebApp*>(app)->touchStarted(e->numTouches, float(changed->targetX),
                                                   float(changed->targetY));
}

EM_BOOL onTouchEnd(int, const EmscriptenTouchEvent*, void* app) {
    return static_cast<WebApp*>(app)->touchEnded();
}

// Handled so the browser neither scrolls, zooms nor makes a mouse press of the touch.
EM_BOOL onTouchMove(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void* app) {
    return static_cast<WebApp*>(app)->mousePressed(e->button, float(e->targetX), float(e->targetY));
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void* app) {
    return static_cast<WebApp*>(app)->keyPressed(e->key, e->repeat);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* app) {
    static_cast<WebApp*>(app)->visibilityChanged(e->hidden);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* log) {
    static_cast<Log*>(log)->write(
        "window: the browser took the WebGL context away; reload the page to play on");
    return EM_TRUE;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int web_app_history_back() { return pageApp && pageApp->historyBack(); }
extern "C" EMSCRIPTEN_KEEPALIVE void web_app_page_hide() {
    if (pageApp) pageApp->pageHidden();
}

WebApp::~WebApp() {
    if (pageApp == this) pageApp = nullptr;
    if (!context_) return;
    const char* canvas = config_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_webgl_destroy_context(context_);
}

bool WebApp::open(const WebAppConfig& config, Input& input, Log& log) {
    config_ = config;
    input_ = &input;
    log_ = &log;
    const char* canvas = config_.canvas.c_str();

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    // Opaque, no depth or stencil, and no multisampling: the shader smooths the edges itself.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
    if (context <= 0) {
        log.write("window: this browser gives no WebGL 1 context (error " + std::to_string(int(context)) +
                  ")");
        return false;
    }
    context_ = int(context);
    emscripten_webgl_make_context_current(context);
    emscripten_set_webglcontextlost_callback(canvas, &log, EM_FALSE,
                                             reinterpret_cast<em_webgl_context_callback>(onContextLost));

    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouchStart);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouchMove);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouchEnd);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouchMove);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouseDown);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKeyDown);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);

    pageApp = this;
    web_listen_to_page();

    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = visibility.hidden;
    updateSize();
    return true;
}

bool WebApp::updateSize() {
    double w[7] = {};
    web_read_window(w);
    float insets[4] = {float(w[3]), float(w[4]), float(w[5]), float(w[6])};
    bool sameInsets = std::memcmp(insets, cssInsets_, sizeof insets) == 0;
    if (w[0] == cssWidth_ && w[1] == cssHeight_ && w[2] == ratio_ && sameInsets) return false;
    cssWidth_ = w[0];
    cssHeight_ = w[1];
    ratio_ = w[2] > 0 ? w[2] : 1;
    std::memcpy(cssInsets_, insets, sizeof insets);
    // Every physical pixel: crisp lines on a phone's dense screen.
    drawableWidth_ = std::max(1, int(std::lround(cssWidth_ * ratio_)));
    drawableHeight_ = std::max(1, int(std::lround(cssHeight_ * ratio_)));
    emscripten_set_canvas_element_size(config_.canvas.c_str(), drawableWidth_, drawableHeight_);
    for (int i = 0; i < 4; ++i) insets_[i] = cssInsets_[i] * float(ratio_);

    bool portrait = cssHeight_ > cssWidth_;
    if (portrait != portrait_) {
        portrait_ = portrait;
        web_set_portrait_class(portrait_);
        if (portrait_ && onPortrait) onPortrait();
    }
    return true;
}

void WebApp::toDrawable(float cssX, float cssY, float& x, float& y) const {
    x = cssX * float(ratio_);
    y = cssY * float(ratio_);
}

bool WebApp::touchStarted(int touches, float cssX, float cssY) {
    // Only a finger that lands on an empty screen presses: the game is played with one.
    if (touches == 1 && !portrait_ && onPointer) {
        float x = 0, y = 0;
        toDrawable(cssX, cssY, x, y);
        onPointer(x, y);
    }
    return true;
}

bool WebApp::touchEnded() {
    gesture(true);
    return true;
}

bool WebApp::mousePressed(int button, float cssX, float cssY) {
    if (button != 0) return false;
    gesture(false);
    if (!portrait_ && onPointer) {
        float x = 0, y = 0;
        toDrawable(cssX, cssY, x, y);
        onPointer(x, y);
    }
    return true;
}

bool WebApp::keyPressed(const char* key, bool repeat) {
    struct Binding {
        const char* name;
        Key key;
    };
    static const Binding bindings[] = {{"ArrowLeft", Key::Left},
                                       {"ArrowRight", Key::Right},
                                       {"Escape", Key::Escape},
                                       {"e", Key::E},
                                       {"E", Key::E},
                                       {"r", Key::R},
                                       {"R", Key::R}};
    for (const Binding& b : bindings) {
        if (std::strcmp(key, b.name) != 0) continue;
        gesture(false);
        if (!repeat && !portrait_) input_->pressKey(b.key);
        return true; // the arrows would scroll the page
    }
    return false;
}

void WebApp::visibilityChanged(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    input_->setFocus(!hidden);
    if (hidden && onHidden) onHidden();
    if (!hidden && onShown) onShown();
}

void WebApp::pageHidden() {
    if (onPageHide) onPageHide();
}

bool WebApp::historyBack() {
    if (!backIsGames_) return false;
    if (!portrait_) input_->pressKey(Key::Escape);
    return true;
}

void WebApp::releaseBackKey() { backIsGames_ = false; }

void WebApp::gesture(bool touch) {
    if (!fullscreenAsked_ && (touch || config_.fullscreenOnFirstClick)) {
        fullscreenAsked_ = true;
        web_request_fullscreen();
    }
    if (onGesture) onGesture();
}

double WebApp::frameSeconds() {
    double now = emscripten_get_now();
    double seconds = lastFrame_ > 0 ? (now - lastFrame_) / 1000.0 : 0.0;
    lastFrame_ = now;
    return seconds;
}

} // namespace engine
