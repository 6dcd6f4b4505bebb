// The game's text face, however the backend got its bytes (read from disk on the desktop, embedded in
// the browser build): the atlas the build baked is loaded or, failing that, the font files are baked;
// what cannot be used leaves a clear line in the log and the atlas empty.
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
// Loads the atlas file the build baked (tools/bake_font_atlas). A missing (empty) or refused file
// leaves a line naming `source` and why, and `fallback` saying what the game does instead.
bool loadGameFont(engine::FontAtlas& atlas, std::span<const uint8_t> file, std::string_view source,
                  std::string_view fallback, engine::Log& log);

bool bakeGameFont(engine::FontAtlas& atlas, std::span<const uint8_t> regular, std::span<const uint8_t> bold,
                  std::string_view source, engine::Log& log);

} // namespace game
