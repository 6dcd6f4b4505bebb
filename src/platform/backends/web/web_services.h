// The browser's side of the small services: the log goes to the page's console, addresses open in
// a new tab, and web requests answer "no network" (a page cannot wait on one synchronously, and the
// game only probes whether one is there).
#pragma once

#include <string>

#include "platform/services.h"

namespace engine {

class ConsoleLog : public Log {
public:
    void write(const std::string& text) override;
};

class BrowserUrlOpener : public UrlOpener {
public:
    explicit BrowserUrlOpener(Log& log) : log_(log) {}
    // Only http and https addresses: anything else from data is refused with a log line.
    void open(const std::string& url) override;

private:
    Log& log_;
};

// A phone's vibration for the game's haptic pulses (the Vibration API); a browser without it, or a
// desktop one, feels nothing. The API has no strength: a weak pulse is a shorter one.
class BrowserHaptics : public Haptics {
public:
    void pulse(float strength, float seconds) override;
};

class OfflineWebRequest : public WebRequest {
public:
    explicit OfflineWebRequest(Log& log) : log_(log) {}
    // Never waits; the first request of a run is logged.
    WebResponse get(const std::string& url) override;

private:
    Log& log_;
    bool told_ = false;
};

} // namespace engine
