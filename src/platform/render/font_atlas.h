// The text face of the game: glyphs of one or two TrueType faces baked into one 8-bit distance-field
// atlas, their metrics and kerning, and text laid out as Glyph quads of a ShapeBatch. CPU only: the
// caller hands in the font file's bytes (read from disk, or embedded in the browser build) and a
// backend uploads pixels(). Printable ASCII plus a few marks the game's texts use (× é … ‘ ’ “ ” – —
// •); any other character draws as a hollow box. Kerning comes from the font's 'kern' table (ASCII
// pairs); a font that keeps its kerning only in GPOS is drawn unkerned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {

class ShapeBatch;

enum class FontFace : uint8_t { Regular = 0, Bold = 1 };
enum class TextAlign : uint8_t { Left, Center, Right };

// One baked glyph, in pixels of the bake size (kBakeEm per em), y up from the baseline.
struct Glyph {
    Vec2 uvMin, uvMax; // atlas rectangle: uvMin at the quad's bottom-left corner, uvMax at its top right
    Vec2 offset;       // the quad's bottom-left corner from the pen on the baseline
    Vec2 size;         // the quad's size; zero for blanks (a space)
    float advance = 0; // how far the pen moves on
};

struct TextStyle {
    float pixelSize = 32; // the em in screen pixels
    Color color{1, 1, 1, 1};
    FontFace face = FontFace::Regular;
    TextAlign align = TextAlign::Center;
    // A soft dark halo drawn under the letters so light text reads over a bright sky; alpha 0 for none.
    Color halo{0, 0, 0, 0};
    float haloWidth = 0.07f;        // how far it reaches past the letters, in em
    Vec2 haloOffset{0.0f, -0.035f}; // where it sits, in em (a little below: light from above)
};

class FontAtlas {
public:
    // The em of the baked glyphs in atlas pixels, and how far their distance field reaches either
    // side of an edge. One bake serves every size: a distance field stays sharp when magnified
    // (up to 160 px text on a 1440p screen, three times the bake) and, unlike a coverage bitmap
    // sampled linearly, keeps its edges and stems when drawn at half the bake size (24 px), with no
    // mipmaps to bleed between packed glyphs. The reach lets halos grow out by up to ~0.09 em.
    static constexpr float kBakeEm = 56;
    static constexpr int kSpread = 6;
    // Printable ASCII, then the extra marks: how many glyphs each face holds.
    static constexpr int kAsciiSlots = 0x7e - 0x20 + 1;
    static constexpr int kGlyphSlots = kAsciiSlots + 10;

    // Bakes both faces into a fresh atlas. `bold` may be empty: bold text then uses the regular
    // face. False, with `error` saying what is wrong with which face, when the bytes are not a
    // TrueType font or a table or outline it needs is damaged (see truetype_check.h); the atlas is
    // then empty and draws nothing. Takes about 0.15 s for both DejaVu faces.
    bool bake(std::span<const uint8_t> regular, std::span<const uint8_t> bold, std::string& error);
    bool ready() const { return !pixels_.empty(); }

    // The baked atlas as one file, so a build step can bake it once and the game load it in its
    // first frame. The file is this build's own: a header (a mark, kFileVersion, the sides and the
    // counts), the metrics, glyphs and kerning, the pixels, and a checksum over all of it.
    static constexpr uint32_t kFileVersion = 1;
    std::vector<uint8_t> save() const;
    // Takes a file save() wrote. False, with `error` saying what is wrong (too short, not an atlas,
    // another version, counts or sides this code does not bake, a size that does not match them, a
    // checksum that does not match the bytes), and the atlas left empty.
    bool load(std::span<const uint8_t> file, std::string& error);
    // The checksum a file's header holds over the bytes after the header (its last word).
    static uint32_t fileChecksum(std::span<const uint8_t> body);
    static constexpr std::size_t kFileHeaderBytes = 4 + 8 * 4;

    // The atlas: one 8-bit channel, rows top first, power-of-two sides (1024×512 for DejaVu Sans
    // and its bold face).
    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const uint8_t> pixels() const { return pixels_; }

    // The glyph for a character, or the hollow box for one the atlas lacks. Null before a bake.
    const Glyph* glyph(char32_t codepoint, FontFace face = FontFace::Regular) const;
    bool hasGlyph(char32_t codepoint, FontFace face = FontFace::Regular) const;
    // The pair's kerning at `pixelSize` (usually negative); ASCII pairs only.
    float kerning(char32_t left, char32_t right, float pixelSize, FontFace face = FontFace::Regular) const;

    // Vertical metrics at `pixelSize`: ascent above the baseline, descent below it (positive),
    // the distance between baselines, and the height of capitals.
    float ascent(float pixelSize, FontFace face = FontFace::Regular) const;
    float descent(float pixelSize, FontFace face = FontFace::Regular) const;
    float lineHeight(float pixelSize, FontFace face = FontFace::Regular) const;
    float capHeight(float pixelSize, FontFace face = FontFace::Regular) const;

    // The width of the widest line of UTF-8 `text` (lines split at '\n'), pen advance with kerning.
    float measure(std::string_view text, float pixelSize, FontFace face = FontFace::Regular) const;

    // Draws `text` with its first baseline through `anchor`: a left-aligned line starts there, a
    // centred one is centred on it, a right-aligned one ends there. Later lines go down.
    void addText(ShapeBatch& batch, std::string_view text, Vec2 anchor, const TextStyle& style) const;
    // The size `text` is drawn at in a `box` of that size: style.pixelSize, or smaller so that the
    // widest line and the lines' height (capitals of the first to descenders of the last) fit.
    float fitSize(std::string_view text, Vec2 box, float pixelSize, FontFace face = FontFace::Regular) const;
    // Draws `text` inside `box`: shrunk to fit, aligned to the box's left, centre or right, the lines'
    // capitals centred vertically. Returns the size it drew at.
    float addTextInBox(ShapeBatch& batch, std::string_view text, Box box, const TextStyle& style) const;

private:
    struct Face {
        std::vector<Glyph> glyphs;  // ' ' .. '~', then the extra marks in their table's order
        std::vector<bool> found;    // false: the font lacks it and the glyph is the hollow box
        std::vector<float> kerning; // ASCII × ASCII, in em
        float ascent = 0, descent = 0, lineGap = 0, capHeight = 0; // in em
    };
    // The slot of a character in Face::glyphs, or -1.
    static int slotOf(char32_t codepoint);

    const Face& face(FontFace f) const { return faces_[hasBold_ && f == FontFace::Bold ? 1 : 0]; }
    // The pen advance of one line, stopping at '\n'; `end` gets the byte after the line.
    float lineWidth(std::string_view text, std::size_t begin, std::size_t& end, float pixelSize,
                    const Face& f) const;
    void addLine(ShapeBatch& batch, std::string_view text, std::size_t begin, std::size_t end, Vec2 pen,
                 float pixelSize, const Face& f, Color color, float grow, float softness) const;

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    Face faces_[2];
    bool hasBold_ = false;
    Glyph box_; // the hollow box for missing characters, shared by both faces
};

// The next character of UTF-8 `text` from byte `at` (advanced past it); a malformed sequence reads
// as U+FFFD and skips one byte.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

} // namespace engine
