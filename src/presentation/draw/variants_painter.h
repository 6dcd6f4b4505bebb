// The pictures of the controller variants: the fast state's red streaks round the fighter
// ("fast_state_streaks", flames licking up and speed lines trailing behind it) and the automatic
// defence's flash ("auto_defence_flash", a bright shield ring breaking outwards). Both take the
// renderer's colour as their tint; the flash fades as that colour's alpha does.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* variantPictureNames(int& count);
bool paintVariant(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                  float gameSeconds);

} // namespace game
