// What our own advertising network shows, drawn over the game as a real network's views would be:
// the banner at the bottom of the screen, the full-screen promotion with its close mark, and the
// rewarded video with its countdown and close button. Pure CPU into the frame's ShapeBatch.
#pragma once

namespace engine {
struct AdsOnScreen;
class Engine;
class FontAtlas;
class ShapeBatch;
} // namespace engine

namespace game {

// Draws what the network says it has on screen (AdsSdk::onScreen); a network that reports nothing
// draws nothing.
void paintHouseAds(engine::Engine& engine, const engine::AdsOnScreen& view, engine::ShapeBatch& batch,
                   const engine::FontAtlas* font);

} // namespace game
