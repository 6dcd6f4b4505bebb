// Paints what the engine shows this frame into a ShapeBatch: the scenery, the fighter's reach marks,
// every visible renderer through the main camera (figures, effects, pickups), the particle bursts,
// then the UI on top.
// Pure CPU, no GL, so every backend (and a test) can use it.
#pragma once

#include <cstdint>
#include <vector>

#include "presentation/draw/effect_painter.h"
#include "presentation/draw/figure_painter.h"
#include "presentation/draw/reach_painter.h"
#include "presentation/draw/scenery_painter.h"
#include "presentation/draw/ui_painter.h"

namespace engine {
class Engine;
class ShapeBatch;
class FontAtlas;
class ParticleSystem;
class Renderer;
class Resources;
struct DataError;
} // namespace engine

namespace game {

class ScenePainter {
public:
    ScenePainter();

    // Reads the data the pictures need (the fighters' looks); faults go into `errors`.
    void load(engine::Resources& resources, std::vector<engine::DataError>& errors);
    // Texts are drawn only once a font is set.
    void setFont(const engine::FontAtlas* font);

    // Clears `batch`, sets its view to the engine's screen size and fills it.
    void paint(engine::Engine& engine, engine::ShapeBatch& batch);

    const FigurePainter& figures() const { return figures_; }

private:
    FigurePainter figures_;
    EffectPainter effects_;
    SceneryPainter scenery_;
    ReachPainter reach_;
    UiPainter ui_;
    const engine::FontAtlas* font_ = nullptr;
    bool fighterTransforms_ = false; // this frame's: its centre button shows the flame, not the burst

    // What one frame draws, kept between frames so a steady frame allocates nothing.
    struct SortKey {
        int rank;
        int order;
        uint32_t index;
        engine::Renderer* renderer;
    };
    void sortBackToFront();
    static constexpr size_t kReserved = 1024;
    std::vector<engine::Renderer*> renderers_;
    std::vector<engine::ParticleSystem*> particles_;
    std::vector<SortKey> sortKeys_;
};

} // namespace game
