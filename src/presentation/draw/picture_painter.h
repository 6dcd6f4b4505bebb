// What the header of every painter of named skill pictures declares: `xxxPictureNames(count)`
// gives every picture name it draws (for the gallery and the tests), and
// `paintXxx(batch, renderer, pixels, gameSeconds)` draws `renderer`'s picture inside `pixels` if it
// is one of them, else leaves it to the next painter and returns false.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Renderer;
class ShapeBatch;
} // namespace engine
