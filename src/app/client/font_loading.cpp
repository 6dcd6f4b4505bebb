/*
 * Fills a font atlas either from a ready-made atlas file or by baking font faces. Neither function
 * calls the other: the result tells the caller whether text is available, and the log says what
 * went wrong.
 */
#include "app/client/font_loading.h"

#include <string>

#include "platform/render/font_atlas.h"
#include "platform/services.h"

namespace game {

bool loadGameFont(engine::FontAtlas& atlas, std::span<const uint8_t> file, std::string_view source,
                  std::string_view fallback, engine::Log& log) {
    std::string error;
    if (file.empty())
        error = "font atlas: no atlas at " + std::string(source);
    else if (atlas.load(file, error))
        return true;
    else
        error += " (" + std::string(source) + ")";
    // Both failures end here, a missing file and a refused one; success has already returned.
    log.write(error + "; " + std::string(fallback));
    return false;
}

bool bakeGameFont(engine::FontAtlas& atlas, std::span<const uint8_t> regular, std::span<const uint8_t> bold,
                  std::string_view source, engine::Log& log) {
    const std::string from(source);
    if (regular.empty()) {
        log.write("font: no regular face in " + from +
                  " (install fonts-dejavu-core); the game runs without text");
        return false;
    }
    std::string error;
    if (!bold.empty() && atlas.bake(regular, bold, error)) return true;
    // Kept aside because the next bake is handed the same `error`. It stays empty when there was
    // no bold face to try.
    const std::string boldError = error;
    if (!atlas.bake(regular, {}, error)) {
        log.write(error + " (" + from + "); the game runs without text");
        return false;
    }
    // The regular face is sound, so it was the bold one.
    log.write((bold.empty() ? "font: no bold face in " + from : boldError + " (" + from + ")") +
              "; bold text uses the regular face");
    return true;
}

} // namespace game
