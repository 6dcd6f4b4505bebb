// The menu's sound, music and two-picture switches. SoundButton and MusicButton sit on an object
// with an engine::Toggle (the switch widget, which flips itself when pressed); TogleButton sits on
// one with an engine::Image and swaps its picture.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

// The settings panel's sound switch. Click is the Toggle's handler: it runs after the switch has
// flipped and takes the switch's new state as the sound setting.
class SoundButton : public engine::Component {
    GAME_COMPONENT(SoundButton)
public:
    bool isOn = true;
    std::vector<engine::PictureRef> states; // on, off (unused)
    engine::Ref<engine::Image> img;         // unused

    void Start() override;
    // The click is heard only if sound was on before it.
    void Click();
};

// A button that shows states[0] while on and states[1] while off, and does nothing else.
class TogleButton : public engine::Component {
    GAME_COMPONENT(TogleButton)
public:
    bool isOn = true;
    std::vector<engine::PictureRef> states; // on, off
    engine::Ref<engine::Image> img;         // the Image on this object, found before the first frame

    void Start() override;
    void Click();
};

// The music switch ("Music"); like SoundButton, Click takes the Toggle's new state. Music stops
// at once and, switched on again, goes on where it was.
class MusicButton : public engine::Component {
    GAME_COMPONENT(MusicButton)
public:
    bool isOn = true;
    std::vector<engine::PictureRef> states; // unused
    engine::Ref<engine::Image> img;         // unused

    void Start() override;
    void Click();
};

} // namespace game
