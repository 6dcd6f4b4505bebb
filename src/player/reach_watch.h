// Writes the trace's `reach` event (`side`, `name`) when an enemy comes within a tap's dash and
// strike of the fighter: the moment its glow lights, checkable from outside. With no trace being
// written (the desktop and browser games) it does nothing at all; it never changes play.
#pragma once

#include <vector>

#include "platform/component.h"

namespace engine {
class GameObject;
}

namespace game {

class ReachWatch : public engine::Component {
    GAME_COMPONENT(ReachWatch)
public:
    void Awake() override;
    void Update() override;

private:
    bool wasInReach(const engine::GameObject* enemy) const;
    std::vector<engine::Ref<engine::GameObject>> inReach_, seen_;
    std::vector<engine::GameObject*> enemies_; // this frame's, in a buffer kept between frames
};

} // namespace game
