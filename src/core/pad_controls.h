// What the game pad does in this game, in one table: during a fight its left and right (d-pad,
// stick, shoulder buttons) are the taps on that side, through the arrow keys' path; the face buttons
// press the HUD's eleven buttons, a trigger held picking the second or third of each; Start presses
// the pause button (and Resume on the pause panel); Back is the back key. Anywhere else (the menu,
// the pause and game-over panels) the pad moves the engine's focus mark over the buttons up.
#pragma once

namespace engine {
class Engine;
}

namespace game {

// Step 1 of every frame (Engine::onPadInput): this frame's pad presses become keys and presses.
void routePadInput(engine::Engine& engine);

} // namespace game
