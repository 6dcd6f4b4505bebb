#include "platform/render/shaders.h"

#include <cstddef>

#include "platform/render/shape_batch.h"

namespace engine {
namespace {

// Positions reach a few thousand pixels, beyond what a 16-bit float holds to the pixel, so the
// vertex stage keeps highp (always present there in ES 2).
constexpr const char* kVertexSource = R"(#version 100
precision highp float;
uniform vec2 u_viewSize;
attribute vec2 a_position;
attribute vec2 a_local;
attribute vec2 a_params;
attribute vec2 a_extra;
attribute vec4 a_color;
attribute vec4 a_color2;
attribute float a_kind;
varying vec4 v_color;
varying vec4 v_color2;
varying vec2 v_local;
varying vec2 v_params;
varying vec2 v_extra;
varying float v_kind;
void main() {
    v_color = a_color;
    v_color2 = a_color2;
    v_local = a_local;
    v_params = a_params;
    // A sector's turn is the same at every pixel: its cosine and sine are taken here, once per corner.
    float turn = a_params.y * 6.2831853;
    v_extra = a_kind > 5.5 ? vec2(cos(turn), sin(turn)) : a_extra;
    v_kind = a_kind;
    gl_Position = vec4(a_position / u_viewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distances are taken in highp where the device has it: a full-screen circle's local offsets
// run to a thousand pixels, and mediump would step its edge by half a pixel or more.
// The dither shifts each channel by under half a step of an 8-bit target; its noise is taken in
// highp where there is one (pixel positions run to thousands).
// Glyphs read a distance field (edge at 0.5): the vertex carries how fast the value changes per
// screen pixel at the text's size, since ES 2 has no fwidth without an extension.
// A sector's straight edges are the two half-planes through the centre at 0 and fill × 360°
// (the vertex stage hands over that turn's cosine and sine): up to half a turn the wedge is where
// both hold, beyond it where either does. A rimmed circle or line carries its rim's width in
// v_extra.x and the rim's colour in v_color2: inside the rim the shape's own colour shows.
constexpr const char* kFragmentSource = R"(#version 100
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define EDGE_P highp
#else
#define EDGE_P mediump
#endif
uniform sampler2D u_atlas;
varying vec4 v_color;
varying vec4 v_color2;
varying EDGE_P vec2 v_local;
varying EDGE_P vec2 v_params;
varying EDGE_P vec2 v_extra;
varying float v_kind;

float coverage(EDGE_P float d) {
    return clamp(0.5 - d, 0.0, 1.0);
}

// Interleaved gradient noise: a fixed pattern of thresholds that looks random, from one dot
// product of the pixel's position; cheap enough for every pixel of a software rasteriser.
float dither() {
    EDGE_P float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return (n - 0.5) / 255.0;
}

void main() {
    vec4 color = v_color;
    if (v_kind < 0.5) {
    } else if (v_kind < 1.5) {
        EDGE_P float r = length(v_local);
        EDGE_P float d = r - v_params.x;
        if (v_params.y > 0.0) {
            d = max(d, v_params.x - v_params.y - r);
        }
        if (v_extra.x > 0.0) {
            color = mix(v_color2, v_color, coverage(d + v_extra.x));
        }
        color *= coverage(d);
    } else if (v_kind < 2.5) {
        EDGE_P vec2 q = vec2(max(abs(v_local.x) - v_params.x, 0.0), v_local.y);
        EDGE_P float d = length(q) - v_params.y;
        if (v_extra.x > 0.0) {
            color = mix(v_color2, v_color, coverage(d + v_extra.x));
        }
        color *= coverage(d);
    } else if (v_kind < 3.5) {
        color = mix(v_color, v_color2, clamp(v_local.x, 0.0, 1.0));
        color.rgb += vec3(dither());
    } else if (v_kind < 4.5) {
        float value = texture2D(u_atlas, v_local).a;
        color *= clamp((value - 0.5 + v_params.y) / v_params.x + 0.5, 0.0, 1.0);
    } else if (v_kind < 5.5) {
        EDGE_P vec2 q = abs(v_local) - v_params + vec2(v_extra.x);
        EDGE_P float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_extra.x;
        if (v_extra.y > 0.0) {
            d = max(d, -d - v_extra.y);
        }
        color = mix(v_color, v_color2, clamp(v_local.y / (2.0 * v_params.y) + 0.5, 0.0, 1.0));
        color.rgb += vec3(dither());
        color *= coverage(d);
    } else {
        EDGE_P float d = length(v_local) - v_params.x;
        if (v_params.y < 1.0) {
            EDGE_P float fromTop = -v_local.x;
            EDGE_P float toEnd = v_local.x * v_extra.x - v_local.y * v_extra.y;
            d = max(d, v_params.y <= 0.5 ? max(fromTop, toEnd) : min(fromTop, toEnd));
        }
        color *= coverage(d);
    }
    gl_FragColor = color;
}
)";

constexpr ShapeAttribute kAttributes[] = {
    {"a_position", 2, false, offsetof(ShapeVertex, position)},
    {"a_local", 2, false, offsetof(ShapeVertex, local)},
    {"a_params", 2, false, offsetof(ShapeVertex, params)},
    {"a_extra", 2, false, offsetof(ShapeVertex, extra)},
    {"a_color", 4, true, offsetof(ShapeVertex, color)},
    {"a_color2", 4, true, offsetof(ShapeVertex, color2)},
    {"a_kind", 1, false, offsetof(ShapeVertex, kind)},
};

} // namespace

const char* shapeVertexShaderSource() { return kVertexSource; }
const char* shapeFragmentShaderSource() { return kFragmentSource; }
std::span<const ShapeAttribute> shapeVertexAttributes() { return kAttributes; }

} // namespace engine
