// A pickup's picture: it rises two world units from where it appears, at most `speed` units per
// second, and is gone 0.3 seconds after it came.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace game {

class ItemMove : public engine::Component {
    GAME_COMPONENT(ItemMove)
public:
    static constexpr float kRise = 2;
    static constexpr float kLifetime = 0.3f;

    float speed = 8; // world units per second
    engine::Vec3 target;

    void Start() override;
    void Update() override;
};

} // namespace game
