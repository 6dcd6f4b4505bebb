// The drawings behind the dash painter: one entry per look, each a mote (one piece of its trail:
// a spark, a petal, a shard) drawn at a point of the fighter's path as it ages, and how its motes
// stream away. The painter places the motes and the bursts; an entry only says what one looks like.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math.h"

namespace engine {
class ShapeBatch;
}

namespace game {

// What every mote of one frame is drawn with.
struct DashPen {
    engine::ShapeBatch& batch;
    float scale;   // pixels per world unit
    float facing;  // the way the dash runs: +1 right, -1 left
    float seconds; // game time
    engine::Color tint;
};

struct Mote {
    engine::Vec2 at; // pixels
    float age;       // 0 when it appears, 1 when it is gone
    uint32_t seed;   // its own, the same every frame
};

struct DashDrawing {
    std::string_view name; // the picture
    engine::Color main, second;
    float drift;   // how fast its motes stream back from the path, world units a second
    float rise;    // how fast they climb (below 0: they fall), world units a second
    float spread;  // how far above and below the path they scatter, world units
    float lift;    // where the path runs, above (below 0: under) the fighter's middle, world units
    float ribbon;  // the width of a faint band along the path, world units (0: none)
    int perSample; // motes left at each frame of the dash
    void (*mote)(const DashPen&, const DashDrawing&, const Mote&);
};

// The table, in the order of the fighters that wear them.
const DashDrawing* dashDrawings(int& count);

} // namespace game
