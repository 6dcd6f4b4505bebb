/*
 * Copies the shared weapon stock into the HUD text and the throw buttons' texts. Start shows it
 * once; after that, whoever changes DataScript::item must call UpdateItem, since nothing here
 * watches the value.
 */
#include "core/ui_item.h"

#include <string>

#include "core/data_script.h"
#include "platform/game_object.h"

namespace game {

void UI_Item::describe(engine::TypeBuilder<UI_Item>& t) {
    t.base<engine::Component>()
        .field("txt_numItem", &UI_Item::txt_numItem)
        .field("txt_numItemOnButtons", &UI_Item::txt_numItemOnButtons)
        .op("UpdateItem", &UI_Item::UpdateItem);
}

void UI_Item::Awake() { instance = this; }

void UI_Item::Start() { UpdateItem(); }

void UI_Item::UpdateItem() {
    const std::string count = std::to_string(DataScript::item);
    if (engine::Text* t = txt_numItem.get()) t->text = count;
    for (engine::Ref<engine::Text>& ref : txt_numItemOnButtons)
        if (engine::Text* t = ref.get()) t->text = count;
}

} // namespace game
