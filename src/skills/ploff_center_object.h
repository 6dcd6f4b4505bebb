// The ring Lodrey's stamp leaves round him (and Bascot's seal, which behaves alike): one of the
// fighter's own objects that, once shown, stays `time` seconds and hides itself for the next cast.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class PloffCenterObject : public engine::Component {
    GAME_COMPONENT(PloffCenterObject)
public:
    float time = 0.5f;

    void OnEnable() override;
    // How far through its shown time it is, 0 to 1 (its picture counts the time down).
    float shownFraction() const;

private:
    engine::Routine hideAfterTime();
    double shownAt_ = 0;
};

} // namespace game
