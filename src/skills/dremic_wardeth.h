// Fighter 10's skill 1: the archer figure (WardethObjectOfDremic) it summons beside itself on the
// pressed side, turned that way; the figure looses its arrow and hides by its own animation.
#pragma once

#include "skills/skill_slots.h"

namespace game {

class DremicWardeth : public Skill1 {
    GAME_COMPONENT(DremicWardeth)
public:
    engine::Ref<engine::GameObject> wardeth;
    engine::Ref<engine::GameObject> pointLeft, pointRight;

    void Start() override;
    void Genwardeth();

private:
    bool refused_ = false;
};

} // namespace game
