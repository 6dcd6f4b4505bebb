/*
 * Gathers its object's texts once in Start, then drives their opacity and size from one shared
 * sine wave.
 */
#include "presentation/attract_banner.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

namespace {
constexpr double kTau = 6.283185307179586;
} // namespace

void AttractBanner::describe(engine::TypeBuilder<AttractBanner>& t) {
    t.base<engine::Component>()
        .field("pulseSeconds", &AttractBanner::pulseSeconds)
        .field("lowestAlpha", &AttractBanner::lowestAlpha);
}

void AttractBanner::Start() {
    for (const auto& c : gameObject().components())
        if (auto* text = dynamic_cast<engine::Text*>(c.get())) texts_.push_back({text, text->fontSize});
}

void AttractBanner::Update() {
    // A pulse of 0.05 s or less becomes 1 s, which also rules out dividing by zero.
    const double period = pulseSeconds > 0.05f ? double(pulseSeconds) : 1.0;
    const float phase = float(0.5 + 0.5 * std::sin(engine().time.unscaledTime * kTau / period));
    for (Pulsed& p : texts_) {
        engine::Text* text = p.text.get();
        if (!text) continue;
        text->color.a = lowestAlpha + (1 - lowestAlpha) * phase;
        // Scaled from the stored size, since scaling the current one would compound: 50 swings
        // between 48 and 51.
        text->fontSize = p.fontSize * (0.96f + 0.06f * phase);
    }
}

} // namespace game
