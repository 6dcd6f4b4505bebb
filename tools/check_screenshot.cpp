// Checks that a screenshot shows a scene: the PNG reads, it is not one flat colour, and each colour
// asked for covers enough of it (a fighter's palette, say).
//
//   check_screenshot FILE.png [#rrggbb:MIN_PIXELS ...]
//
// A pixel counts for a colour when each channel is within 24 of it. Exit 0 when all holds, 1 with
// the reason otherwise, 2 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

bool parseWant(const std::string& arg, int rgb[3], long& minimum) {
    if (arg.size() < 9 || arg[0] != '#' || arg[7] != ':') return false;
    const std::string hex = arg.substr(1, 6);
    char* end = nullptr;
    unsigned long value = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return false;
    minimum = std::strtol(arg.c_str() + 8, &end, 10);
    if (*end || minimum < 1) return false;
    rgb[0] = int(value >> 16 & 255), rgb[1] = int(value >> 8 & 255), rgb[2] = int(value & 255);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: check_screenshot FILE.png [#rrggbb:MIN_PIXELS ...]\n");
        return 2;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "check_screenshot: %s is not a readable PNG (%s)\n", argv[1],
                     stbi_failure_reason());
        return 1;
    }
    const long count = long(w) * h;
    std::set<unsigned> colours;
    for (long i = 0; i < count && colours.size() < 1000; i += 7)
        colours.insert(unsigned(pixels[i * 3]) << 16 | unsigned(pixels[i * 3 + 1]) << 8 | pixels[i * 3 + 2]);
    int status = 0;
    if (colours.size() < 50) {
        std::fprintf(stderr, "check_screenshot: %s is nearly flat (%zu colours)\n", argv[1], colours.size());
        status = 1;
    }
    for (int a = 2; a < argc; ++a) {
        int rgb[3];
        long minimum = 0;
        if (!parseWant(argv[a], rgb, minimum)) {
            std::fprintf(stderr, "check_screenshot: \"%s\" is not #rrggbb:MIN_PIXELS\n", argv[a]);
            stbi_image_free(pixels);
            return 2;
        }
        long found = 0;
        for (long i = 0; i < count; ++i) {
            const unsigned char* p = pixels + i * 3;
            if (std::abs(p[0] - rgb[0]) <= 24 && std::abs(p[1] - rgb[1]) <= 24 &&
                std::abs(p[2] - rgb[2]) <= 24)
                ++found;
        }
        if (found < minimum) {
            std::fprintf(stderr, "check_screenshot: %s has %ld pixels of %s, wanted %ld\n", argv[1], found,
                         argv[a], minimum);
            status = 1;
        }
    }
    stbi_image_free(pixels);
    if (status == 0) std::printf("check_screenshot: %s shows the scene (%dx%d)\n", argv[1], w, h);
    return status;
}
