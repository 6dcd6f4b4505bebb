// The selection grid of the menu: one tile per fighter with its picture, a lock and its grid
// price. A tap on a tile selects an unlocked fighter or buys a locked one (the alert panel when the
// wallet is short). The grid remembers its choice in "indexPlayer"; CharIcon shows that fighter
// elsewhere in the menu. It shares the unlock flags and "currentId" with the roster carousel.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace game {

class CharButton;

class CharSelectionControler : public engine::Component {
    GAME_COMPONENT(CharSelectionControler)
public:
    static inline engine::Ref<CharSelectionControler> instance;

    std::vector<engine::PictureRef> icons; // the tiles' pictures, by fighter
    engine::Ref<engine::Image> sprite;     // the preview SetSprite fills
    int currentIndex = 0;
    std::vector<engine::Ref<CharButton>> charButtons; // the tiles, in fighter order
    engine::Ref<CharButton> currentSelectedButton;
    engine::Ref<engine::GameObject> alertPanel;
    bool isUnlockAllMode = false;

    void Awake() override;
    // (The back key that closes this panel is MenuControler's: it closes whichever panel is on top.)
    void Start() override;

    bool HasUnlock(int index);
    int GetCharPrice(int indexOfChar);
    bool CanUnlock(int indexOfChar);
    void SelectChar(int indexOfChar);
    // Unlocks and pays in one save, then selects; false (nothing changed) when the wallet is short.
    bool UnlockChar(int index);
    void Play();
    void SelectButtonClick(int i);
    void SetSprite();
    void ShowAlertPanel();

private:
    void prepare();
    bool prepared_ = false;
};

class CharButton : public engine::Component {
    GAME_COMPONENT(CharButton)
public:
    int indexOfChar = 0;
    engine::Ref<engine::Image> backgroundImg;
    engine::Ref<engine::Image> charIcon;
    engine::Ref<engine::Text> priceInfo;
    engine::Ref<engine::GameObject> lockBtn;
    engine::Ref<engine::Text> recordInfo; // the fighter's best wave under an unlocked portrait

    void Start() override;
    void OnEnable() override;
    void SwitchOn();
    void SWitchOff();
    void Click();
    // Lock, price and record as the profile has them now (after a purchase in either screen).
    void refreshLock();
};

// Shows the fighter last chosen in the grid.
class CharIcon : public engine::Component {
    GAME_COMPONENT(CharIcon)
public:
    std::vector<engine::PictureRef> charSprites;
    engine::Ref<engine::Image> img;

    void Update() override;
};

} // namespace game
