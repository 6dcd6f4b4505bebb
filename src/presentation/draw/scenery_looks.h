// The looks of the battlefield's scenery as data: one sky, one sun or moon and a few layers of
// silhouettes per background picture, plus the menu's own. Painting them is scenery_layers.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/math.h"

namespace game {

// What a layer is made of; each style has its own shapes (scenery_layers.cpp).
enum class LayerStyle : uint8_t {
    Clouds,    // flat-bottomed puffs
    Mountains, // peaks with a lit and a shaded face
    Forest,    // rolling hills with cypresses and round trees
    Temples,   // pagodas and halls among cypresses
    Town,      // roofs and walls with a few lit windows
    Ground     // the ground the figures walk on: soil, grass tufts, pebbles, lanterns
};

struct SceneryLayer {
    LayerStyle style = LayerStyle::Mountains;
    // 1 moves exactly with the world, 0 stays on the screen; in between the layer lags behind.
    float parallax = 1;
    float baseY = 0;                // world y of the layer's foot line while the camera is at y = 0
    float tileWidth = 8;            // world units between hash tiles
    float low = 1, high = 2;        // the style's size range (peak heights, tree heights, cloud heights)
    engine::Color color;            // the silhouette
    engine::Color light;            // lit faces, grass, cloud tops
    engine::Color detail;           // trees, roofs, the ground's deep colour
    engine::Color glow{0, 0, 0, 0}; // windows and lanterns; alpha 0: none
    float haze = 0;                 // strength of the mist drawn over the layer's foot
    uint32_t seed = 1;
};

enum class SkyBody : uint8_t { None, Sun, Moon };

struct SceneryLook {
    std::string_view name;
    // The sky from the screen's bottom up: flat `horizon` to `horizonAt`, then to `middle` at
    // `middleAt`, then to `top` (fractions of the screen height).
    engine::Color horizon, middle, top;
    float horizonAt = 0.4f, middleAt = 0.65f;
    SkyBody body = SkyBody::None;
    engine::Vec2 bodyAt;     // x from the screen's centre and y from its bottom, in screen heights
    float bodyRadius = 0.6f; // world units
    engine::Color bodyColor, haloColor;
    int stars = 0;
    bool twinkle = false;
    std::array<SceneryLayer, 5> layers{};
    int layerCount = 0;
};

// The ground line the figures stand on (their feet), in world units.
inline constexpr float kGroundY = -2.6f;

// The look of a background picture ("background_0" ...); an unknown name gets background_0's.
const SceneryLook& sceneryLook(std::string_view picture);
// The title screen's backdrop.
const SceneryLook& menuLook();
// How many background pictures have a look of their own.
int sceneryLookCount();
const SceneryLook& sceneryLookAt(int index);

} // namespace game
