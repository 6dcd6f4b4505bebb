// JSON text from outside the program (shipped data, a stored profile, a script line), read without
// ever throwing and without ever recursing deeper than a fixed bound: the text is first walked with
// the library's event parser, which keeps no stack of ours, and refused if it nests deeper than
// kMaxJsonDepth, holds a number no double can hold (1e400) or is not JSON at all. Only then is the
// value built, so every later walk over it (copies, dumps, our own readers) stays shallow.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/data_error.h"

namespace engine {

// Real data nests about a dozen levels; this leaves room for growth and none for a runaway file.
constexpr int kMaxJsonDepth = 64;

struct JsonTextOptions {
    bool comments = true; // shipped data may hold // and /* */ comments
    int maxDepth = kMaxJsonDepth;
};

// Parses `text` into `out`. On failure fills `error` with the file and the line ("file:12") and says
// what is wrong; `out` is left alone.
bool parseJsonText(const std::string& file, const std::string& text, nlohmann::json& out, DataError& error,
                   JsonTextOptions options = {});
bool parseJsonText(const std::string& file, const std::string& text, nlohmann::ordered_json& out,
                   DataError& error, JsonTextOptions options = {});

// Only the checks above, for a reader that then parses with its own callback.
bool checkJsonText(const std::string& file, const std::string& text, DataError& error,
                   JsonTextOptions options = {});

// A value as one short line for a message ("[[[[...").
std::string shortJson(const nlohmann::json& j, size_t maxChars = 40);
std::string shortJson(const nlohmann::ordered_json& j, size_t maxChars = 40);

} // namespace engine
