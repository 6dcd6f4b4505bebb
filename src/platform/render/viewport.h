// Where the game's picture goes in a window: scaled to the window's height, as wide as the window
// allows between 16:9 and 21:9 (a wider window sees more of the battlefield, never a stretched
// one); outside that range the picture keeps the nearest allowed shape and bars fill the rest.
#pragma once

namespace engine {

struct Viewport {
    int x = 0, y = 0; // from the window's bottom left, in drawable pixels
    int width = 1, height = 1;

    // A window pixel (origin top left) inside the picture, turned into the picture's own pixels
    // (origin top left as well). False outside the picture (on a bar).
    bool windowToPicture(float wx, float wy, int windowHeight, float& px, float& py) const {
        px = wx - float(x);
        py = wy - float(windowHeight - (y + height));
        return px >= 0 && py >= 0 && px < float(width) && py < float(height);
    }
};

constexpr float kNarrowestAspect = 16.0f / 9.0f;
constexpr float kWidestAspect = 21.0f / 9.0f;

inline Viewport fitGameViewport(int windowWidth, int windowHeight) {
    Viewport v;
    if (windowWidth <= 0 || windowHeight <= 0) return v;
    float aspect = float(windowWidth) / float(windowHeight);
    if (aspect < kNarrowestAspect) {
        v.width = windowWidth;
        v.height = int(float(windowWidth) / kNarrowestAspect + 0.5f);
    } else if (aspect > kWidestAspect) {
        v.height = windowHeight;
        v.width = int(float(windowHeight) * kWidestAspect + 0.5f);
    } else {
        v.width = windowWidth;
        v.height = windowHeight;
    }
    if (v.width < 1) v.width = 1;
    if (v.height < 1) v.height = 1;
    v.x = (windowWidth - v.width) / 2;
    v.y = (windowHeight - v.height) / 2;
    return v;
}

} // namespace engine
