// Fighters and enemies as posed stick figures: a skeleton posed from the animator's state, time
// and pose keys, coloured and dressed by the figure's look (the fighters' from assets/roster.json,
// the enemies' by kind), mirrored when it faces left, tumbling and fading when it is defeated.
#pragma once

#include <vector>

#include "platform/math.h"
#include "presentation/draw/figure_looks.h"
#include "presentation/draw/paint_context.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
class ShapeBatch;
struct DataError;
} // namespace engine

namespace game {

class Roster;

class FigurePainter {
public:
    // Takes the fighters' looks from the roster; a look the painters cannot draw (an unknown
    // accessory) is reported into `errors`, and that fighter keeps its default look. Until then
    // there are no fighter looks, and every fighter picture draws its default look.
    void load(const Roster& roster, std::vector<engine::DataError>& errors);

    // Draws the figure whose picture is `renderer`, owned by `owner` (the tagged "Player" or
    // "Enemy" object with the animator), standing on the bottom of `pixels` (its box on screen).
    void paint(PaintContext& context, const engine::Renderer& renderer, const engine::GameObject& owner,
               engine::Box pixels) const;

    // A fighter's head and shoulders with its accessory on a round dark badge filling `rect`
    // (HUD portraits, the roster later). An id out of range draws fighter 0.
    void paintPortrait(engine::ShapeBatch& batch, int fighterId, engine::Box rect) const;

    // Fighter 0's look for an id outside the roster (the default look without a roster).
    const FighterLook& fighterLook(int id) const;

private:
    std::vector<FighterLook> looks_;
    FighterLook fallback_ = defaultFighterLook(0);
};

// A fighter or enemy picture sits on a child of the tagged object that carries the animator;
// null when `o` belongs to neither.
const engine::GameObject* figureOwner(const engine::GameObject& o);

} // namespace game
