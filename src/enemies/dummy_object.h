// Puts an object's scale back when it is deactivated, so a pooled or re-shown object never comes
// back squashed by an effect that scaled it.
#pragma once

#include "platform/component.h"

namespace game {

class DummyObject : public engine::Component {
    GAME_COMPONENT(DummyObject)
public:
    float origionalScaleX = 1;
    float origionalScaleY = 1;

    void OnDisable() override;
};

} // namespace game
