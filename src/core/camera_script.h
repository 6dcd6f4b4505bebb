// The camera follows the fighter sideways only, after everything has moved this frame.
#pragma once

#include "platform/component.h"

namespace game {

class CameraScript : public engine::Component {
    GAME_COMPONENT(CameraScript)
public:
    engine::Ref<engine::GameObject> playerTransform;

    void Start() override;
    void LateUpdate() override;

private:
    float height_ = 0, depth_ = 0;
};

} // namespace game
