#include "player/item_labels.h"

#include <string>

#include "core/data_script.h"
#include "platform/ui.h"

namespace game {

void HealthScript::describe(engine::TypeBuilder<HealthScript>& t) {
    t.base<engine::Component>().field("numHealth", &HealthScript::numHealth);
}

void ManaScript::describe(engine::TypeBuilder<ManaScript>& t) {
    t.base<engine::Component>().field("numMana", &ManaScript::numMana);
}

namespace {
// Writes only on a change, so a label that stands still costs no text of its own each frame.
void showCount(engine::Text* label, int count) {
    if (!label) return;
    std::string text = std::to_string(count);
    if (label->text != text) label->text = std::move(text);
}
} // namespace

void HealthScript::Update() {
    if (DataScript* data = DataScript::Instance.get()) showCount(numHealth.get(), data->GetNumItemHealth());
}

void ManaScript::Update() {
    if (DataScript* data = DataScript::Instance.get()) showCount(numMana.get(), data->GetNumItemMana());
}

} // namespace game
