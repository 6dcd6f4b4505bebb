// The menu's button that starts the tutorial scene; the how-to-play panel is not shown again.
#pragma once

#include "platform/component.h"

namespace game {

class TutorialButton : public engine::Component {
    GAME_COMPONENT(TutorialButton)
public:
    engine::Ref<engine::GameObject> tutorialPanel; // kept for the scene data; nothing reads it
    int tutorialSenceNumber = 2;

    void ShowTutorial();
};

} // namespace game
