// The font files the desktop bakes its text face from when no baked atlas is at hand (DejaVu Sans):
// the bytes as the regular face. Every input goes through the TrueType reader's checks, which stand
// between the file and stb_truetype (the bake hands stb only what they found inside the data); a
// refused face goes through the game's bake to check what it logs, and one in kBakeEvery of the
// accepted ones is baked whole (a bake takes about a second in this build, the checks a millisecond;
// which ones is a hash of the bytes, so a replay bakes the same). The reader names the part of the
// file it refuses: a table ('glyf'), a glyph, the table directory, the header or the start.
#include "app/client/font_loading.h"
#include "platform/render/font_atlas.h"
#include "platform/render/truetype_check.h"
#include "platform/services.h"
#include "support/fuzz_check.h"

namespace {

constexpr const char* kSource = "DejaVuSans.ttf";
constexpr uint32_t kBakeEvery = 32;

bool namesAPart(const std::string& line) {
    for (const char* part :
         {"'", "glyph", "table directory", "header", "starts with", "collection", "no data"})
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// What the bake checks before stb_truetype sees the face: the file, then the glyph of every
// character it bakes (printable ASCII and the marks, here the ones past ASCII that the game's texts use).
bool passesTheChecks(std::span<const uint8_t> bytes) {
    engine::TrueTypeFile file;
    std::string why;
    if (!file.open(bytes, why)) return false;
    for (char32_t c = 0x20; c <= 0x7e; ++c)
        if (!file.checkGlyph(file.glyphIndex(c), why)) return false;
    for (char32_t c : {0xd7, 0xe9, 0x2026, 0x2018, 0x2019, 0x201c, 0x201d, 0x2013, 0x2014, 0x2022})
        if (!file.checkGlyph(file.glyphIndex(c), why)) return false;
    (void)file.kerningPairs();
    return true;
}

uint32_t hashOf(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const bool sound = passesTheChecks(bytes);
    if (sound && hashOf(data, size) % kBakeEvery != 0) return 0;
    engine::CapturingLog log;
    engine::FontAtlas atlas;
    if (!game::bakeGameFont(atlas, bytes, {}, kSource, log)) {
        const std::string line = log.lines.empty() ? "" : log.lines.front();
        // No bytes at all is a missing face, which has no place to name.
        fuzz::requireNamed("the TrueType reader", line, kSource, size == 0 || namesAPart(line));
        return 0;
    }
    (void)atlas.measure("Score 12", 40);
    return 0;
}
