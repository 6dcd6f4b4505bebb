// The game's text face from font file bytes, however the backend got them (read from the system's
// fonts on the desktop, embedded in the browser build): the atlas is baked or, with a clear line in
// the log, left empty so the game runs on without text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {
class FontAtlas;
class Log;
} // namespace engine

namespace game {

// Where the desktop finds DejaVu Sans (Debian's fonts-dejavu-core).
inline constexpr std::string_view kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr std::string_view kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Bakes `regular` and `bold` (either may be empty: a missing bold face falls back to the regular
// one; a missing regular face means no text). `source` names where the bytes came from, for the log.
bool bakeGameFont(engine::FontAtlas& atlas, std::span<const uint8_t> regular, std::span<const uint8_t> bold,
                  std::string_view source, engine::Log& log);

} // namespace game
