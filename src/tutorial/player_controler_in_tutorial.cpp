/*
 * Registers the tutorial's fighter as a PlayerController that adds no fields.
 */
#include "tutorial/player_controler_in_tutorial.h"

namespace game {

void PlayerControlerInTutorial::describe(engine::TypeBuilder<PlayerControlerInTutorial>& t) {
    t.base<PlayerController>();
}

} // namespace game
