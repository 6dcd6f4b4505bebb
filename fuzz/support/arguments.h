// The fuzzer's bytes as a list of arguments: NUL bytes and newlines end one, as if each line were
// typed as one argument on the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

std::vector<std::string> splitArguments(const uint8_t* data, size_t size);

// A refusal of a command line or an address names the option it refuses: one of `args` that is a
// flag (starts with "-"), or says the flag is unknown.
bool namesAnOption(const std::string& message, const std::vector<std::string>& args);

} // namespace fuzz
