/*
 * Judges an address by its scheme, then the first character after it, then each of its bytes.
 */
#include "platform/backends/web_address.h"

#include <cctype>

namespace engine {

namespace {
// Only text is lowered, so prefix must be given in lower case.
bool startsWithInAnyCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithInAnyCase(url, "https://"))
        rest = 8;
    else if (startsWithInAnyCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false; // no host
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

} // namespace engine
