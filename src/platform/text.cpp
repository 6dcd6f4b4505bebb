/*
 * Settles first how many input bytes to show, then escapes them one by one, so the limit counts
 * input and the result can be longer.
 */
#include "platform/text.h"

#include <cstdio>

namespace engine {

namespace {
bool continuesCharacter(unsigned char c) { return (c & 0xC0) == 0x80; }
} // namespace

std::string quotedText(std::string_view text, size_t limit) {
    size_t shown = text.size();
    if (shown > limit) {
        // With "aé" (61 C3 A9) and limit 2, text[2] is the continuation byte A9, so the cut steps
        // back to 1.
        shown = limit;
        while (shown > 0 && continuesCharacter(static_cast<unsigned char>(text[shown]))) --shown;
    }
    std::string out = "\"";
    out.reserve(shown + 8);
    for (size_t i = 0; i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    if (shown < text.size()) out += "...";
    return out + "\"";
}

} // namespace engine
