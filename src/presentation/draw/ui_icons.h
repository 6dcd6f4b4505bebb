// The HUD's and menus' named icons ("icon_pause", "icon_coin", ...), drawn from shapes: white or in
// their own colours, tinted by the image's colour, with a soft drop shadow so they stand off a button.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class ShapeBatch;
}

namespace game {

// Draws `name` centred in the largest square inside `rect`. `on` picks the state of a two-state icon
// named without it ("icon_sound" shows on or off). False, drawing nothing, for a name it does not know.
bool paintIcon(engine::ShapeBatch& batch, std::string_view name, engine::Box rect, engine::Color tint,
               bool on = true);

} // namespace game
