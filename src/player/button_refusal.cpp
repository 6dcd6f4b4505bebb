/*
 * Passes a refusal to the button's Button component, if it has one, and traces the button's name
 * and the reason either way.
 */
#include "player/button_refusal.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace game {

void refusePress(engine::Component& button, const char* why) {
    if (auto* b = button.gameObject().GetComponent<engine::Button>()) b->refuse();
    engine::Engine& e = button.engine();
    e.traceLine("refused").text("button", button.gameObject().name).text("why", why);
}

} // namespace game
