// The HUD's wave number ("Wave 3"), beside the score. It follows the spawner: the text changes in
// the frame a wave begins, and is written only then.
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class UI_Wave : public engine::Component {
    GAME_COMPONENT(UI_Wave)
public:
    engine::Ref<engine::Text> txt_wave;

    void Start() override;
    void Update() override;

private:
    void show(int wave);
    int shown_ = 0;
};

} // namespace game
