/*
 * Registers the cool-down fields and operations shared by the buttons. Refresh and BuffMana are
 * virtual, so calls through these member pointers reach a derived button's override.
 */
#include "skills/abstract_button_skill.h"

namespace game {

void AbstractButtonSkill::describe(engine::TypeBuilder<AbstractButtonSkill>& t) {
    t.base<engine::Component>()
        .field("coolTime", &AbstractButtonSkill::coolTime)
        .field("coolTimeMax", &AbstractButtonSkill::coolTimeMax)
        .op("Refresh", &AbstractButtonSkill::Refresh)
        .op("BuffMana", &AbstractButtonSkill::BuffMana);
}

} // namespace game
