// The atlas as the build bakes it into a file and the game loads it in its first frame: a loaded
// atlas draws exactly what a fresh bake draws, the build's own file is that bake, and a damaged,
// cut or foreign file is refused with a message and leaves an atlas that draws nothing.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/font_loading.h"
#include "platform/render/font_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/services.h"

namespace engine {
namespace {

// Bakes an atlas from the two system fonts once for the suite, saves it to bytes, and checks what
// comes of loading those bytes or altered copies of them. The tests share the bake and its bytes
// through the fixture and only read them, so damage is done on copies. Atlases are compared
// through the vertices they put in a batch, and in the round trip also by size, pixels and saved
// bytes. A file that can't be opened reads as an empty vector, which the fixture turns into a
// skip.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every vertex a few texts of both faces make, kerned pairs, extra marks and a missing character
// among them: two atlases that draw these alike look the same on screen.
std::vector<float> drawn(const FontAtlas& atlas) {
    ShapeBatch batch;
    TextStyle style;
    // With a visible halo a letter is drawn twice, so the halo's quads are compared along with the
    // letters'.
    style.halo = {0, 0, 0, 0.5f};
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        style.face = face;
        atlas.addText(batch, "AVA To Wave 12 × “Café” … ✓", {10, 20}, style);
        atlas.addTextInBox(batch, "Tap to play\nBest: 9,870", {{200, 100}, {150, 40}}, style);
    }
    std::vector<float> out;
    // Position, texture coordinates and edge parameters are flattened to plain floats so that two
    // results compare with ==. Colour is left out, since it comes from the style, which is the
    // same for both atlases.
    for (const auto& v : batch.vertices())
        for (float f : {v.position.x, v.position.y, v.local.x, v.local.y, v.params.x, v.params.y})
            out.push_back(f);
    return out;
}

class FontAtlasFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto regular = readFile(game::kRegularFontPath.data());
        const auto bold = readFile(game::kBoldFontPath.data());
        std::string error;
        baked_ = new FontAtlas;
        // file_ stays null unless both fonts were read and baked, and SetUp goes by that pointer
        // alone.
        if (!regular.empty() && !bold.empty() && baked_->bake(regular, bold, error))
            file_ = new auto(baked_->save());
    }
    static void TearDownTestSuite() {
        delete baked_;
        delete file_;
    }
    void SetUp() override {
        if (!file_) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    static inline FontAtlas* baked_ = nullptr;
    static inline std::vector<uint8_t>* file_ = nullptr;
};

TEST_F(FontAtlasFileTest, ALoadedAtlasDrawsWhatTheBakeDrew) {
    FontAtlas loaded;
    std::string error;
    ASSERT_TRUE(loaded.load(*file_, error)) << error;
    EXPECT_EQ(loaded.width(), baked_->width());
    EXPECT_EQ(loaded.height(), baked_->height());
    // The form of std::equal with both ends also compares the lengths, so a shorter pixel buffer
    // can't pass as a match.
    EXPECT_TRUE(std::equal(loaded.pixels().begin(), loaded.pixels().end(), baked_->pixels().begin(),
                           baked_->pixels().end()));
    // The floats are compared exactly, with no tolerance: loading has to restore the metrics bit
    // for bit.
    EXPECT_EQ(drawn(loaded), drawn(*baked_));
    EXPECT_EQ(loaded.kerning('A', 'V', 48), baked_->kerning('A', 'V', 48));
    EXPECT_EQ(loaded.lineHeight(48, FontFace::Bold), baked_->lineHeight(48, FontFace::Bold));
    EXPECT_EQ(loaded.hasGlyph(U'✓'), baked_->hasGlyph(U'✓'));
    // Saving the loaded atlas must give the same bytes again, so nothing that save writes may be
    // dropped or rounded by load.
    EXPECT_EQ(loaded.save(), *file_);
}

TEST_F(FontAtlasFileTest, TheBuildsAtlasIsTheBakeOfTheSystemsFonts) {
    const std::string path = GAME_FONT_ATLAS;
    if (path.empty()) GTEST_SKIP() << "this build baked no atlas";
    FontAtlas loaded;
    std::string error;
    ASSERT_TRUE(loaded.load(readFile(path), error)) << error;
    EXPECT_EQ(drawn(loaded), drawn(*baked_));
}

TEST_F(FontAtlasFileTest, ARegularFaceAloneLoadsWithBoldDrawnRegular) {
    FontAtlas regularOnly;
    std::string error;
    // An empty second font is a valid call and means there is no bold face; it isn't refused as a
    // damaged one would be.
    ASSERT_TRUE(regularOnly.bake(readFile(game::kRegularFontPath.data()), {}, error)) << error;
    FontAtlas loaded;
    ASSERT_TRUE(loaded.load(regularOnly.save(), error)) << error;
    EXPECT_EQ(drawn(loaded), drawn(regularOnly));
    EXPECT_EQ(loaded.measure("Score", 48, FontFace::Bold), loaded.measure("Score", 48));
}

TEST_F(FontAtlasFileTest, ADamagedFileIsRefusedWithAMessageAndDrawsNothing) {
    // Takes the bytes by value, so the shared file stays as it was, and overwrites one four-byte
    // header field at offset `at`.
    const auto word = [](std::vector<uint8_t> bytes, std::size_t at, uint32_t value) {
        std::memcpy(&bytes[at], &value, 4);
        return bytes;
    };
    // XOR with a single bit is sure to change the byte, whatever it held, while the file keeps its
    // length; only the checksum can tell.
    const auto flipped = [&](std::size_t at) {
        std::vector<uint8_t> bytes = *file_;
        bytes[at] ^= 0x40;
        return bytes;
    };
    // One byte too many and 100 too few: both leave the header whole, so the refusal has to come
    // from comparing its body size with the bytes that follow.
    std::vector<uint8_t> padded = *file_;
    padded.push_back(0);
    const std::vector<uint8_t> cut(file_->begin(), file_->end() - 100);
    // Places follow from nine header fields of four bytes, 36 in all: body size is at 28, checksum
    // at 32. Fields checked together share the first one's place, so a bad height is reported at
    // byte 8 with the width, and a bad glyph count at byte 16 with the faces. 8192 is itself a
    // power of two, so that row tests the size limit. The version row expects a literal 2 beside a
    // value derived from kFileVersion; look at it again when that constant changes.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* mentions;
        const char* place; // the byte where the part refused starts, as a text file names its line
    };
    // The header: the mark, then the version, width, height, faces, glyphs, ASCII glyphs, body
    // size and checksum, four bytes each.
    const Case cases[] = {
        {"a few bytes", {1, 2, 3}, "shorter than its header", "byte 3: "},
        {"a font file", readFile(game::kRegularFontPath.data()), "not a font atlas", "byte 0: "},
        {"another version", word(*file_, 4, FontAtlas::kFileVersion + 1), "version 2", "byte 4: "},
        {"a width that is no power of two", word(*file_, 8, 1000), "power-of-two", "byte 8: "},
        {"a height past the largest atlas", word(*file_, 12, 8192), "power-of-two", "byte 8: "},
        {"three faces", word(*file_, 16, 3), "3 faces", "byte 16: "},
        {"another glyph count", word(*file_, 20, 50), "50 glyphs", "byte 16: "},
        {"a cut file", cut, "a cut or padded file", "byte 28: "},
        {"a padded file", padded, "a cut or padded file", "byte 28: "},
        {"a damaged glyph", flipped(40 + 9 * 4 + 20), "checksum", "byte 32: "},
        {"a damaged pixel", flipped(file_->size() - 5000), "checksum", "byte 32: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FontAtlas atlas;
        std::string error;
        ASSERT_TRUE(atlas.load(*file_, error)) << error; // a refusal also drops what was loaded
        EXPECT_FALSE(atlas.load(c.bytes, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // rfind with position 0 can match only at the start, so the place has to open the message
        // right after the prefix.
        EXPECT_EQ(error.rfind(std::string("font atlas: ") + c.place, 0), 0u) << error;
        EXPECT_FALSE(atlas.ready());
        EXPECT_EQ(atlas.measure("abc", 48), 0);
        EXPECT_TRUE(drawn(atlas).empty());
    }
}

TEST_F(FontAtlasFileTest, TheGameSaysWhereTheAtlasWasRefusedAndWhatItDoesInstead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        const char* line;
    };
    std::vector<uint8_t> damaged = *file_;
    // Only the last byte changes, so the header and the length still agree and the file gets as
    // far as the checksum.
    damaged.back() ^= 1;
    const Case cases[] = {
        {"the build's file", *file_, true, ""},
        {"no file", {}, false, "font atlas: no atlas at build/font_atlas.bin; baking DejaVu Sans instead"},
        {"a damaged file", damaged, false,
         "font atlas: byte 32: the checksum does not match (a damaged file) (build/font_atlas.bin); baking "
         "DejaVu "
         "Sans "
         "instead"},
    };
    // Empty bytes are reported as a missing file, not as one shorter than its header. A refusal
    // must log exactly one line, as the whole list is compared, and a good load logs nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLog log;
        FontAtlas atlas;
        EXPECT_EQ(
            game::loadGameFont(atlas, c.bytes, "build/font_atlas.bin", "baking DejaVu Sans instead", log),
            c.loads);
        EXPECT_EQ(atlas.ready(), c.loads);
        if (c.loads)
            EXPECT_TRUE(log.lines.empty());
        else
            EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
}

} // namespace
} // namespace engine
