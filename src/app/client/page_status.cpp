#include "app/client/page_status.h"

#include <cstdio>

namespace game {

namespace {
// Room for every field at its longest: the buffer is made once, at the first frame.
constexpr size_t kRoom = 512;

void field(std::string& out, const char* key, int value) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%d", value);
    out += ",\"";
    out += key;
    out += "\":";
    out.append(text, size_t(n));
}

void field(std::string& out, const char* key, bool value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += value ? "true" : "false";
}

// The state's name is one of the game's own identifiers; anything a JSON string cannot hold
// bare is dropped rather than written broken.
void field(std::string& out, const char* key, const char* value) {
    out += ",\"";
    out += key;
    out += "\":\"";
    for (const char* c = value; *c; ++c)
        if (*c != '"' && *c != '\\' && static_cast<unsigned char>(*c) >= 0x20) out += *c;
    out += '"';
}
} // namespace

void writePageStatus(const PageStatus& s, std::string& out) {
    if (out.capacity() < kRoom) out.reserve(kRoom);
    out.clear();
    field(out, "scene", s.scene);
    if (s.hasFigures) {
        field(out, "state", s.state);
        field(out, "score", s.score);
        field(out, "highScore", s.highScore);
        field(out, "wave", s.wave);
        field(out, "kills", s.kills);
        field(out, "coins", s.coins);
        field(out, "wallet", s.wallet);
    }
    field(out, "frame", s.frame);
    field(out, "hidden", s.hidden);
    field(out, "portrait", s.portrait);
    field(out, "muted", s.muted);
    field(out, "exitQuestion", s.exitQuestion);
    if (s.tutorial) {
        field(out, "tutorial", s.tutorial);
        field(out, "handX", s.handX);
        field(out, "handY", s.handY);
    }
    out[0] = '{'; // each field writes its comma first: the first one's is the opening brace
    out += '}';
}

} // namespace game
