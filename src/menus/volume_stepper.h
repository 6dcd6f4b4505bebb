// A volume of the settings panel: "−" and "+" buttons around a bar of profile::kMaxVolume steps,
// lit up to the level. `channel` names which volume ("music" or "effects"); the level goes to the
// SoundManager (which stores it) and is saved at once. The effects stepper clicks at its new level,
// so the player hears what was chosen; at 0 nothing is heard.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace game {

class VolumeStepper : public engine::Component {
    GAME_COMPONENT(VolumeStepper)
public:
    std::string channel;                 // "music" or "effects"
    engine::Ref<engine::GameObject> bar; // its Images, in order, are the steps from the left
    engine::Color litColor{0.35f, 0.8f, 1, 1};
    engine::Color unlitColor{0.22f, 0.24f, 0.33f, 1};

    void Start() override;
    void OnEnable() override;
    void Increase();
    void Decrease();
    int level();

private:
    bool channelKnown();
    void change(int by);
    void show();
    bool reported_ = false;
};

} // namespace game
