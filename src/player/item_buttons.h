// The two item buttons of the HUD. The health button heals one point with one item; the mana button
// spends one item and ends the cool-down of every button in its list at once. Both come to life when
// the match set-up enables them, and both ignore presses once the fighter is defeated.
#pragma once

#include <vector>

#include "platform/component.h"

namespace game {

class HealthItem;
class ManaItem;

class Btn_HealthItem : public engine::Component {
    GAME_COMPONENT(Btn_HealthItem)
public:
    engine::Ref<HealthItem> healthItem; // the fighter's, looked up before the first frame

    void Start() override;
    void Use();
};

class Btn_ManaItem : public engine::Component {
    GAME_COMPONENT(Btn_ManaItem)
public:
    // The skill and throw buttons a mana item readies. An entry without a cool-down button on it
    // (a label, a moved object) is passed over.
    std::vector<engine::Ref<engine::GameObject>> buttons;
    engine::Ref<ManaItem> manaItem; // the fighter's, looked up before the first frame

    void Start() override;
    void Use();
};

} // namespace game
