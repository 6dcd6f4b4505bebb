// The build's bake step: DejaVu Sans and its bold face baked once into the atlas file the game loads
// in its first frame, so no player waits for a bake. Writes beside OUT first and renames, so a
// failed bake never leaves half a file for the game to refuse.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"

namespace {

std::vector<uint8_t> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake_font_atlas REGULAR.ttf BOLD.ttf OUT\n");
        return 2;
    }
    const std::vector<uint8_t> regular = readFile(argv[1]), bold = readFile(argv[2]);
    for (int i : {1, 2})
        if ((i == 1 ? regular : bold).empty()) {
            std::fprintf(stderr, "bake_font_atlas: cannot read %s (install fonts-dejavu-core)\n", argv[i]);
            return 1;
        }
    engine::FontAtlas atlas;
    std::string error;
    if (!atlas.bake(regular, bold, error)) {
        std::fprintf(stderr, "bake_font_atlas: %s\n", error.c_str());
        return 1;
    }
    const std::string partial = std::string(argv[3]) + ".partial";
    if (!writeFile(partial, atlas.save()) || std::rename(partial.c_str(), argv[3]) != 0) {
        std::fprintf(stderr, "bake_font_atlas: cannot write %s\n", argv[3]);
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
