// The ring Lodrey's stamp leaves around him: one of the fighter's own objects that, once shown,
// stays `time` seconds and hides itself, ready for the next cast.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class PloffCenterObject : public engine::Component {
    GAME_COMPONENT(PloffCenterObject)
public:
    float time = 0.5f;

    void OnEnable() override;

private:
    engine::Routine hideAfterTime();
};

} // namespace game
