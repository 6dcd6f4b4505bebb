// Fighter 2's skill 1: the beam it holds out of its hands for a moment, the same growing beam
// (OrvelScript) as its centre skill, placed at the point of the side it faces and turned that way,
// so it grows towards the pressed side. The beam hides itself `beamTime` seconds after it came out.
#pragma once

#include <string>

#include "skills/skill_slots.h"

namespace game {

class Sorvane : public AbstractSkill1 {
    GAME_COMPONENT(Sorvane)
public:
    std::string name = "Skill1";
    engine::Ref<engine::GameObject> orvel; // the fighter's own beam (OrvelScript)
    engine::Ref<engine::GameObject> pointLeft, pointRight;
    float beamTime = 0.8f; // game seconds the beam stays out

    void Start() override;
    void UseSkill() override;
    void GenSkillEffect();
    void MakeLightingSound();
    void MakeOrvelSound();

private:
    engine::Routine hideBeamAfter(float seconds);
    bool refused_ = false;
};

} // namespace game
