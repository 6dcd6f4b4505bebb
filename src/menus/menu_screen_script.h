// The buttons of the menu's main screen: play a match with the carousel's fighter, rate the game,
// erase the profile, and the network notice.
#pragma once

#include <string>

#include "platform/component.h"

namespace game {

class MenuScreenScript : public engine::Component {
    GAME_COMPONENT(MenuScreenScript)
public:
    static inline engine::Ref<MenuScreenScript> instance;

    engine::Ref<engine::GameObject> stateNetwordPopup;

    void Start() override;

    // Only with an unlocked fighter: loads the match (after this frame) and stores the fighter.
    void StartGame();
    void ShowLeaderBoard();
    void Rate();
    void ShowStateNetworkPopup();
    void HideStateNetworkPopup();
    // Erases the whole profile; the next start begins a fresh one.
    void ResetData();

private:
    void forgetErasedSoundSettings();
};

} // namespace game
