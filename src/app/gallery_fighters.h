// What the galleries share: bringing the next fighter of the roster onto the field the way the match
// set-up brings one in, naming the component a skill button of the fighter casts, and the caption.
#pragma once

#include <string>

namespace engine {
class Engine;
class Text;
} // namespace engine

namespace game {

class PlayerController;

// The fighter on the field leaves it, and fighter `id` comes in where it stood, with its own HUD
// pictures and the camera on it; what is left of the last crowd goes. False when there is no such
// fighter, or none on the field to take over from.
bool bringInFighter(engine::Engine& e, int id);

// The class of the skill the fighter's skill-`pair` buttons cast (1, 2 or 3): its own overridable
// skill, its named-state slot, or both joined by " + " when the slot's state calls the other (the
// plain named slot is left out then); empty when it has neither.
std::string skillClassOf(const PlayerController& fighter, int pair);

// A gallery's caption: large bold light-gold text at the top of the match scene's Canvas, `width`
// pixels wide; null with `error` said when the scene has no Canvas.
engine::Text* galleryCaption(engine::Engine& e, const char* name, float width, std::string& error);

} // namespace game
