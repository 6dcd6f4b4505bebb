// The roster carousel of the menu: one large picture of one fighter, previous and next, and an
// unlock button that shows the fighter's price while it is locked and its name once it is not.
// Under the picture, the fighter's records; beside the wallet, the kills of every finished match.
// The play button (MenuScreenScript.StartGame) starts a match only with an unlocked fighter.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace engine {
class SettingsStore;
}

namespace game {

class CharacterSystem : public engine::Component {
    GAME_COMPONENT(CharacterSystem)
public:
    static inline engine::Ref<CharacterSystem> instance;
    // The fighter shown, loaded from "currentId" before the first frame; stored only by Play.
    static inline int currentId = 0;

    int maxId = -1;                          // the highest id previous and next reach; -1: the whole roster
    std::vector<engine::PictureRef> sprites; // the large pictures, by fighter
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> unlockBtnText;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> recordText; // the shown fighter's best wave and score
    engine::Ref<engine::Text> killsText;  // the enemies defeated over every finished match

    void Awake() override;
    void Start() override;

    bool HasUnlock(int id);
    bool CanPlay();
    // The roster's price and name (assets/roster.json), or its fallbacks for an id outside it.
    int GetPriceOfChar(int id);
    std::string GetCharName(int id);
    void SaveCurrentId();
    void Next();
    void Previous();
    void Unlock();
    void UpdateUnlockButtonText();
    void ShowRecords();

    // The first-run unlock flags of `fighters` fighters: "0" is 1 (fighter 0 starts unlocked), the
    // others 0, each only when absent; then saved. Both selection screens make sure of them before
    // they read them.
    static void EnsureUnlockFlags(engine::SettingsStore& store, int fighters);

private:
    void showCurrent();
    int lastId(); // the highest id the carousel reaches
};

} // namespace game
