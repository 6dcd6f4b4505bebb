// Fighter 13's skill 3, the called storm: the fighter turns to the pressed side and raises its
// hand; SetBatTu makes it unhittable, SumonEffect brings the lightning down at the spawn point
// ahead (the state's own blow strikes there) and SetNormal gives it back to blows.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class TobrinSkill3 : public AbstractSkill3 {
    GAME_COMPONENT(TobrinSkill3)
public:
    std::string name = "Skill3";
    engine::Ref<engine::GameObject> effect;         // the lightning, shown again at each cast
    engine::Ref<engine::GameObject> skillTransform; // where it comes down

    void Start() override;
    void UseSkill() override;
    void SumonEffect();
    void SetBatTu();
    void SetNormal();

private:
    bool holdsNoHit_ = false;
};

} // namespace game
