/*
 * Draws a ShapeBatch with OpenGL ES 2: one shader program, one vertex and one index buffer
 * refilled for each non-empty frame, and one texture for the font atlas. init must succeed first,
 * since draw uses the program, buffers and locations it stores. setAtlas uploads the glyphs, and
 * draw binds them on texture unit 0 and issues one call per range of the batch. saveScreenshot
 * reads the drawn frame back into a PNG. All of this, the destructor included, needs the same GL
 * context current.
 */
#include "platform/render/gl/gl_renderer.h"

#include <GLES2/gl2.h>

#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/shaders.h"
#include "platform/render/shape_batch.h"
#include "platform/services.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Returns the shader's name, or 0 after logging the driver's message; GL never gives 0 to a real
// shader, so init can test for it.
GLuint compile(GLenum kind, const char* source, Log& log) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log.write(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " shader does not compile: " + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool GlRenderer::init(Log& log) {
    GLuint vs = compile(GL_VERTEX_SHADER, shapeVertexShaderSource(), log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, shapeFragmentShaderSource(), log);
    // Tested only after both have compiled, so one run logs the errors of both shaders.
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Only marks the shaders for deletion: GL keeps them while they are attached and frees them
    // along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        log.write(std::string("shape program does not link: ") + text);
        return false;
    }
    viewSizeLocation_ = glGetUniformLocation(program_, kShapeViewSizeUniform);
    atlasLocation_ = glGetUniformLocation(program_, kShapeAtlasUniform);
    auto attributes = shapeVertexAttributes();
    // A location is -1 when the linked program does not use that attribute; draw skips those. The
    // second bound keeps the loop inside attributeLocations_.
    for (size_t i = 0; i < attributes.size() && i < std::size(attributeLocations_); ++i)
        attributeLocations_[i] = glGetAttribLocation(program_, attributes[i].name);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // glGetError also reports an error recorded before init and not yet read, so that makes init
    // return false too.
    return glGetError() == GL_NO_ERROR;
}

// Can be called again with another atlas: the texture name is kept and glTexImage2D replaces its
// image, whatever the new size. An atlas that is not ready drops the texture, and draw then binds
// texture 0.
void GlRenderer::setAtlas(const FontAtlas& atlas) {
    if (!atlas.ready()) {
        if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
        atlasTexture_ = 0;
        return;
    }
    if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // GL_ALPHA samples as (0, 0, 0, a) on ES 2 and WebGL 1, which is what the shader reads; rows are
    // single bytes, so no row padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlas.width(), atlas.height(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    // The distance field is read between texels at every size, and without mipmaps the texture is
    // complete whatever its sides.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With linear filtering, a repeating texture would blend texels at one border with those of
    // the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::~GlRenderer() {
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (program_) glDeleteProgram(program_);
}

void GlRenderer::draw(const ShapeBatch& batch, const Viewport& viewport, int drawableWidth,
                      int drawableHeight) {
    // The bars around a picture of another shape than the window's stay black.
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    // glClear ignores the viewport and so blackens the bars too. It comes before the empty-batch
    // return, so a frame without shapes is black instead of keeping old contents.
    glClear(GL_COLOR_BUFFER_BIT);
    if (batch.indexCount() == 0) return;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);

    glEnable(GL_BLEND);
    // Expects colours already multiplied by their alpha: half-transparent white arrives as (0.5,
    // 0.5, 0.5, 0.5) and adds 0.5 to half of what lies below.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    Vec2 view = batch.viewSize();
    glUniform2f(viewSizeLocation_, view.x, view.y);
    if (atlasLocation_ >= 0) glUniform1i(atlasLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);

    // The whole frame in one upload; each range then points the attributes at its first vertex.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertexCount() * sizeof(ShapeVertex)),
                 batch.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indexCount() * sizeof(uint16_t)),
                 batch.indices().data(), GL_STREAM_DRAW);

    auto attributes = shapeVertexAttributes();
    for (size_t i = 0; i < attributes.size() && i < std::size(attributeLocations_); ++i)
        if (attributeLocations_[i] >= 0) glEnableVertexAttribArray(GLuint(attributeLocations_[i]));
    // Indices are 16-bit and ES 2 has no base-vertex draw, so each range counts its indices from
    // its own first vertex. With firstVertex 60000, index 3 fetches vertex 60003. Depth testing is
    // off, so later ranges cover earlier ones.
    for (const BatchRange& range : batch.batches()) {
        const size_t base = size_t(range.firstVertex) * sizeof(ShapeVertex);
        for (size_t i = 0; i < attributes.size() && i < std::size(attributeLocations_); ++i) {
            if (attributeLocations_[i] < 0) continue;
            const ShapeAttribute& a = attributes[i];
            // The pointer is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this call,
            // so vertexBuffer_ must still be bound. Normalized bytes reach the shader as 0 to 1,
            // 255 becoming 1.0.
            glVertexAttribPointer(GLuint(attributeLocations_[i]), a.components,
                                  a.normalizedBytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                                  a.normalizedBytes ? GL_TRUE : GL_FALSE, GLsizei(sizeof(ShapeVertex)),
                                  reinterpret_cast<const void*>(base + a.offset));
        }
        // The last argument is an offset in bytes, two per index: firstIndex 300 starts at byte
        // 600.
        glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(size_t(range.firstIndex) * 2));
    }
    // Enabled arrays are context state, and one left on would be fetched by later draws with other
    // programs.
    for (size_t i = 0; i < attributes.size() && i < std::size(attributeLocations_); ++i)
        if (attributeLocations_[i] >= 0) glDisableVertexAttribArray(GLuint(attributeLocations_[i]));
}

// Reads the framebuffer bound now, so call it after draw and before the buffers are swapped; a
// swap may leave the back buffer undefined.
bool GlRenderer::saveScreenshot(const std::string& path, int width, int height, Log& log) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    // The vector has no room for row padding. An alignment of 8 set elsewhere would stretch a
    // 3-pixel row from 12 to 16 bytes and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log.write("screenshot: reading the frame back failed (GL error " + std::to_string(error) + ")");
        return false;
    }
    // GL's rows run bottom up; PNG's top down. The frame is opaque, whatever the blending left in alpha.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // For a height of 720, output row 0 comes from row 719 and row 719 from row 0.
        const uint8_t* from = pixels.data() + size_t(height - 1 - y) * row;
        uint8_t* to = flipped.data() + size_t(y) * row;
        for (size_t x = 0; x < row; x += 4) {
            to[x] = from[x];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x + 2];
            to[x + 3] = 255;
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        log.write("screenshot: cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

} // namespace engine
