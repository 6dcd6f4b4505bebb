// The two edge markers of the battlefield. Whatever walks out past one, facing outwards, comes
// back in at the other.
#pragma once

#include "platform/component.h"

namespace game {

class BoxPointLeft : public engine::Component {
    GAME_COMPONENT(BoxPointLeft)
public:
    static inline engine::Ref<BoxPointLeft> instance;
    void Awake() override { instance = this; }
};

class BoxPointRight : public engine::Component {
    GAME_COMPONENT(BoxPointRight)
public:
    static inline engine::Ref<BoxPointRight> instance;
    void Awake() override { instance = this; }
};

} // namespace game
