// A profile as JSON text, the browser build's stored form: one object of 32-bit integers under text
// keys. Kept apart from the browser's storage calls so every build can read and test it.
#pragma once

#include <map>
#include <string>

namespace engine {

std::string profileToJson(const std::map<std::string, int>& values);

// Reading fails, with `error` naming `where` (the storage key) and the place, on anything but an
// object whose values are all 32-bit integers: not JSON, nested values, numbers past any range.
bool profileFromJson(const std::string& where, const std::string& text, std::map<std::string, int>& out,
                     std::string& error);

} // namespace engine
