#include "platform/backends/web/web_services.h"

#include <emscripten/emscripten.h>

#include "platform/backends/web_address.h"
#include "platform/text.h"

namespace engine {

namespace {

// JavaScript bodies (EM_JS) are kept out of the C++ layout, which would break them.
// clang-format off
EM_JS(void, web_console_log, (const char* text), { console.log(UTF8ToString(text)); });
// clang-format on

// A new tab, with no way back to this page from it. With "noopener" the browser answers null
// whether or not the tab opened, so there is nothing to report.
// clang-format off
EM_JS(void, web_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

// Absent on most desktops and some phones: then nothing happens, and nothing is reported.
// clang-format off
EM_JS(void, web_vibrate, (int millis), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(millis);
});
// clang-format on

} // namespace

void BrowserHaptics::pulse(float strength, float seconds) {
    const float s = strength < 0 ? 0 : (strength > 1 ? 1 : strength);
    const int millis = int(seconds * 1000.0f * (0.4f + 0.6f * s) + 0.5f);
    if (millis > 0) web_vibrate(millis < 1000 ? millis : 1000);
}

void ConsoleLog::write(const std::string& text) { web_console_log(text.c_str()); }

void BrowserUrlOpener::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.write("cannot open " + quotedText(url) + ": only http and https addresses open from the game");
        return;
    }
    web_open_url(url.c_str());
}

WebResponse OfflineWebRequest::get(const std::string& url) {
    if (!told_) {
        log_.write("web request to " + quotedText(url) +
                   ": the browser build makes none; the game plays offline");
        told_ = true;
    }
    return {};
}

} // namespace engine
