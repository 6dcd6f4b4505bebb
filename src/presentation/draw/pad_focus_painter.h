// The game pad's focus mark: a bright rounded frame around the button the pad stands on, breathing
// gently so it reads as "here" against any panel (engine::PadFocus says which button).
#pragma once

namespace engine {
class Engine;
class ShapeBatch;
} // namespace engine

namespace game {

void paintPadFocus(engine::Engine& engine, engine::ShapeBatch& batch);

} // namespace game
