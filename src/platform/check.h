// Checks that say how to fix what failed. The handler is replaceable: tests make it throw,
// the shipped game logs and carries on, so a data slip never ends a player's match.
#pragma once

#include <functional>
#include <string>

namespace engine {

using CheckHandler = std::function<void(const char* file, int line, const std::string& message)>;

// Installs a handler and returns the previous one. The default handler writes to stderr.
CheckHandler setCheckHandler(CheckHandler handler);
void checkFailed(const char* file, int line, const std::string& message);

} // namespace engine

// GAME_CHECK(cond, "what to do about it"): evaluates to cond, so callers can bail out softly.
#define GAME_CHECK(cond, message)                                                                            \
    ((cond) ? true : (::engine::checkFailed(__FILE__, __LINE__, (message)), false))
