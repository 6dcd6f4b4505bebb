// Text from data or from a player's files, made safe to show in one log or error line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Enough of a name or value to recognise it without a damaged file flooding the log.
inline constexpr size_t kQuotedLimit = 200;

// `text` in double quotes, as one line: quotes and backslashes get a backslash, control bytes
// (newlines, tabs, escape sequences, DEL) read as \xNN, and past `limit` bytes the rest is cut to
// "..." (never inside a UTF-8 character).
std::string quotedText(std::string_view text, size_t limit = kQuotedLimit);

} // namespace engine
