// A reusable figure the fighter summons: it kills every enemy it touches as a
// SkillObjectDontDestroy does, and at its animation's GenArrow it looses an arrow (a spawned
// copy of `arrow`) from `skillTransform`, sent the fighter's way, with the wind of its release.
#pragma once

#include "skills/skill_object_dont_destroy.h"

namespace game {

class WardethObjectOfDremic : public SkillObjectDontDestroy {
    GAME_COMPONENT(WardethObjectOfDremic)
public:
    engine::TemplateRef arrow;
    engine::Ref<engine::GameObject> skillTransform;

    void Start() override;
    void GenArrow();

private:
    bool arrowRefused_ = false;
};

} // namespace game
