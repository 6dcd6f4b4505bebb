// Bascot's barrage, a lasting centre skill: a seal opens round him, then for `skillTime` seconds
// his loop fires a blast ball (smallBlast, a MiniBlast copy) from his hands at each beat, along
// his facing, while taps turn him; the routine then plays "FinishCombo", which frees him.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class BrakkaComboBlast : public SkillCenter {
    GAME_COMPONENT(BrakkaComboBlast)
public:
    engine::TemplateRef smallBlast;                 // a spawned copy: it destroys itself
    engine::Ref<engine::GameObject> skillTransform; // where the balls leave (the fighter itself when unset)
    float skillTime = 2.4f;
    bool isUsingSkill = false; // tap steering is on

    // Checks that smallBlast is a destroying kind (see skill_object_kinds.h).
    void Start() override;
    void Update() override;

    void StartMutiBlast();
    void GenSmallBlast();
    virtual engine::Routine FinishSkillComboBlast();

private:
    bool refused_ = false; // the template failed its check at the start (reported once there)
};

} // namespace game
