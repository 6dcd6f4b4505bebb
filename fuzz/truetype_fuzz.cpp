// The font files the desktop bakes its text face from when no baked atlas is at hand (DejaVu Sans):
// the bytes as the regular face, through the same bake the game falls back to. The TrueType reader
// names the part of the file it refuses: a table ('glyf'), a glyph, the table directory or the start.
#include "app/client/font_loading.h"
#include "platform/render/font_atlas.h"
#include "platform/services.h"
#include "support/fuzz_check.h"

namespace {

constexpr const char* kSource = "DejaVuSans.ttf";

bool namesAPart(const std::string& line) {
    for (const char* part : {"'", "glyph", "table directory", "starts with", "collection", "no data"})
        if (line.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::CapturingLog log;
    engine::FontAtlas atlas;
    if (!game::bakeGameFont(atlas, std::span<const uint8_t>(data, size), {}, kSource, log)) {
        const std::string line = log.lines.empty() ? "" : log.lines.front();
        fuzz::requireNamed("the TrueType reader", line, kSource, namesAPart(line));
        return 0;
    }
    (void)atlas.measure("Score 12", 40);
    return 0;
}
