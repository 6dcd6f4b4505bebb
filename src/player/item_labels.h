// Labels that show the stored counts of health and mana items wherever the game lists them (the
// shop, a HUD corner): from the first frame, and again every frame, so a purchase shows at once.
#pragma once

#include "platform/component.h"

namespace engine {
class Text;
}

namespace game {

class HealthScript : public engine::Component {
    GAME_COMPONENT(HealthScript)
public:
    engine::Ref<engine::Text> numHealth;

    void Start() override { Update(); }
    void Update() override;
};

class ManaScript : public engine::Component {
    GAME_COMPONENT(ManaScript)
public:
    engine::Ref<engine::Text> numMana;

    void Start() override { Update(); }
    void Update() override;
};

} // namespace game
