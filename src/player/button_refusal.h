// A press the game turns down on an item or throw button: the button shakes and flashes (its
// painter reads Button::refusedAt) and the trace says which button and why. The sound is the
// caller's, since each kind of button has its own.
#pragma once

namespace engine {
class Component;
}

namespace game {

// `why`: "noStock", "coolingDown", "busy" or "fullHealth".
void refusePress(engine::Component& button, const char* why);

} // namespace game
