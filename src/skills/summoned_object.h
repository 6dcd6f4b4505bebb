// What the summoning centre skills share (VelkanSkillCenter's sword, LightingDefend's lightning):
// the fighter's own reusable object is checked once at the start, then each cast shows it afresh
// at the skill's spawn point, and the object's own animation hides it again for the next cast.
#pragma once

#include <string>

#include "platform/component.h"

namespace game {

// A data error naming the fighter's template and `field` when `object` is unset or carries a kind
// that destroys itself (it would be gone after the first cast). True when it is fit to show.
bool checkSummonedObject(engine::Component& skill, const engine::GameObject* object,
                         const std::string& field);

// Hides `object` if it still shows from the last cast (so its animation starts from the top),
// moves it to the position of `at` (the skill's own object when unset), turns it to `yAngle`
// degrees about y in the world when `yAngle` is not negative, and shows it.
void showSummonedObject(engine::Component& skill, engine::GameObject& object, const engine::GameObject* at,
                        float yAngle = -1);

} // namespace game
