// What every fuzz target asks of a reader beyond "no crash, no hang, no sanitizer report": a refusal
// of bad input is a data error naming the file the target handed in and a place in it (a line, a
// field, a key). A refusal that does not is a fault of the reader, so the target aborts on it and
// libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data_error.h"

namespace fuzz {

// The fuzzer's bytes as text, the way a file's bytes reach a reader.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// True when `message` names `file` followed by ":<line>" somewhere.
bool namesLine(std::string_view message, std::string_view file);

// Aborts, printing `message` and what it lacks, unless it names `file` and `hasPlace` holds.
void requireNamed(std::string_view what, const std::string& message, std::string_view file, bool hasPlace);

// A DataError names its place by a line on its file, an object path or a field.
void requireNamed(std::string_view what, const engine::DataError& error, std::string_view file);

} // namespace fuzz
