// The font atlas file (font_atlas.bin, baked by the build, read in the game's first frame): the
// bytes through the same loading the desktop and the browser do, then text laid out with whatever
// was accepted. The first byte chooses whether the target signs the rest first (the header's body
// size and checksum made to match), so that mutations reach the metrics, glyphs and kerning behind
// the checksum instead of stopping at it.
#include <cstring>
#include <vector>

#include "app/client/font_loading.h"
#include "platform/render/font_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/services.h"
#include "support/fuzz_check.h"

namespace {

constexpr const char* kSource = "font_atlas.bin";

void sign(std::vector<uint8_t>& file) {
    const std::size_t header = engine::FontAtlas::kFileHeaderBytes;
    if (file.size() < header) return;
    const uint32_t size = uint32_t(file.size() - header);
    const uint32_t sum = engine::FontAtlas::fileChecksum(std::span<const uint8_t>(file).subspan(header));
    for (int i = 0; i < 4; ++i) {
        file[header - 8 + std::size_t(i)] = uint8_t(size >> (8 * i));
        file[header - 4 + std::size_t(i)] = uint8_t(sum >> (8 * i));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> file(data + 1, data + size);
    if (data[0] & 1) sign(file);
    engine::CapturingLog log;
    engine::FontAtlas atlas;
    if (!game::loadGameFont(atlas, file, kSource, "the game runs without text", log)) {
        const std::string line = log.lines.empty() ? "" : log.lines.front();
        // No bytes at all is a missing atlas, which has no place to name.
        fuzz::requireNamed("the font atlas reader", line, kSource,
                           file.empty() || line.find("byte ") != std::string::npos);
        return 0;
    }
    engine::ShapeBatch batch;
    batch.setView(1920, 1080);
    const std::string text = "Score 12\nWave \xC3\x97 3 \xE2\x80\xA6 \xE2\x80\x9Cok\xE2\x80\x9D \x01\xFF";
    for (engine::FontFace face : {engine::FontFace::Regular, engine::FontFace::Bold}) {
        (void)atlas.measure(text, 40, face);
        (void)atlas.fitSize(text, {300, 80}, 40, face);
        engine::TextStyle style;
        style.face = face;
        style.halo = {0, 0, 0, 0.5f};
        atlas.addText(batch, text, {100, 100}, style);
        atlas.addTextInBox(batch, text, engine::Box{{10, 10}, {400, 120}}, style);
    }
    return 0;
}
