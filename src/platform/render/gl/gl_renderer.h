// Draws a ShapeBatch with the one shape program on an OpenGL ES 2 context (the caller makes the
// context current first), and reads the frame back into a PNG file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/viewport.h"

namespace engine {

class FontAtlas;
class Log;
class ShapeBatch;

class GlRenderer {
public:
    // Compiles and links the shape program and makes the buffers. False, after logging why, when
    // the context cannot run it.
    bool init(Log& log);
    ~GlRenderer();

    // Uploads the font atlas (again, after a new bake); glyph quads sample it from then on. An atlas
    // that is not baked drops the texture.
    void setAtlas(const FontAtlas& atlas);

    // Clears the drawable and draws every batch range in order into `viewport`.
    void draw(const ShapeBatch& batch, const Viewport& viewport, int drawableWidth, int drawableHeight);
    // Reads the current back buffer (before the swap) and writes it as PNG, top row first.
    bool saveScreenshot(const std::string& path, int width, int height, Log& log);

private:
    uint32_t program_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t atlasTexture_ = 0;
    int viewSizeLocation_ = -1;
    int atlasLocation_ = -1;
    int attributeLocations_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

} // namespace engine
