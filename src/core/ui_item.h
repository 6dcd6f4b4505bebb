// The heads-up counter of throwing weapons in stock, and the same count on the throw buttons.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class UI_Item : public engine::Component {
    GAME_COMPONENT(UI_Item)
public:
    static inline engine::Ref<UI_Item> instance;
    engine::Ref<engine::Text> txt_numItem;
    std::vector<engine::Ref<engine::Text>> txt_numItemOnButtons; // the throw buttons' "Count"

    void Awake() override;
    void Start() override;
    // Shows the profile's weapon stock, DataScript::item. After every throw and weapon pick-up.
    void UpdateItem();
};

} // namespace game
