// Small colour helpers the painters share.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace game {

// A bright hue picked from a picture's name, the same every run: the colour of a picture that has
// no drawing of its own.
engine::Color pictureColor(std::string_view pictureName);

inline engine::Color times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace game
