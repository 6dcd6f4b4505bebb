/*
 * Holds one handler for the whole program, through which failed checks are reported.
 */
#include "platform/check.h"

#include <cstdio>

namespace engine {
namespace {
CheckHandler& handler() {
    // Built on first use, so a check that fails during static initialisation still finds it.
    static CheckHandler h = [](const char* file, int line, const std::string& message) {
        std::fprintf(stderr, "check failed at %s:%d: %s\n", file, line, message.c_str());
    };
    return h;
}
} // namespace

CheckHandler setCheckHandler(CheckHandler h) {
    CheckHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

void checkFailed(const char* file, int line, const std::string& message) {
    // Installing an empty handler silences failed checks.
    if (handler()) handler()(file, line, message);
}

} // namespace engine
