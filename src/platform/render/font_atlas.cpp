/*
 * Bakes one or two TrueType faces into a single 8-bit distance-field picture, then lays out UTF-8
 * text as textured quads from it. bake() must succeed first: it fills the glyph tables, kerning,
 * hollow box and pixels that the const methods read. Face metrics and kerning are kept in ems and
 * glyph sizes in atlas pixels, so layout multiplies the former by the pixel size and the latter by
 * pixelSize / kBakeEm. addTextInBox() shrinks text to fit and passes it to addText(), which
 * measures, aligns and draws line by line.
 */
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/shape_batch.h"
#include "platform/render/truetype_check.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr char32_t kFirstAscii = 0x20, kLastAscii = 0x7e;
// 0x7e - 0x20 + 1 = 95 slots.
constexpr int kAsciiCount = int(kLastAscii - kFirstAscii + 1);
// × é … ‘ ’ “ ” – — •
constexpr char32_t kExtraCodepoints[] = {0x00d7, 0x00e9, 0x2026, 0x2018, 0x2019,
                                         0x201c, 0x201d, 0x2013, 0x2014, 0x2022};
// 95 + 10 = 105 slots per face; the extra characters follow the ASCII ones in the order listed.
constexpr int kGlyphCount = kAsciiCount + int(std::size(kExtraCodepoints));
static_assert(kGlyphCount == FontAtlas::kGlyphSlots && kAsciiCount == FontAtlas::kAsciiSlots,
              "the header's slot counts, which the atlas file is checked against");

// The field's value at an edge is 128; it changes by this much per atlas pixel, so it reaches 0 at
// kSpread pixels outside and saturates at kSpread pixels inside.
constexpr float kValuePerPixel = 128.0f / FontAtlas::kSpread;
// The same in the shader's 0..1 value per atlas pixel.
constexpr float kUnitPerPixel = kValuePerPixel / 255.0f;
constexpr int kGap = 2; // atlas pixels between packed glyphs, so linear filtering never mixes two
// Cap on a halo's reach, in 0..1 field value. From the edge down to zero the field has just 128 /
// 255, about 0.50, so a reach must stay below that.
constexpr float kLargestGrow = 0.41f;

// Four digits up to U+FFFF, six above: 0xe9 gives "00E9" and 0x1f600 gives "01F600".
std::string hex(char32_t c) {
    const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int shift = c > 0xffff ? 20 : 12; shift >= 0; shift -= 4) s += digits[(c >> shift) & 0xf];
    return s;
}

// One rendered glyph on its way into the atlas; it lives just as long as bake(). Its rows run top
// first, while `offset` counts y upwards.
struct Bitmap {
    int face = 0, slot = 0; // slot -1: the hollow box
    int width = 0, height = 0;
    Vec2 offset; // bottom-left from the pen, atlas pixels, y up
    std::vector<uint8_t> values;
    int x = 0, y = 0; // where it landed in the atlas
};

// Distance from `p` to a box centred on the origin: negative inside, positive outside. With half =
// (10, 10), the point (13, 14) gives q = (3, 4) and so 5, while (8, 0) gives q = (-2, -10) and so
// -2.
float signedDistanceToBox(Vec2 p, Vec2 half) {
    const float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    // One of the two terms is zero: outside, the second is cut to 0; inside, the first is 0 and
    // the larger q is the distance to the nearest side.
    return outside + std::min(std::max(qx, qy), 0.0f);
}

// The hollow box drawn for characters the atlas lacks: a frame as tall as the capitals, in the same
// distance-field form as the font's glyphs.
Bitmap boxBitmap(float capHeight) {
    const float em = FontAtlas::kBakeEm;
    // Half extents, so the box is half an em wide and as tall as the capitals.
    const Vec2 outer{0.25f * em, capHeight * em * 0.5f};
    const float stroke = 0.07f * em;
    const Vec2 inner{outer.x - stroke, outer.y - stroke};
    Bitmap b;
    b.slot = -1;
    // A margin of kSpread on both sides leaves the field room to fall to 0 before the bitmap ends.
    b.width = int(std::ceil(outer.x * 2)) + 2 * FontAtlas::kSpread;
    b.height = int(std::ceil(outer.y * 2)) + 2 * FontAtlas::kSpread;
    // Takes the margin back off, so the frame starts 0.08 em right of the pen and stands on the
    // baseline.
    b.offset = {0.08f * em - FontAtlas::kSpread, -float(FontAtlas::kSpread)};
    b.values.resize(std::size_t(b.width) * std::size_t(b.height));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Samples pixel centres relative to the bitmap's middle, with y turned upwards because
            // rows run top first.
            const Vec2 p{x + 0.5f - b.width * 0.5f, b.height * 0.5f - (y + 0.5f)};
            // Cuts the inner box out of the outer one: in the hollow middle the negated inner
            // distance is positive, so those pixels count as outside.
            const float d = std::max(signedDistanceToBox(p, outer), -signedDistanceToBox(p, inner));
            b.values[std::size_t(y) * std::size_t(b.width) + std::size_t(x)] =
                uint8_t(std::clamp(128.0f - d * kValuePerPixel, 0.0f, 255.0f));
        }
    return b;
}

// Shelf packing, tallest first: rows of glyphs left to right across `width`. Returns the height
// used, or -1 when a glyph is wider than the atlas.
int pack(std::vector<Bitmap*>& order, int width) {
    // Starting one gap in keeps glyphs off the atlas border as well as off each other.
    int x = kGap, y = kGap, row = 0;
    for (Bitmap* b : order) {
        // Even alone in a row the glyph needs a gap on both sides.
        if (b->width + 2 * kGap > width) return -1;
        // At width 256, glyphs 100 wide land at x = 2 and x = 104; a third would start at 206 and
        // end past the border, so it opens a new row below the tallest of this one.
        if (x + b->width + kGap > width) {
            x = kGap;
            y += row + kGap;
            row = 0;
        }
        // Positions are written even if the result turns out too tall. bake() packs again at a
        // larger width, and the last call's positions stand.
        b->x = x;
        b->y = y;
        x += b->width + kGap;
        row = std::max(row, b->height);
    }
    return y + row + kGap;
}

} // namespace

// Decodes one UTF-8 character and moves `at` past it; `at` must be below text.size(). Malformed
// input gives U+FFFD and moves one byte, so loops over the text still reach its end.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // `extra` counts the continuation bytes, and `least` is the smallest value that needs that
    // many.
    int extra = 0;
    char32_t cp = 0, least = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1, cp = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2, cp = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        // A stray continuation byte, or a byte that starts no valid sequence.
        ++at;
        return 0xfffd;
    }
    // The last continuation byte sits at at + extra, which must still lie inside the text.
    if (at + std::size_t(extra) >= text.size()) {
        ++at;
        return 0xfffd;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = byte(at + std::size_t(i));
        // Stepping over the lead byte alone lets the byte that broke the sequence be read afresh:
        // C3 41 gives U+FFFD and then 'A'.
        if ((next & 0xc0) != 0x80) {
            ++at;
            return 0xfffd;
        }
        // Each continuation byte adds six bits. For é, C3 leaves 3 and A9 adds 0x29: 3 << 6 | 0x29
        // = 0xe9.
        cp = cp << 6 | (next & 0x3f);
    }
    // Refuses overlong forms, such as C0 80 for zero, along with surrogates and values beyond
    // Unicode's end.
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
        ++at;
        return 0xfffd;
    }
    at += std::size_t(extra) + 1;
    return cp;
}

// The index shared by both faces' tables: 'A' is 0x41 - 0x20 = 33, × is 95, and -1 means the atlas
// has no place for the character.
int FontAtlas::slotOf(char32_t codepoint) {
    if (codepoint >= kFirstAscii && codepoint <= kLastAscii) return int(codepoint - kFirstAscii);
    for (std::size_t i = 0; i < std::size(kExtraCodepoints); ++i)
        if (kExtraCodepoints[i] == codepoint) return kAsciiCount + int(i);
    return -1;
}

// Replaces whatever the atlas held. On failure it returns false with `error` set and the atlas
// reset, so a half-filled one is not left behind. An empty `bold` bakes one face.
bool FontAtlas::bake(std::span<const uint8_t> regular, std::span<const uint8_t> bold, std::string& error) {
    *this = FontAtlas{};
    const std::span<const uint8_t> sources[2] = {regular, bold};
    const char* names[2] = {"the regular face", "the bold face"};
    const int faceCount = bold.empty() ? 1 : 2;

    std::vector<Bitmap> bitmaps;
    // Room for both faces plus the hollow box.
    bitmaps.reserve(std::size_t(kGlyphCount) * 2 + 1);
    for (int f = 0; f < faceCount; ++f) {
        const auto fail = [&](const std::string& why) {
            error = std::string("font: ") + names[f] + " cannot be read: " + why;
            *this = FontAtlas{};
            return false;
        };
        // stb_truetype is handed only what the check has found inside the data: the glyph indices
        // come from the checked map, and every outline it draws has been checked first.
        TrueTypeFile file;
        std::string why;
        if (!file.open(sources[f], why)) return fail(why);
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, sources[f].data(), 0))
            return fail("its 'cmap' table has no usable character map");
        Face& face = faces_[f];
        // perEm turns font units into ems, and `scale` turns them into atlas pixels. With 2048
        // units to the em, an advance of 1024 is half an em, or kBakeEm / 2 pixels.
        const float perEm = 1.0f / float(file.unitsPerEm());
        const float scale = perEm * kBakeEm;
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        face.ascent = float(ascent) * perEm;
        // Fonts give the descent as a negative number below the baseline; it is stored positive so
        // that lineHeight() can add the three parts.
        face.descent = float(-descent) * perEm;
        face.lineGap = float(lineGap) * perEm;

        face.glyphs.assign(std::size_t(kGlyphCount), Glyph{});
        face.found.assign(std::size_t(kGlyphCount), false);
        // Leads from a glyph index back to its ASCII slot, because kerning pairs name glyphs and
        // not characters.
        std::vector<int> slotOfGlyph(std::size_t(file.numGlyphs()), -1);
        for (int slot = 0; slot < kGlyphCount; ++slot) {
            const char32_t cp =
                slot < kAsciiCount ? kFirstAscii + char32_t(slot) : kExtraCodepoints[slot - kAsciiCount];
            const int index = file.glyphIndex(cp);
            // Index 0 is the font's missing glyph. The slot stays not found and gets the hollow
            // box at the end.
            if (index == 0) continue;
            if (!file.checkGlyph(index, why)) return fail("the glyph of U+" + hex(cp) + ": " + why);
            face.found[std::size_t(slot)] = true;
            if (slot < kAsciiCount) slotOfGlyph[std::size_t(index)] = slot;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            // Stored before the bitmap is made, so a blank such as the space keeps its width.
            face.glyphs[std::size_t(slot)].advance = float(advance) * scale;
            // H has a flat top, so the top of its outline gives the height of the capitals.
            if (cp == 'H') {
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                if (stbtt_GetGlyphBox(&info, index, &x0, &y0, &x1, &y1)) face.capHeight = float(y1) * perEm;
            }
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&info, scale, index, kSpread, 128, kValuePerPixel, &w, &h, &xoff, &yoff);
            if (!sdf) continue; // a blank: only its advance
            Bitmap b;
            b.face = f;
            b.slot = slot;
            b.width = w;
            b.height = h;
            // stb counts y downwards from the baseline to the bitmap's top. With yoff = -30 and h
            // = 40 the bottom lies 10 below the baseline, which is -10 with y up.
            b.offset = {float(xoff), -float(yoff + h)};
            b.values.assign(sdf, sdf + std::size_t(w) * std::size_t(h));
            stbtt_FreeSDF(sdf, nullptr);
            bitmaps.push_back(std::move(b));
        }
        // Without a usable H, assume 0.7 em; the hollow box and the vertical centring need a
        // height above zero.
        if (face.capHeight <= 0) face.capHeight = 0.7f;
        // One row of 95 entries per left character; pairs the font does not list stay 0.
        face.kerning.assign(std::size_t(kAsciiCount) * kAsciiCount, 0.0f);
        for (const KerningPair& pair : file.kerningPairs()) {
            // Indices come from the font's kerning data, so they are tested before they are used
            // to look up a slot. Pairs with a glyph outside ASCII are dropped below.
            if (pair.left >= slotOfGlyph.size() || pair.right >= slotOfGlyph.size()) continue;
            const int a = slotOfGlyph[pair.left], b = slotOfGlyph[pair.right];
            if (a >= 0 && b >= 0)
                face.kerning[std::size_t(a) * kAsciiCount + std::size_t(b)] = float(pair.value) * perEm;
        }
    }
    hasBold_ = faceCount == 2;
    // The box takes its height from the regular face and serves both.
    bitmaps.push_back(boxBitmap(faces_[0].capHeight));

    std::vector<Bitmap*> order;
    order.reserve(bitmaps.size());
    // Pointers are taken once the vector has stopped growing, since a later push could move the
    // bitmaps.
    for (Bitmap& b : bitmaps) order.push_back(&b);
    // A stable sort keeps glyphs of equal height in the order they were baked, so the same fonts
    // give the same layout.
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->height > b->height; });
    // The narrowest power-of-two width whose rows fit in no more height than that.
    int width = 256, height = 0;
    for (;; width *= 2) {
        if (width > 4096) {
            error = "font: the glyphs do not fit in a 4096×4096 atlas";
            *this = FontAtlas{};
            return false;
        }
        const int used = pack(order, width);
        if (used < 0 || used > width) continue;
        // Rounds up to a power of two: 300 rows used gives 512. As `used` is at most the width,
        // itself a power of two, the height does not exceed the width.
        for (height = 1; height < used; height *= 2) {
        }
        break;
    }
    width_ = width;
    height_ = height;
    // Zero reads as far outside a glyph, so the gaps draw nothing.
    pixels_.assign(std::size_t(width) * std::size_t(height), 0);
    const float texelX = 1.0f / float(width), texelY = 1.0f / float(height);
    for (const Bitmap& b : bitmaps) {
        for (int row = 0; row < b.height; ++row)
            std::memcpy(&pixels_[std::size_t(b.y + row) * std::size_t(width) + std::size_t(b.x)],
                        &b.values[std::size_t(row) * std::size_t(b.width)], std::size_t(b.width));
        Glyph g;
        // Rows run top first, so the quad's bottom edge samples the bitmap's last row.
        g.uvMin = {float(b.x) * texelX, float(b.y + b.height) * texelY};
        // v shrinks as the quad rises, so uvMax.y is the smaller of the two.
        g.uvMax = {float(b.x + b.width) * texelX, float(b.y) * texelY};
        g.offset = b.offset;
        g.size = {float(b.width), float(b.height)};
        if (b.slot < 0) {
            // The frame's half em with 0.08 em on either side: 0.08 + 0.5 + 0.08 = 0.66.
            g.advance = 0.66f * kBakeEm;
            box_ = g;
        } else {
            // The next line overwrites the whole stored glyph, so its advance is carried over
            // first.
            g.advance = faces_[b.face].glyphs[std::size_t(b.slot)].advance;
            faces_[b.face].glyphs[std::size_t(b.slot)] = g;
        }
    }
    // Done last because the box gets its atlas position in the loop above. `found` stays false, so
    // hasGlyph() still tells a real glyph from the box.
    for (int f = 0; f < faceCount; ++f)
        for (int slot = 0; slot < kGlyphCount; ++slot)
            if (!faces_[f].found[std::size_t(slot)]) faces_[f].glyphs[std::size_t(slot)] = box_;
    return true;
}

// Once the atlas is ready the result is not null: characters without a slot get the box.
// lineWidth() and addLine() dereference it directly and rely on their callers having checked
// ready().
const Glyph* FontAtlas::glyph(char32_t codepoint, FontFace f) const {
    if (!ready()) return nullptr;
    const int slot = slotOf(codepoint);
    return slot < 0 ? &box_ : &face(f).glyphs[std::size_t(slot)];
}

bool FontAtlas::hasGlyph(char32_t codepoint, FontFace f) const {
    const int slot = slotOf(codepoint);
    return ready() && slot >= 0 && face(f).found[std::size_t(slot)];
}

// Zero for pairs outside ASCII. That covers the start of a line, where the layout loops pass 0 as
// the previous character.
float FontAtlas::kerning(char32_t left, char32_t right, float pixelSize, FontFace f) const {
    if (!ready() || left < kFirstAscii || left > kLastAscii || right < kFirstAscii || right > kLastAscii)
        return 0;
    return face(f).kerning[std::size_t(left - kFirstAscii) * kAsciiCount + std::size_t(right - kFirstAscii)] *
           pixelSize;
}

float FontAtlas::ascent(float pixelSize, FontFace f) const { return face(f).ascent * pixelSize; }
float FontAtlas::descent(float pixelSize, FontFace f) const { return face(f).descent * pixelSize; }
float FontAtlas::lineHeight(float pixelSize, FontFace f) const {
    const Face& x = face(f);
    return (x.ascent + x.descent + x.lineGap) * pixelSize;
}
float FontAtlas::capHeight(float pixelSize, FontFace f) const { return face(f).capHeight * pixelSize; }

// Measures from `begin` to the next '\n' or the end of the text, and sets `end` to that position,
// so callers find the line breaks and the widths in one pass.
float FontAtlas::lineWidth(std::string_view text, std::size_t begin, std::size_t& end, float pixelSize,
                           const Face& f) const {
    const float scale = pixelSize / kBakeEm;
    // The face is recognised by its address, so `f` must refer to an element of faces_ and not to
    // a copy.
    const FontFace which = &f == &faces_[1] ? FontFace::Bold : FontFace::Regular;
    float width = 0;
    char32_t previous = 0;
    std::size_t at = begin;
    while (at < text.size()) {
        std::size_t next = at;
        char32_t cp = nextCodepoint(text, next);
        // Breaks before `at` moves, which leaves `end` on the '\n' itself.
        if (cp == '\n') break;
        if (cp == '\t') cp = ' ';
        at = next;
        if (cp < kFirstAscii) continue; // other control characters take no room
        width += glyph(cp, which)->advance * scale + kerning(previous, cp, pixelSize, which);
        previous = cp;
    }
    end = at;
    return width;
}

float FontAtlas::measure(std::string_view text, float pixelSize, FontFace face) const {
    if (!ready()) return 0;
    const Face& f = this->face(face);
    float widest = 0;
    std::size_t at = 0;
    while (true) {
        std::size_t end = at;
        widest = std::max(widest, lineWidth(text, at, end, pixelSize, f));
        // A text ending in '\n' takes one more round with `at` at its end, measuring an empty last
        // line.
        if (end >= text.size()) break;
        at = end + 1; // past the '\n'
    }
    return widest;
}

void FontAtlas::addLine(ShapeBatch& batch, std::string_view text, std::size_t begin, std::size_t end,
                        Vec2 pen, float pixelSize, const Face& f, Color color, float grow,
                        float softness) const {
    const float scale = pixelSize / kBakeEm;
    const FontFace which = &f == &faces_[1] ? FontFace::Bold : FontFace::Regular;
    // How much the field's value changes across one screen pixel at this size.
    const float edge = kUnitPerPixel / scale * softness;
    char32_t previous = 0;
    std::size_t at = begin;
    while (at < end) {
        char32_t cp = nextCodepoint(text, at);
        if (cp == '\t') cp = ' ';
        // Tabs, control characters and kerning must be handled as in lineWidth(), or centred and
        // right-aligned text would land off its measured place.
        if (cp < kFirstAscii) continue;
        pen.x += kerning(previous, cp, pixelSize, which);
        const Glyph& g = *glyph(cp, which);
        // Blanks have no quad and just move the pen.
        if (g.size.x > 0) {
            const Vec2 min = pen + g.offset * scale;
            batch.addGlyph(min, min + g.size * scale, g.uvMin, g.uvMax, color, edge, grow);
        }
        pen.x += g.advance * scale;
        previous = cp;
    }
}

// `anchor` lies on the first line's baseline, at its left end, middle or right end depending on
// the alignment.
void FontAtlas::addText(ShapeBatch& batch, std::string_view text, Vec2 anchor, const TextStyle& style) const {
    // Written as !(x > 0) so that a NaN size is refused as well.
    if (!ready() || !(style.pixelSize > 0) || text.empty()) return;
    const Face& f = face(style.face);
    const float px = style.pixelSize;
    const float scale = px / kBakeEm;
    // haloWidth is in ems: times px / scale it comes to haloWidth * kBakeEm atlas pixels, so the
    // reach in field value is the same at every text size.
    const bool halo = style.halo.a > 0 && style.haloWidth > 0;
    // The halo's reach in field value; its ramp spans the whole reach, so it fades out softly.
    const float reach = std::min(style.haloWidth * px / scale * kUnitPerPixel, kLargestGrow);
    const float edge = kUnitPerPixel / scale;
    // The halos of all lines go in before the letters, so one line's halo does not cover its
    // neighbour's text. Without a halo the first pass is skipped.
    for (int pass = halo ? 0 : 1; pass < 2; ++pass) {
        std::size_t at = 0;
        float baseline = anchor.y;
        while (true) {
            std::size_t end = at;
            const float width = lineWidth(text, at, end, px, f);
            float x = anchor.x;
            if (style.align == TextAlign::Center) x -= width * 0.5f;
            if (style.align == TextAlign::Right) x -= width;
            // Whole pixels keep stems from straddling two columns at small sizes.
            const Vec2 pen{std::round(x), std::round(baseline)};
            // addLine() multiplies its edge by this softness, which gives max(reach, edge): the
            // halo's ramp spans its reach but is not narrower than one screen pixel.
            if (pass == 0)
                addLine(batch, text, at, end, pen + style.haloOffset * px, px, f, style.halo, reach * 0.7f,
                        std::max(reach, edge) / edge);
            else
                addLine(batch, text, at, end, pen, px, f, style.color, 0, 1);
            if (end >= text.size()) break;
            at = end + 1;
            // y points up, so the next line lies at a smaller y.
            baseline -= lineHeight(px, style.face);
        }
    }
}

// Returns the largest size, up to pixelSize, at which the text fits `box`, or 0 when the atlas is
// not ready or the size is not positive. Width and height both grow in proportion to the size, so
// one ratio is enough and no search is needed.
float FontAtlas::fitSize(std::string_view text, Vec2 box, float pixelSize, FontFace face) const {
    if (!ready() || !(pixelSize > 0)) return 0;
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    const float width = measure(text, pixelSize, face);
    // Capitals are centred, so descenders need the same room above as below.
    const float height = capHeight(pixelSize, face) + float(lines - 1) * lineHeight(pixelSize, face) +
                         2 * descent(pixelSize, face);
    float fit = 1;
    // A text 200 wide in a box 100 wide gives 0.5. A negative box side counts as 0.
    if (width > box.x) fit = std::min(fit, std::max(box.x, 0.0f) / width);
    if (height > box.y) fit = std::min(fit, std::max(box.y, 0.0f) / height);
    // A hair under the exact ratio, so rounding never lets the text poke out of the box.
    return fit < 1 ? pixelSize * fit * 0.999f : pixelSize;
}

// Draws the text shrunk to the box and returns the size used, or 0 when nothing could be drawn.
float FontAtlas::addTextInBox(ShapeBatch& batch, std::string_view text, Box box,
                              const TextStyle& style) const {
    const float px = fitSize(text, box.half * 2, style.pixelSize, style.face);
    if (!(px > 0)) return 0;
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    // From the top of the first line's capitals to the last baseline. Descenders are left out, so
    // the capitals look centred; fitSize() has kept room for them.
    const float block = capHeight(px, style.face) + float(lines - 1) * lineHeight(px, style.face);
    // Half the block above the centre is the top of the capitals, and the baseline lies one cap
    // height below. For a single line that is the centre minus half a cap height.
    const float firstBaseline = box.center.y + block * 0.5f - capHeight(px, style.face);
    float x = box.center.x;
    if (style.align == TextAlign::Left) x = box.minX();
    if (style.align == TextAlign::Right) x = box.maxX();
    // The caller's style is copied because addText() takes its size from the style.
    TextStyle fitted = style;
    fitted.pixelSize = px;
    addText(batch, text, {x, firstBaseline}, fitted);
    return px;
}

} // namespace engine
