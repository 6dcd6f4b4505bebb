// The font atlas baked from the system's DejaVu Sans (skipped where fonts-dejavu-core is absent):
// the atlas as the GPU will sample it, measuring, text placed in a box (alignment, shrinking to fit,
// the halo under the letters), characters it lacks, and bytes that are not a font.
#include "platform/render/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/shape_batch.h"

namespace engine {
namespace {

// Bakes both DejaVu faces once for the suite and tests the result at three levels: the pixels as a
// GPU would sample them, the measurements, and the quads that text adds to a batch. Most checks
// read the shared atlas through the fixture, which skips when a font is absent and fails when a
// present one won't bake. Text tests draw into a fresh batch, turn its vertices back into quads
// with glyphQuads, and compare the ink with the box asked for. The refusal tests spoil copies of
// the real font and bake them into atlases of their own.
const char* const kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A stream that failed to open yields no characters, so a missing font comes back as an empty
// vector, which the fixture reads as not installed.
std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One glyph quad as the batch holds it, with its ink box: the quad less the field's margin.
struct Quad {
    // min and max are two opposite corners on screen, and uvMin and uvMax the atlas coordinates at
    // those corners. params and alpha are taken from the first corner only.
    Vec2 min, max, uvMin, uvMax, params;
    uint8_t alpha = 0;
    // kSpread counts pixels of the bake, so it's multiplied by the drawn size over kBakeEm to
    // become a margin on screen. Pass the scale of the size really drawn, which after shrinking is
    // smaller than the style's.
    float inkMinX(float scale) const { return min.x + FontAtlas::kSpread * scale; }
    float inkMaxX(float scale) const { return max.x - FontAtlas::kSpread * scale; }
    float inkMinY(float scale) const { return min.y + FontAtlas::kSpread * scale; }
    float inkMaxY(float scale) const { return max.y - FontAtlas::kSpread * scale; }
};

std::vector<Quad> glyphQuads(const ShapeBatch& batch) {
    std::vector<Quad> out;
    const auto v = batch.vertices();
    // Four vertices make a quad, and 0 and 2 are its opposite corners. Writing i + 3 < size, not i
    // < size - 3, keeps an empty batch from wrapping the unsigned size round.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a
        // void function.
        EXPECT_EQ(v[i].kind, float(ShapeKind::Glyph));
        out.push_back(
            {v[i].position, v[i + 2].position, v[i].local, v[i + 2].local, v[i].params, v[i].color[3]});
    }
    return out;
}

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        regular_ = new std::vector<uint8_t>(readFile(kRegularPath));
        bold_ = new std::vector<uint8_t>(readFile(kBoldPath));
        atlas_ = new FontAtlas;
        std::string error;
        // With a font missing, the bake isn't tried and baked_ stays false with an empty error.
        if (!regular_->empty() && !bold_->empty()) baked_ = atlas_->bake(*regular_, *bold_, error);
        bakeError_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        delete regular_;
        delete bold_;
        delete atlas_;
        delete bakeError_;
    }
    void SetUp() override {
        // The order matters: a missing font has to skip before the assertion on baked_, which
        // would otherwise fail on machines without the fonts.
        if (regular_->empty() || bold_->empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_TRUE(baked_) << *bakeError_;
    }

    // The atlas value (0..1) where the GPU samples `uv`, nearest texel: rows top first, v = 0 at row 0.
    static float sample(Vec2 uv) {
        // A coordinate of exactly 1 multiplies out to the width, one past the last texel, and the
        // clamp brings it back to width - 1. The same goes for rows.
        const int x = std::clamp(int(uv.x * float(atlas_->width())), 0, atlas_->width() - 1);
        const int y = std::clamp(int(uv.y * float(atlas_->height())), 0, atlas_->height() - 1);
        return float(atlas_->pixels()[std::size_t(y) * std::size_t(atlas_->width()) + std::size_t(x)]) /
               255.0f;
    }

    static inline std::vector<uint8_t>* regular_ = nullptr;
    static inline std::vector<uint8_t>* bold_ = nullptr;
    static inline FontAtlas* atlas_ = nullptr;
    static inline bool baked_ = false;
    static inline std::string* bakeError_ = nullptr;
};

// ---- the bake ----

TEST_F(FontAtlasTest, HoldsEveryCharacterOfBothFacesInOnePowerOfTwoAtlas) {
    const FontAtlas& a = *atlas_;
    // n & (n - 1) clears the lowest set bit, so only a power of two gives 0: 1024 & 1023 is 0,
    // 1000 & 999 is 992. Zero would pass that test too, hence n > 0.
    const auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    EXPECT_TRUE(powerOfTwo(a.width()) && powerOfTwo(a.height())) << a.width() << "x" << a.height();
    EXPECT_LE(a.width(), 2048);
    EXPECT_LE(a.height(), 2048);
    EXPECT_EQ(a.pixels().size(), std::size_t(a.width()) * std::size_t(a.height()));
    std::u32string wanted;
    // The 95 printable ASCII characters, space to tilde.
    for (char32_t c = 0x20; c <= 0x7e; ++c) wanted += c;
    wanted += U"×é…‘’“”–—•";
    for (FontFace face : {FontFace::Regular, FontFace::Bold})
        for (char32_t c : wanted) EXPECT_TRUE(a.hasGlyph(c, face)) << "U+" << std::hex << unsigned(c);
    EXPECT_EQ(a.glyph(' ')->size, Vec2(0, 0)) << "a space is only an advance";
    EXPECT_GT(a.glyph(' ')->advance, 0);
    EXPECT_NE(a.glyph('a', FontFace::Regular)->uvMin, a.glyph('a', FontFace::Bold)->uvMin)
        << "two faces, one atlas";
}

TEST_F(FontAtlasTest, GlyphRectanglesLandTheRightWayUpAsTheGpuSamplesThem) {
    // "L": its foot runs along the bottom right, above it is empty; its stem runs up the left.
    const Glyph& l = *atlas_->glyph('L');
    // Interpolates from uvMin to uvMax, so uvMin has to belong to the quad's bottom left. Were v
    // swapped, the foot of the L would turn up at the top and the checks below would fail.
    const auto at = [&](float fx, float fy) { // 0..1 across the quad, from its bottom left
        return sample({l.uvMin.x + (l.uvMax.x - l.uvMin.x) * fx, l.uvMin.y + (l.uvMax.y - l.uvMin.y) * fy});
    };
    // The margin below the ink as a fraction of the quad's height; 0.05 more lands inside the
    // foot. Values over 0.5 count as ink and values under it as outside.
    const float inkBottom = float(FontAtlas::kSpread) / l.size.y;
    EXPECT_GT(at(0.7f, inkBottom + 0.05f), 0.5f) << "the foot";
    EXPECT_LT(at(0.7f, 0.8f), 0.5f) << "above the foot";
    EXPECT_GT(at(0.25f, 0.8f), 0.5f) << "the stem";
    EXPECT_LT(at(0.02f, 0.02f), 0.05f) << "the margin fades to nothing";
    EXPECT_LT(at(0.98f, 0.98f), 0.05f);
}

// ---- measuring ----

TEST_F(FontAtlasTest, MeasureGrowsWithTheTextAndTheSize) {
    const FontAtlas& a = *atlas_;
    EXPECT_EQ(a.measure("", 48), 0);
    EXPECT_GT(a.measure("Score", 48), a.measure("Scor", 48));
    // Width is proportional to the pixel size, so 96 gives twice the width of 48; the tolerance
    // covers float rounding.
    EXPECT_NEAR(a.measure("Score 120", 96), 2 * a.measure("Score 120", 48), 1e-3f);
    EXPECT_GT(a.measure("Score", 48, FontFace::Bold), a.measure("Score", 48, FontFace::Regular));
    EXPECT_LT(a.measure("AV", 100), a.measure("A", 100) + a.measure("V", 100))
        << "kerning pulls A and V together";
    EXPECT_FLOAT_EQ(a.measure("Game\nOver, sadly", 48), a.measure("Over, sadly", 48)) << "the widest line";
    EXPECT_GT(a.lineHeight(48), a.ascent(48));
    EXPECT_GT(a.ascent(48), a.capHeight(48));
}

// ---- placing text ----

TEST_F(FontAtlasTest, AlignmentPlacesTheTextAtTheBoxsLeftCentreOrRightWithCapitalsCentred) {
    // A Box is a centre and half extents: this one runs from 300 to 700 across and 260 to 340 up,
    // leaving room for the text at full size.
    const Box box{{500, 300}, {200, 40}};
    const float px = 48, scale = px / FontAtlas::kBakeEm;
    // "H" and "I" are symmetric, so ink and pen agree up to the side bearings.
    const float bearing = atlas_->glyph('H')->offset.x * scale + FontAtlas::kSpread * scale;
    struct Case {
        TextAlign align;
        float expectedLeft, expectedRight;
    };
    // The measured width runs from pen to pen, and the ink starts one side bearing inside it.
    // "HIH" begins and ends with the same symmetric letter, so a single bearing serves both ends
    // in the rows below.
    const float width = atlas_->measure("HIH", px);
    const Case cases[] = {
        {TextAlign::Left, box.minX() + bearing, box.minX() + width - bearing},
        {TextAlign::Center, box.center.x - width / 2 + bearing, box.center.x + width / 2 - bearing},
        {TextAlign::Right, box.maxX() - width + bearing, box.maxX() - bearing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        ShapeBatch batch;
        TextStyle style;
        style.pixelSize = px;
        style.align = c.align;
        EXPECT_EQ(atlas_->addTextInBox(batch, "HIH", box, style), px) << "it fits: no shrinking";
        const auto quads = glyphQuads(batch);
        // ASSERT, because front() and back() on an empty vector are undefined. Three quads for
        // three letters also shows that a default style has no halo.
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_NEAR(quads.front().inkMinX(scale), c.expectedLeft, 1.5f);
        EXPECT_NEAR(quads.back().inkMaxX(scale), c.expectedRight, 1.5f);
        // The ink of an H is exactly as tall as a capital, so its middle shows where capitals sit
        // in the box.
        const float capsMiddle = (quads[0].inkMinY(scale) + quads[0].inkMaxY(scale)) / 2;
        EXPECT_NEAR(capsMiddle, box.center.y, 1.5f);
    }
}

TEST_F(FontAtlasTest, ShrinksToFitSoNoLineLeavesItsBox) {
    struct Case {
        const char* text;
        Box box;
        float pixelSize;
    };
    // The second pair is half extents, so the first text gets 300 across and "Quit" only 24 in
    // height for a size of 64. Each row has to overflow at its own size, since the loop expects
    // the drawn size to be smaller.
    const Case cases[] = {
        {"Watch a video to double your coins?", {{400, 200}, {150, 40}}, 54}, // too wide
        {"Quit", {{400, 200}, {150, 12}}, 64},                                // too tall
        {"Best\nscore of the day", {{400, 200}, {120, 50}}, 48},              // two lines
        {"\xC3\x97"
         "2 coins \xE2\x80\xA6",
         {{400, 200}, {60, 40}},
         48}, // marks beyond ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
            ShapeBatch batch;
            TextStyle style;
            style.pixelSize = c.pixelSize;
            style.align = align;
            // The returned size is the one really used, so the width and the ink margins below are
            // worked out from it and not from the style.
            const float drawn = atlas_->addTextInBox(batch, c.text, c.box, style);
            EXPECT_LT(drawn, c.pixelSize);
            EXPECT_GT(drawn, 0);
            EXPECT_LE(atlas_->measure(c.text, drawn), c.box.half.x * 2);
            const float scale = drawn / FontAtlas::kBakeEm;
            const float slack = 1.0f + scale; // whole-pixel snapping and the ink box's rounding
            for (const Quad& q : glyphQuads(batch)) {
                EXPECT_GE(q.inkMinX(scale), c.box.minX() - slack);
                EXPECT_LE(q.inkMaxX(scale), c.box.maxX() + slack);
                EXPECT_GE(q.inkMinY(scale), c.box.minY() - slack);
                EXPECT_LE(q.inkMaxY(scale), c.box.maxY() + slack);
            }
        }
    }
}

TEST_F(FontAtlasTest, AHaloGoesUnderTheLettersSofterAndWider) {
    ShapeBatch batch;
    TextStyle style;
    style.pixelSize = 64;
    // An alpha of 0.6 becomes 0.6 * 255 = 153 in the vertex's byte, the value expected below.
    style.halo = {0, 0, 0, 0.6f};
    atlas_->addText(batch, "Hi", {100, 100}, style);
    const auto quads = glyphQuads(batch);
    ASSERT_EQ(quads.size(), 4u) << "each letter twice";
    // The whole text's halo comes before any letter, so the quads run halo H, halo i, H, i, and a
    // letter is found two after its halo. Drawn letter by letter, one letter's halo would cover
    // the letter before it.
    for (int i = 0; i < 2; ++i) {
        const Quad &halo = quads[std::size_t(i)], &letter = quads[std::size_t(i) + 2];
        EXPECT_EQ(halo.alpha, 153) << "the halo first, in its own colour";
        EXPECT_EQ(letter.alpha, 255);
        EXPECT_GT(halo.params.y, 0) << "its edge grows out";
        EXPECT_EQ(letter.params.y, 0);
        EXPECT_GT(halo.params.x, letter.params.x) << "and is softer";
        // y grows upward, so lower on screen means a smaller y.
        EXPECT_LT(halo.min.y, letter.min.y) << "and sits a little lower";
    }
}

// ---- characters it lacks ----

TEST_F(FontAtlasTest, UnknownCharactersAndBrokenUtf8DrawTheBox) {
    // On a baked atlas glyph() answers a missing character with the box and not with null, so
    // hasGlyph is the way to tell whether a character is really there.
    const Glyph& box = *atlas_->glyph(0x2603); // a snowman
    EXPECT_FALSE(atlas_->hasGlyph(0x2603));
    EXPECT_GT(box.size.x, 0) << "a visible box, not a gap";
    // The literals are split before "b" because a hex escape takes in every hex digit that
    // follows, and b is one: "\x83b" would be a single escape.
    const std::string texts[] = {"a\xE2\x98\x83"
                                 "b",
                                 "a\xFF"
                                 "b",
                                 "a\xE2\x98"
                                 "b",
                                 "a\xC3"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ShapeBatch batch;
        atlas_->addText(batch, text, {0, 0}, TextStyle{});
        const auto quads = glyphQuads(batch);
        // How many boxes follow depends on how many bytes are malformed, so only a minimum is set:
        // "a" is quad 0 and the first replacement quad 1. The last text yields just those two.
        ASSERT_GE(quads.size(), 2u);
        EXPECT_EQ(quads[1].uvMin, box.uvMin);
        EXPECT_EQ(quads[1].uvMax, box.uvMax);
    }
}

TEST(Utf8, DecodesOneCharacterAtATimeAndReadsMalformedBytesAsReplacements) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // A malformed sequence costs one replacement per byte, not one for the whole: E2 80 gives two
    // and the surrogate ED A0 80 three. Decoding goes on at the next byte, so the x after a stray
    // 80 survives. C0 AF would come out as '/' if overlong forms were accepted.
    const Case cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9t\xC3\xA9", U"été"},
        {"\xE2\x80\xA6!", U"…!"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"}, // cut off
        {"\xE2\x80", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // an overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\x80x", U"\uFFFDx"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // nextCodepoint moves `at` forward itself. It has to advance by at least one byte on
        // malformed input too, or this loop would never end.
        for (std::size_t at = 0; at < c.text.size();) got += nextCodepoint(c.text, at);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

// ---- bytes that are not a font ----

TEST_F(FontAtlasTest, BadBytesFailWithAMessageAndLeaveAnAtlasThatDrawsNothing) {
    std::vector<uint8_t> garbage(4096);
    // A fixed formula and not random numbers, so each run gets the same bytes: 0, 138, 25, 163 and
    // so on, which is no TrueType header.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 7919 % 251);
    // Long enough to keep the table directory, 12 bytes plus 16 for each table, while tables it
    // lists lie beyond the cut.
    const std::vector<uint8_t> cut(regular_->begin(), regular_->begin() + 3000);
    std::vector<uint8_t> otherOutlines = *regular_;
    // Only the four-byte tag at the start changes, so the refusal has to come from the header and
    // not from the outlines, which are still TrueType.
    otherOutlines[0] = 'O', otherOutlines[1] = 'T', otherOutlines[2] = 'T', otherOutlines[3] = 'O';
    std::vector<uint8_t> lyingDirectory = *regular_;
    lyingDirectory[4] = 0xff; // claims 65280-odd tables
    // The real font with one table spoilt: `spoil` gets the table's bytes.
    const auto withTable = [&](const char* tag, const std::function<void(uint8_t*, std::size_t)>& spoil) {
        std::vector<uint8_t> bytes = *regular_;
        // Font files store numbers with the high byte first, so the value is put together by hand
        // and doesn't depend on the machine's byte order.
        const auto u32 = [&](std::size_t at) {
            return std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        };
        // Bytes 4 and 5 hold the table count, and the 16-byte entries start at 12: the tag first,
        // the table's offset 8 bytes in and its length 12 bytes in. A tag that isn't found leaves
        // the font unspoilt, and its case would then fail because the bake succeeds.
        for (std::size_t i = 0, n = std::size_t(bytes[4]) << 8 | bytes[5]; i < n; ++i)
            if (std::memcmp(&bytes[12 + 16 * i], tag, 4) == 0)
                spoil(&bytes[u32(12 + 16 * i + 8)], u32(12 + 16 * i + 12));
        return bytes;
    };
    // Byte 51 is the low byte of the field that says whether glyph offsets are short (0) or long
    // (1); 7 is neither.
    const auto badLocaFormat = withTable("head", [](uint8_t* t, std::size_t) { t[51] = 7; });
    // Bytes 34 and 35 count the entries of the horizontal metrics; with zero there is no advance
    // to read for any glyph.
    const auto noMetrics = withTable("hhea", [](uint8_t* t, std::size_t) { t[34] = t[35] = 0; });
    // Each offset becomes the largest number its size can hold, whichever size the font uses.
    const auto wildOffsets = withTable("loca", [](uint8_t* t, std::size_t n) { std::memset(t, 0xff, n); });
    // The count of character maps becomes 65535, which at 8 bytes each would need 524284 bytes
    // with the 4-byte header.
    const auto manyMaps = withTable("cmap", [](uint8_t* t, std::size_t) { t[2] = t[3] = 0xff; });
    // A second directory entry for 'glyf' (the 'name' table's, retagged): stb_truetype reads the first
    // entry of a tag and the check used to read the last, so the outlines drawn were never checked.
    std::vector<uint8_t> twoOutlineTables = *regular_;
    // Only the tag is overwritten, so the second 'glyf' entry keeps the offset and length of the
    // 'name' table and points at bytes that aren't outlines.
    for (std::size_t i = 0, n = std::size_t(twoOutlineTables[4]) << 8 | twoOutlineTables[5]; i < n; ++i)
        if (std::memcmp(&twoOutlineTables[12 + 16 * i], "name", 4) == 0)
            std::memcpy(&twoOutlineTables[12 + 16 * i], "glyf", 4);
    // Each 8-byte map entry starts with a two-byte platform number. Setting it to one that isn't
    // Unicode or Windows leaves the maps themselves whole but none that can be chosen.
    const auto noUnicodeMap = withTable("cmap", [](uint8_t* t, std::size_t) {
        for (int i = 0, maps = t[2] << 8 | t[3]; i < maps; ++i) t[4 + 8 * i] = t[5 + 8 * i] = 0x7f;
    });

    struct Case {
        const char* name;
        std::vector<uint8_t> regular, bold;
        const char* mentions;
    };
    // An empty bold is allowed, as the test after this one shows, but a bold that is present and
    // bad fails the whole bake even though the regular face is good.
    const Case cases[] = {
        {"nothing", {}, {}, "regular face"},
        // Each refusal names the part of the file it refuses, as a text file's would name a line.
        {"a few bytes", {1, 2, 3}, {}, "too short for a font's header"},
        {"garbage", garbage, {}, "not a TrueType font"},
        {"a cut-off file", cut, {}, "past the end"},
        {"CFF outlines", otherOutlines, {}, "its header says 'OTTO': PostScript (CFF)"},
        {"a lying table count", lyingDirectory, {}, "cut off"},
        {"a bad bold face", *regular_, garbage, "bold face"},
        {"glyph offsets of unknown size", badLocaFormat, {}, "'head' table is damaged"},
        {"no horizontal metrics", noMetrics, {}, "'hhea' table is damaged"},
        {"outlines outside their table", wildOffsets, {}, "outside the 'glyf' table"},
        {"more character maps than bytes", manyMaps, {}, "'cmap' table is damaged"},
        {"no character map for Unicode", noUnicodeMap, {}, "its 'cmap' table has no Unicode character map"},
        {"a table named twice", twoOutlineTables, {}, "its table directory names the 'glyf' table twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.bake(c.regular, c.bold, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_FALSE(atlas.ready());
        // Null here, where a baked atlas would give the box: a caller of glyph() has to be sure
        // the atlas is ready before following the pointer.
        EXPECT_EQ(atlas.glyph('a'), nullptr);
        EXPECT_EQ(atlas.measure("abc", 48), 0);
        ShapeBatch batch;
        atlas.addText(batch, "abc", {0, 0}, TextStyle{});
        EXPECT_EQ(atlas.addTextInBox(batch, "abc", {{50, 50}, {50, 50}}, TextStyle{}), 0);
        // Covers both calls above, as they share the batch: neither may add a vertex.
        EXPECT_EQ(batch.vertexCount(), 0u);
    }
}

TEST_F(FontAtlasTest, WithoutABoldFaceBoldTextUsesTheRegularOne) {
    FontAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.bake(*regular_, {}, error)) << error;
    EXPECT_EQ(atlas.measure("Score", 48, FontFace::Bold), atlas.measure("Score", 48, FontFace::Regular));
    EXPECT_EQ(atlas.glyph('S', FontFace::Bold)->uvMin, atlas.glyph('S', FontFace::Regular)->uvMin);
    // The suite's atlas holds both faces, so equal widths show that the regular face's metrics
    // don't depend on whether a bold one was baked with it.
    EXPECT_EQ(atlas.measure("Score", 48), atlas_->measure("Score", 48));
}

} // namespace
} // namespace engine
