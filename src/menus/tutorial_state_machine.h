// The first-run guide of the menu: a welcome card, a pointer at the carousel's previous and next
// buttons, one at its unlock button, and a how-to-play panel. The menu's other buttons stay hidden
// until the guide reaches its end; "firstTime" then becomes 0 and the guide never returns. The
// carousel reports each browse (ChangeCharacter) and each unlock it sold (UnlockBtnClick).
#pragma once

#include "platform/component.h"

namespace game {

class TutorialStateMachine : public engine::Component {
    GAME_COMPONENT(TutorialStateMachine)
public:
    static inline engine::Ref<TutorialStateMachine> instance;

    engine::Ref<engine::GameObject> buttonGroup, welcomePanel, howToChangeCharacterGroup,
        howToChangeCharacterLeftArrow, howToUnlockGroup, howToPlayGroup, dailyRewardBtn;
    int currentStep = 1;
    bool isFirstimePlay = false;
    int numPressLeftRightBtn = 0;
    int MAX_NUM_PRESS = 4;

    void Awake() override;
    void Start() override;

    void ShowWelcomePanel();
    void Next();
    void ChangeCharacter();
    void UnlockBtnClick();
    void FinishTutorial();

private:
    // The guide's end, however it comes: the how-to-play panel and the menu's buttons, stored for good.
    void finish(const char* how);
};

} // namespace game
