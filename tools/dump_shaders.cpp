// Writes the shape shaders to two files, so a GLSL ES 1.00 compiler can check them at test time.
#include <cstdio>

#include "platform/render/shaders.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dump_shaders VERTEX_FILE FRAGMENT_FILE\n");
        return 2;
    }
    const char* sources[2] = {engine::shapeVertexShaderSource(), engine::shapeFragmentShaderSource()};
    for (int i = 0; i < 2; ++i) {
        std::FILE* f = std::fopen(argv[1 + i], "w");
        if (!f || std::fputs(sources[i], f) < 0 || std::fclose(f) != 0) {
            std::fprintf(stderr, "dump_shaders: cannot write %s\n", argv[1 + i]);
            return 1;
        }
    }
    return 0;
}
