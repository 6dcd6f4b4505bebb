// The atlas as a file: what the build's bake step writes and the game loads in its first frame.
// Little-endian 32-bit words and floats (the desktop's and the browser's byte order alike).
#include <cmath>
#include <cstring>

#include "platform/render/font_atlas.h"

namespace engine {
namespace {

// The first four bytes of the file. load compares them before it reads a single header word, so a
// file of another kind is refused at byte 0.
constexpr char kMark[4] = {'G', 'F', 'A', 'T'};
// The mark, the version, the sides, the faces, the glyph and ASCII counts, the body's size and its
// checksum.
constexpr std::size_t kHeaderBytes = FontAtlas::kFileHeaderBytes;
// Four Vec2 pairs and the advance, 36 bytes a glyph. Writer::glyph, Reader::glyph and this count
// must change together, because bodyBytes sizes the body from it.
constexpr std::size_t kGlyphFloats = 9;
constexpr std::size_t kMetricFloats = 4;

// FNV-1a: enough to tell a damaged or cut file from the one the bake wrote.
uint32_t checksum(std::span<const uint8_t> bytes) {
    // An empty span returns this starting value. The multiplication wraps modulo 2^32, which
    // unsigned arithmetic defines, so the sum is the same on every platform.
    uint32_t h = 2166136261u;
    for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

// Appends to a vector it only refers to, so that vector must outlive the Writer. save uses one for
// the body and a second for the header.
struct Writer {
    std::vector<uint8_t>& out;
    void word(uint32_t v) {
        // Lowest byte first: 0x01020304 goes out as 04 03 02 01. Shifting keeps the file's order
        // independent of the machine's.
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void number(float f) {
        uint32_t v;
        // Copies the float's bits, so a metric comes back from load exactly as it was baked, with
        // no rounding.
        std::memcpy(&v, &f, 4);
        word(v);
    }
    void glyph(const Glyph& g) {
        for (float f : {g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y, g.offset.x, g.offset.y, g.size.x,
                        g.size.y, g.advance})
            number(f);
    }
};

// Walks the file with `at` counted from its first byte, header included. Nothing here checks
// bounds: load proves the sizes first, and a read past the end would be undefined.
struct Reader {
    std::span<const uint8_t> in;
    std::size_t at = 0;
    uint32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(in[at + std::size_t(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float number() {
        const uint32_t v = word();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    Glyph glyph() {
        Glyph g;
        // A braced list evaluates left to right, so x is read before y, as Writer::glyph wrote
        // them. Function arguments would not promise that order.
        g.uvMin = {number(), number()};
        g.uvMax = {number(), number()};
        g.offset = {number(), number()};
        g.size = {number(), number()};
        g.advance = number();
        return g;
    }
};

// A power of two has one bit set: 512 & 511 is 0, while 768 & 767 leaves 512. Zero would pass that
// test, hence the lower bound; the upper one keeps width × height within 32 bits.
bool powerOfTwo(uint32_t side) { return side >= 1 && side <= 4096 && (side & (side - 1)) == 0; }

// The exact body length for these counts. A face takes 16 + 105 × 37 + 95 × 95 × 4 = 40001 bytes,
// the 37 being a glyph's 36 and its found flag; two faces on a 1024×512 atlas make 36 + 80002 +
// 524288 = 604326.
std::size_t bodyBytes(uint32_t faces, uint32_t width, uint32_t height) {
    const std::size_t perFace = kMetricFloats * 4 +
                                std::size_t(FontAtlas::kGlyphSlots) * (kGlyphFloats * 4 + 1) +
                                std::size_t(FontAtlas::kAsciiSlots) * FontAtlas::kAsciiSlots * 4;
    return kGlyphFloats * 4 + perFace * faces + std::size_t(width) * height;
}

} // namespace

uint32_t FontAtlas::fileChecksum(std::span<const uint8_t> body) { return checksum(body); }

// The body is built first because the header holds its size and checksum. The order of the writes
// here is the format: load reads the same sequence back, so a change to one needs the other and a
// new kFileVersion.
std::vector<uint8_t> FontAtlas::save() const {
    std::vector<uint8_t> body;
    // An atlas that was never baked gives no bytes at all, which load refuses as shorter than a
    // header.
    if (!ready()) return body;
    Writer w{body};
    const int faceCount = hasBold_ ? 2 : 1;
    w.glyph(box_);
    for (int f = 0; f < faceCount; ++f) {
        const Face& face = faces_[f];
        for (float m : {face.ascent, face.descent, face.lineGap, face.capHeight}) w.number(m);
        for (const Glyph& g : face.glyphs) w.glyph(g);
        // One whole byte per flag: vector<bool> packs its bits and has no byte array to copy from.
        for (bool found : face.found) body.push_back(found ? 1 : 0);
        for (float k : face.kerning) w.number(k);
    }
    body.insert(body.end(), pixels_.begin(), pixels_.end());

    std::vector<uint8_t> file(kMark, kMark + 4);
    Writer h{file};
    for (uint32_t v : {kFileVersion, uint32_t(width_), uint32_t(height_), uint32_t(faceCount),
                       uint32_t(kGlyphSlots), uint32_t(kAsciiSlots), uint32_t(body.size()), checksum(body)})
        h.word(v);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Every check comes before the first member is filled, and each relies on those above it: the
// length makes the header readable, the version gives its words their meaning, and the bounded
// counts and sides make the expected size computable.
bool FontAtlas::load(std::span<const uint8_t> file, std::string& error) {
    *this = FontAtlas{};
    // Each refusal names the byte where the part it refuses starts, as a line would in a text file.
    const auto fail = [&](std::size_t at, const std::string& why) {
        error = "font atlas: byte " + std::to_string(at) + ": " + why;
        *this = FontAtlas{};
        return false;
    };
    if (file.size() < kHeaderBytes)
        return fail(file.size(),
                    "the file is " + std::to_string(file.size()) + " bytes, shorter than its header");
    if (std::memcmp(file.data(), kMark, 4) != 0) return fail(0, "the file is not a font atlas");
    Reader r{file, 4};
    const uint32_t version = r.word(), width = r.word(), height = r.word(), faces = r.word(),
                   glyphs = r.word(), ascii = r.word(), size = r.word(), sum = r.word();
    if (version != kFileVersion)
        return fail(4, "the file is version " + std::to_string(version) + ", this game reads version " +
                           std::to_string(kFileVersion) + " (rebuild to bake it again)");
    if (glyphs != uint32_t(kGlyphSlots) || ascii != uint32_t(kAsciiSlots) || (faces != 1 && faces != 2))
        return fail(16, "the file holds " + std::to_string(faces) + " faces of " + std::to_string(glyphs) +
                            " glyphs, not the game's 1 or 2 faces of " + std::to_string(kGlyphSlots));
    if (!powerOfTwo(width) || !powerOfTwo(height))
        return fail(8, "the atlas is " + std::to_string(width) + "×" + std::to_string(height) +
                           ", not power-of-two sides up to 4096");
    const std::size_t expected = bodyBytes(faces, width, height);
    // Both the size the header states and the bytes really there must match. This is what lets the
    // Reader run unchecked through the body below.
    if (size != expected || file.size() - kHeaderBytes != expected)
        return fail(28, "the file has " + std::to_string(file.size() - kHeaderBytes) +
                            " bytes after its header, its " + "counts make " + std::to_string(expected) +
                            " (a cut or padded file)");
    if (checksum(file.subspan(kHeaderBytes)) != sum)
        return fail(32, "the checksum does not match (a damaged file)");

    box_ = r.glyph();
    for (uint32_t f = 0; f < faces; ++f) {
        Face& face = faces_[f];
        face.ascent = r.number();
        face.descent = r.number();
        face.lineGap = r.number();
        face.capHeight = r.number();
        face.glyphs.resize(std::size_t(kGlyphSlots));
        for (Glyph& g : face.glyphs) g = r.glyph();
        face.found.resize(std::size_t(kGlyphSlots));
        for (std::size_t i = 0; i < face.found.size(); ++i) face.found[i] = file[r.at++] != 0;
        face.kerning.resize(std::size_t(kAsciiSlots) * kAsciiSlots);
        for (float& k : face.kerning) k = r.number();
    }
    hasBold_ = faces == 2;
    width_ = int(width);
    height_ = int(height);
    // The Reader has passed the box and the faces, so what remains is exactly width × height
    // bytes. Filling pixels_ is also what makes ready() true.
    const auto pixels = file.subspan(r.at);
    pixels_.assign(pixels.begin(), pixels.end());
    return true;
}

} // namespace engine
