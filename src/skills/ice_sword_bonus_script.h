// The ice sword's bonus blades: two reusable objects of the fighter's (each a SkillObjectDontDestroy
// that kills what it touches and hides itself again at the end of its own animation). Each show
// operation rolls once against `percentBonus`: on success the blade rings, moves to its spawn point
// and bursts up. 0 never shows one, 1 (or more) always does.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class IceSwordBonusScript : public engine::Component {
    GAME_COMPONENT(IceSwordBonusScript)
public:
    engine::Ref<engine::GameObject> iceObject1, iceObject2;
    engine::Ref<engine::GameObject> iceObject1Transform, iceObject2Transform;
    float percentBonus = 1.0f;

    // Checks both blades are of a hiding kind (see skill_object_kinds.h).
    void Start() override;
    void ShowIceObject1();
    void ShowIceObject2();

private:
    void show(int which);
    bool refused_[2] = {false, false};
};

} // namespace game
