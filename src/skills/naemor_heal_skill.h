// Fighter 8's centre skill, the heal: time slows while a blast of light strikes around the
// fighter (SkillHelper.StrikeAround in its animation) and one health point comes back, up to the
// maximum. At full health the sound and the glow still come, and nothing is added.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"
#include "skills/skill_time.h"

namespace game {

class NaemorHealSkill : public SkillCenter {
    GAME_COMPONENT(NaemorHealSkill)
public:
    void Update() override;

    void Heal();
    void PauseTime();
    void ResumeTime();

private:
    RealTimeAnimation realTime_;
};

} // namespace game
