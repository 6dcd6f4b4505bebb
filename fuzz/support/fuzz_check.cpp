/*
 * Judges a reader's refusal by plain text search; the DataError form works out the place, then
 * leaves the verdict to the string form, which returns or aborts.
 */
#include "support/fuzz_check.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

bool namesLine(std::string_view message, std::string_view file) {
    for (size_t at = message.find(file); at != std::string_view::npos; at = message.find(file, at + 1)) {
        const size_t colon = at + file.size();
        // For "a.json", "a.json:4" passes and "a.json: bad" does not; the size test comes first so
        // neither index runs past the end.
        if (colon + 1 < message.size() && message[colon] == ':' &&
            std::isdigit(static_cast<unsigned char>(message[colon + 1])))
            return true;
    }
    return false;
}

void requireNamed(std::string_view what, const std::string& message, std::string_view file, bool hasPlace) {
    // An empty `file` is found in every message, so `hasPlace` alone then decides.
    const bool namesFile = message.find(file) != std::string::npos;
    if (namesFile && hasPlace) return;
    std::fprintf(stderr, "\n%.*s refused the input without naming %s:\n  %s\n", int(what.size()), what.data(),
                 namesFile ? "a place in the file" : "the file", message.c_str());
    std::abort();
}

void requireNamed(std::string_view what, const engine::DataError& error, std::string_view file) {
    const bool hasPlace = namesLine(error.file, file) || !error.objectPath.empty() || !error.field.empty();
    requireNamed(what, error.toString(), file, hasPlace);
}

} // namespace fuzz
