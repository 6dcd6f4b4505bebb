// Fighter 4's skill 1: a push of force (PushCharkaObject) released at the hands. Its point turns
// with the fighter, so the one point serves both sides and the push flies the way the fighter faces.
#pragma once

#include "skills/skill_slots.h"

namespace game {

class ArvoPushSkill : public Skill1 {
    GAME_COMPONENT(ArvoPushSkill)
public:
    engine::Ref<engine::GameObject> fireBallObject;
    engine::Ref<engine::GameObject> pointRight;

    void Start() override;
    void GenSkillEffect();

private:
    bool refused_ = false;
};

} // namespace game
