// The parts of a TrueType file the font atlas reads, checked against the data's bounds first:
// stb_truetype trusts every offset and count in a file, so a damaged one would make it read far past
// the end. Covers the table directory, the metrics tables, the character map (formats 4 and 12),
// the outlines of the glyphs asked for (simple and composite) and the 'kern' table's pairs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct KerningPair {
    uint16_t left = 0, right = 0; // glyph indices
    int16_t value = 0;            // font units
};

class TrueTypeFile {
public:
    // False, with `why` saying what is wrong, when the bytes are not a TrueType font whose tables
    // lie inside them. The bytes must outlive the object.
    bool open(std::span<const uint8_t> bytes, std::string& why);

    int numGlyphs() const { return numGlyphs_; }
    int unitsPerEm() const { return unitsPerEm_; }
    // The glyph of a character, 0 (the font's "missing" glyph) where the map has none.
    int glyphIndex(char32_t codepoint) const;
    // Whether a glyph's outline (and every component of a composite one) lies inside the data and
    // is shaped as stb_truetype expects. An empty glyph (a space) is sound.
    bool checkGlyph(int glyph, std::string& why) const;
    // The horizontal pairs of the 'kern' table's first subtable; none without one.
    std::vector<KerningPair> kerningPairs() const;

private:
    struct Table {
        uint32_t offset = 0, length = 0;
        bool present() const { return length > 0; }
    };
    bool checkGlyph(int glyph, int depth, std::string& why) const;
    int glyphFromFormat4(uint32_t at, uint32_t length, char32_t c) const;
    int glyphFromFormat12(uint32_t at, uint32_t length, char32_t c) const;

    std::span<const uint8_t> bytes_;
    Table head_, maxp_, hhea_, hmtx_, loca_, glyf_, cmap_, kern_;
    int numGlyphs_ = 0, unitsPerEm_ = 0;
    bool longLoca_ = false;
    uint32_t mapOffset_ = 0, mapLength_ = 0; // the chosen character map subtable, from the file's start
    int mapFormat_ = 0;
};

} // namespace engine
