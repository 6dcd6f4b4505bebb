/*
 * Checks a TrueType font held in memory, so that damage is reported as a sentence in `why` instead
 * of showing up as a read outside the data. `open` comes first: it validates the table directory
 * and the table sizes, picks one character map, and keeps the view of the bytes only when all of
 * that succeeds. The later lookups lean on those checks and repeat only the ones that depend on a
 * single glyph or character. `glyphIndex` turns a character into a glyph number, `checkGlyph`
 * walks that glyph's outline without drawing it, and `kerningPairs` lists the pair adjustments.
 */
#include "platform/render/truetype_check.h"

#include <cstring>
#include <iterator>

namespace engine {
namespace {

// Composites may nest at depths 0 to 7; a simple glyph may still sit at depth 8. The limit also
// ends the recursion when a composite names itself.
constexpr int kDeepestComposite = 8;

std::string tagText(uint32_t tag) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const char c = char((tag >> (24 - 8 * i)) & 0xff);
        s[std::size_t(i)] = (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}

// Big-endian reads; every caller has checked that the bytes are there.
struct Reader {
    std::span<const uint8_t> b;
    uint32_t u32(std::size_t at) const {
        // Each byte is widened before its shift: as a plain int, a first byte of 0x80 or more
        // would not fit once shifted by 24.
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 |
               uint32_t(b[at + 3]);
    }
    uint16_t u16(std::size_t at) const { return uint16_t(b[at] << 8 | b[at + 1]); }
    // The same two bytes read as two's complement: 0xffff is -1.
    int16_t s16(std::size_t at) const { return int16_t(u16(at)); }
    uint8_t u8(std::size_t at) const { return b[at]; }
};
} // namespace

// The bytes are not copied, so they must outlive this object's use of them. On failure `why` holds
// the reason and `bytes_` stays empty, which makes `glyphIndex` answer 0 and `kerningPairs` return
// nothing.
bool TrueTypeFile::open(std::span<const uint8_t> bytes, std::string& why) {
    *this = TrueTypeFile{};
    const Reader r{bytes};
    if (bytes.size() < 12) {
        why = bytes.empty()
                  ? "no data"
                  : "only " + std::to_string(bytes.size()) + " bytes, too short for a font's header";
        return false;
    }
    const uint32_t version = r.u32(0);
    if (version == 0x74746366) { // 'ttcf'
        why = "a font collection; hand in a single face";
        return false;
    }
    if (version == 0x4f54544f) { // 'OTTO'
        why = "its header says 'OTTO': PostScript (CFF) outlines; only TrueType outlines are read";
        return false;
    }
    if (version != 0x00010000 && version != 0x74727565) { // 'true'
        why = "not a TrueType font (it starts with \"" + tagText(version) + "\")";
        return false;
    }
    const std::size_t tables = r.u16(4);
    // The header takes 12 bytes and each directory record 16, so 10 tables need at least 172
    // bytes. The loop below reads records without further checks.
    if (tables == 0 || 12 + 16 * tables > bytes.size()) {
        why = "its table directory is cut off (" + std::to_string(tables) + " tables in " +
              std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    struct Wanted {
        const char* tag;
        Table* table;
        bool required;
    };
    // The pointers lead to this object's own fields, so the directory loop fills them directly.
    // Only 'kern' may be absent.
    const Wanted wanted[] = {{"head", &head_, true}, {"maxp", &maxp_, true}, {"hhea", &hhea_, true},
                             {"hmtx", &hmtx_, true}, {"loca", &loca_, true}, {"glyf", &glyf_, true},
                             {"cmap", &cmap_, true}, {"kern", &kern_, false}};
    bool seen[std::size(wanted)] = {};
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = 12 + 16 * i;
        const uint32_t tag = r.u32(record);
        // Kept in 64 bits so the sum below cannot wrap: 0xfffffff0 + 0x20 would be 0x10 in 32 bits
        // and pass the test. The test covers every table listed, including those not wanted here.
        const uint64_t offset = r.u32(record + 8), length = r.u32(record + 12);
        if (offset + length > bytes.size()) {
            why = "its '" + tagText(tag) + "' table runs past the end of the data (a cut-off file?)";
            return false;
        }
        for (std::size_t k = 0; k < std::size(wanted); ++k) {
            if (std::memcmp(&bytes[record], wanted[k].tag, 4) != 0) continue;
            // stb_truetype reads the first entry of a tag: a second one would have us check other
            // bytes than it reads.
            if (seen[k]) {
                why = std::string("its table directory names the '") + wanted[k].tag + "' table twice";
                return false;
            }
            seen[k] = true;
            *wanted[k].table = {uint32_t(offset), uint32_t(length)};
        }
    }
    for (const Wanted& w : wanted)
        if (w.required && !w.table->present()) {
            why = std::string("has no '") + w.tag + "' table";
            return false;
        }

    // Returns false so that a check can set the reason and leave `open` in one statement.
    const auto damaged = [&](const char* table, const std::string& what) {
        why = std::string("its '") + table + "' table is damaged (" + what + ")";
        return false;
    };
    if (head_.length < 54) return damaged("head", "too short");
    unitsPerEm_ = r.u16(head_.offset + 18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384)
        return damaged("head", std::to_string(unitsPerEm_) + " units per em");
    const int locaFormat = r.s16(head_.offset + 50);
    if (locaFormat != 0 && locaFormat != 1) return damaged("head", "glyph offsets of unknown size");
    // Long offsets are 4 bytes each; short ones are 2 bytes and hold half the real offset.
    longLoca_ = locaFormat == 1;
    if (maxp_.length < 6) return damaged("maxp", "too short");
    numGlyphs_ = r.u16(maxp_.offset + 4);
    if (numGlyphs_ == 0) return damaged("maxp", "no glyphs");
    if (hhea_.length < 36) return damaged("hhea", "too short");
    const uint32_t longMetrics = r.u16(hhea_.offset + 34);
    if (longMetrics == 0 || longMetrics > uint32_t(numGlyphs_)) return damaged("hhea", "its metrics count");
    // The first `longMetrics` glyphs have 4 bytes each, the rest only a 2-byte side bearing: 100
    // glyphs with 3 long metrics need 12 + 194 = 206 bytes.
    if (hmtx_.length < 4 * longMetrics + 2 * (uint32_t(numGlyphs_) - longMetrics))
        return damaged("hmtx", "fewer metrics than glyphs");
    // One entry more than there are glyphs, because a glyph's outline ends where the next one
    // starts: 100 glyphs need 202 bytes short or 404 long.
    if (loca_.length < (uint32_t(numGlyphs_) + 1) * (longLoca_ ? 4u : 2u))
        return damaged("loca", "fewer offsets than glyphs");

    // The character map: stb_truetype walks every encoding record, this reader one Unicode subtable.
    if (cmap_.length < 4) return damaged("cmap", "too short");
    const uint32_t subtables = r.u16(cmap_.offset + 2);
    if (4 + 8 * subtables > cmap_.length) return damaged("cmap", "its encoding records are cut off");
    int best = 0;
    for (uint32_t i = 0; i < subtables; ++i) {
        const uint32_t record = cmap_.offset + 4 + 8 * i;
        const int platform = r.u16(record), encoding = r.u16(record + 2);
        const uint32_t offset = r.u32(record + 4);
        // An unusable subtable is passed over rather than failing the font, since another may
        // serve. The 8 bytes cover the format and either format's length field. Comparing what is
        // left after `offset` avoids a sum that could wrap.
        if (offset > cmap_.length || cmap_.length - offset < 8) continue;
        const uint32_t at = cmap_.offset + offset;
        const int format = r.u16(at);
        uint32_t length = 0;
        if (format == 4)
            length = r.u16(at + 2);
        else if (format == 12)
            length = r.u32(at + 4);
        else
            continue;
        if (length > cmap_.length - offset) continue;
        if (format == 4) {
            const uint32_t segments = r.u16(at + 6) / 2u;
            // 14 bytes of header, 2 of padding and four 2-byte arrays with one entry per segment:
            // 3 segments need 40 bytes. `glyphFromFormat4` reads those arrays unchecked.
            if (length < 16 || segments == 0 || 16 + 8 * segments > length) continue;
        } else {
            // Dividing the room left by the 12 bytes of a group avoids multiplying a group count
            // that could overflow 32 bits. The length test goes first because the count itself
            // lies at byte 12.
            if (length < 16 || (length - 16) / 12 < r.u32(at + 12)) continue;
        }
        // Format 12 reaches beyond U+FFFF, so it outranks format 4. Other platform and encoding
        // pairs keep rank 0 and are not chosen; between equal ranks the first stays.
        int rank = 0;
        if (platform == 3 && encoding == 10 && format == 12)
            rank = 4;
        else if (platform == 0 && format == 12)
            rank = 3;
        else if (platform == 3 && encoding == 1 && format == 4)
            rank = 2;
        else if (platform == 0 && format == 4)
            rank = 1;
        if (rank > best) {
            best = rank;
            mapOffset_ = at;
            mapLength_ = length;
            mapFormat_ = format;
        }
    }
    if (best == 0) {
        why = "its 'cmap' table has no Unicode character map of a known kind (formats 4 and 12)";
        return false;
    }
    // Set last, so that a non-empty `bytes_` means every check above has passed.
    bytes_ = bytes;
    return true;
}

// Segments are ordered by their last character, so the first one ending at or after `c` is the
// only candidate; if it starts after `c`, the character has no glyph.
int TrueTypeFile::glyphFromFormat4(uint32_t at, uint32_t length, char32_t c) const {
    const Reader r{bytes_};
    if (c > 0xffff) return 0;
    const uint32_t segments = r.u16(at + 6) / 2u;
    for (uint32_t i = 0; i < segments; ++i) {
        if (r.u16(at + 14 + 2 * i) < c) continue;
        const uint32_t start = r.u16(at + 16 + 2 * segments + 2 * i);
        if (start > c) return 0;
        const uint16_t delta = r.u16(at + 16 + 4 * segments + 2 * i);
        const uint32_t rangeAt = 16 + 6 * segments + 2 * i; // from the subtable's start
        const uint32_t range = r.u16(at + rangeAt);
        // The sum wraps at 16 bits on purpose, which lets delta act as a negative number: 65 +
        // 65472 = 65537 gives glyph 1.
        if (range == 0) return uint16_t(c + delta);
        // `range` counts from its own place in the table. With 3 segments, segment 1 has `rangeAt`
        // = 36; a range of 4 and the segment's third character give 36 + 4 + 4 = 44. `open` did
        // not check this position, hence the test below.
        const uint32_t glyphAt = rangeAt + range + 2 * (uint32_t(c) - start);
        if (glyphAt + 2 > length) return 0;
        const uint16_t g = r.u16(at + glyphAt);
        // A stored 0 means no glyph and must stay 0, so delta is not added to it.
        return g == 0 ? 0 : uint16_t(g + delta);
    }
    return 0;
}

// The length goes unused because `open` has checked that all groups fit.
int TrueTypeFile::glyphFromFormat12(uint32_t at, uint32_t, char32_t c) const {
    const Reader r{bytes_};
    const uint32_t groups = r.u32(at + 12);
    for (uint32_t i = 0; i < groups; ++i) {
        const uint32_t g = at + 16 + 12 * i;
        const uint32_t first = r.u32(g), last = r.u32(g + 4);
        if (c < first || c > last) continue;
        // Added in 64 bits so a huge first glyph cannot wrap round to a plausible number. A group
        // from 0x1F600 with first glyph 500 maps 0x1F602 to 502.
        const uint64_t glyph = uint64_t(r.u32(g + 8)) + (c - first);
        return glyph > 0xffff ? 0 : int(glyph);
    }
    return 0;
}

int TrueTypeFile::glyphIndex(char32_t codepoint) const {
    if (bytes_.empty()) return 0;
    const int g = mapFormat_ == 4 ? glyphFromFormat4(mapOffset_, mapLength_, codepoint)
                                  : glyphFromFormat12(mapOffset_, mapLength_, codepoint);
    // A map may name glyphs the font does not have; those become 0, the missing glyph, like
    // unmapped characters.
    return g < numGlyphs_ ? g : 0;
}

bool TrueTypeFile::checkGlyph(int glyph, std::string& why) const { return checkGlyph(glyph, 0, why); }

// Needs a successful `open`. `depth` is 0 for the glyph asked for and grows by one with each level
// of components.
bool TrueTypeFile::checkGlyph(int glyph, int depth, std::string& why) const {
    const Reader r{bytes_};
    const std::string name = "glyph " + std::to_string(glyph);
    if (glyph < 0 || glyph >= numGlyphs_) {
        why = name + " is beyond the font's " + std::to_string(numGlyphs_) + " glyphs";
        return false;
    }
    const uint32_t start = longLoca_ ? r.u32(loca_.offset + 4 * uint32_t(glyph))
                                     : 2u * r.u16(loca_.offset + 2 * uint32_t(glyph));
    const uint32_t end = longLoca_ ? r.u32(loca_.offset + 4 * uint32_t(glyph) + 4)
                                   : 2u * r.u16(loca_.offset + 2 * uint32_t(glyph) + 2);
    if (start > end || end > glyf_.length) {
        why = name + "'s outline lies outside the 'glyf' table";
        return false;
    }
    // No outline bytes at all is valid: a space looks like this.
    if (start == end) return true;
    const uint32_t len = end - start, at = glyf_.offset + start;
    const auto damaged = [&](const char* what) {
        why = name + "'s outline is damaged (" + what + ")";
        return false;
    };
    if (len < 10) return damaged("cut off");
    const int contours = r.s16(at);
    const int xMin = r.s16(at + 2), yMin = r.s16(at + 4), xMax = r.s16(at + 6), yMax = r.s16(at + 8);
    // Rejects inverted boxes and sides over four ems, 4000 units in a font of 1000 per em.
    if (xMin > xMax || yMin > yMax || xMax - xMin > 4 * unitsPerEm_ || yMax - yMin > 4 * unitsPerEm_)
        return damaged("its bounding box");
    if (contours > 0) {
        uint32_t p = 10;
        // Room for the contour ends and the 2-byte instruction count read after them.
        if (p + 2 * uint32_t(contours) + 2 > len) return damaged("cut off");
        int previous = -1;
        for (int i = 0; i < contours; ++i) {
            const int e = r.u16(at + p + 2 * uint32_t(i));
            // Strictly rising ends give each contour at least one point and make the last end the
            // highest, so ends of 3 and 7 mean 8 points.
            if (e <= previous) return damaged("contour ends out of order");
            previous = e;
        }
        const int points = previous + 1;
        p += 2 * uint32_t(contours);
        p += 2 + r.u16(at + p); // the instructions
        if (p > len) return damaged("cut off");
        // Flags, with their repeats, say how many bytes of x and y follow. A contour that starts
        // off the curve must have a second point, which stb_truetype reads.
        uint32_t coordinateBytes = 0;
        int point = 0, contour = 0, contourStart = 0;
        while (point < points) {
            if (p >= len) return damaged("cut off");
            const uint8_t flag = r.u8(at + p++);
            int repeat = 0;
            if (flag & 8) {
                if (p >= len) return damaged("cut off");
                repeat = r.u8(at + p++);
            }
            // Stops at the last point even if the repeat count runs further.
            for (int k = 0; k <= repeat && point < points; ++k, ++point) {
                if (point == contourStart) {
                    const int contourEnd = r.u16(at + 10 + 2 * uint32_t(contour));
                    if (!(flag & 1) && contourEnd == point) return damaged("a lone off-curve point");
                    contourStart = contourEnd + 1;
                    ++contour;
                }
                // A short coordinate takes one byte, an unchanged one none, any other two. Flag 9
                // repeated 3 times covers four points of 4 bytes, 16 in all.
                coordinateBytes += (flag & 2) ? 1 : (flag & 16) ? 0 : 2;
                coordinateBytes += (flag & 4) ? 1 : (flag & 32) ? 0 : 2;
            }
        }
        if (p + coordinateBytes > len) return damaged("cut off");
        return true;
    }
    if (contours < 0) {
        if (depth >= kDeepestComposite) return damaged("its components nest too deep");
        uint32_t p = 10;
        for (bool more = true; more;) {
            if (p + 4 > len) return damaged("cut off");
            const uint16_t flags = r.u16(at + p);
            const int component = r.u16(at + p + 2);
            p += 4;
            // Without this bit the two arguments are point numbers to align instead of offsets.
            if (!(flags & 2)) return damaged("a component placed by matching points");
            p += (flags & 1) ? 4 : 2;
            // An optional scale follows: one 2-byte number, two for x and y, or four for a full
            // matrix.
            if (flags & 8)
                p += 2;
            else if (flags & 0x40)
                p += 4;
            else if (flags & 0x80)
                p += 8;
            if (p > len) return damaged("cut off");
            // On failure `why` names the component at fault, not the glyph that uses it.
            if (!checkGlyph(component, depth + 1, why)) return false;
            more = flags & 0x20;
        }
    }
    return true;
}

// Kerning is optional, so a missing or unsuitable table gives an empty list, not an error.
std::vector<KerningPair> TrueTypeFile::kerningPairs() const {
    std::vector<KerningPair> pairs;
    const Reader r{bytes_};
    // Version 0 with at least one subtable, the first horizontal, format 0 (what stb_truetype reads too).
    if (bytes_.empty() || kern_.length < 18 || r.u16(kern_.offset) != 0 || r.u16(kern_.offset + 2) < 1)
        return pairs;
    if (r.u16(kern_.offset + 8) != 1) return pairs;
    const uint32_t count = r.u16(kern_.offset + 10);
    // Pairs start after 18 bytes of headers and take 6 each: 100 pairs need 618 bytes.
    if (18 + 6 * count > kern_.length) return pairs;
    pairs.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t p = kern_.offset + 18 + 6 * i;
        // Left glyph, right glyph and a signed adjustment in font units; negative moves the two
        // closer.
        pairs.push_back({r.u16(p), r.u16(p + 2), r.s16(p + 4)});
    }
    return pairs;
}

} // namespace engine
