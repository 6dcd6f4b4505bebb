// GLSL ES 1.00 sources of the one program that draws every ShapeBatch vertex, so the same text
// compiles on desktop OpenGL ES 2 and WebGL 1, plus the names and layout the backend binds.
#pragma once

#include <cstddef>
#include <span>

namespace engine {

const char* shapeVertexShaderSource();
const char* shapeFragmentShaderSource();

// Screen size in pixels (vec2): ShapeBatch::viewSize().
inline constexpr const char* kShapeViewSizeUniform = "u_viewSize";
// The font atlas (a one-channel distance field, FontAtlas::pixels()) read from .a: upload it as
// GL_ALPHA, which samples as (0, 0, 0, a) on ES 2 and WebGL 1 alike, on texture unit 0.
inline constexpr const char* kShapeAtlasUniform = "u_atlas";

// One entry per shader attribute, for glVertexAttribPointer with stride sizeof(ShapeVertex).
// Byte attributes are GL_UNSIGNED_BYTE, normalised; the others GL_FLOAT.
struct ShapeAttribute {
    const char* name;
    int components;
    bool normalizedBytes;
    std::size_t offset;
};
std::span<const ShapeAttribute> shapeVertexAttributes();

} // namespace engine
