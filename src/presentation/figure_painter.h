// Fighters and enemies as posed stick figures: a skeleton posed from the animator's state, time
// and pose keys, coloured and dressed by the figure's look.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "presentation/paint_context.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
class Resources;
struct DataError;
} // namespace engine

namespace game {

class FigurePainter {
public:
    // Reads the fighters' looks (assets/roster.json); faults are reported into `errors`.
    void load(engine::Resources& resources, std::vector<engine::DataError>& errors);

    // Draws the figure whose picture is `renderer`, owned by `owner` (the tagged "Player" or
    // "Enemy" object with the animator), inside `pixels` (its box on screen).
    void paint(PaintContext& context, const engine::Renderer& renderer, const engine::GameObject& owner,
               engine::Box pixels) const;

    // A fighter's head and shoulders filling `rect` (HUD portraits, the roster later).
    void paintPortrait(engine::ShapeBatch& batch, int fighterId, engine::Box rect) const;
};

// A fighter or enemy picture sits on a child of the tagged object that carries the animator;
// null when `o` belongs to neither.
const engine::GameObject* figureOwner(const engine::GameObject& o);

} // namespace game
