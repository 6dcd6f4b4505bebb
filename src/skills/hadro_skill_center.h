// Fighter 2's centre skill: the fighter rises (Fly), holds a growing beam (OrvelScript) out of its
// hands for skillTime seconds while taps turn it (and the beam with it), then comes back down
// (FlyBack). The HUD's score text is hidden while it flies, out of the beam's way.
//
// However the skill ends (its own end state, a defeat, a state played over it) the fighter comes
// back to the height it rose from, kinematic as it was, the score text shows again and the beam
// is put away: a fighter left in the air would fall out of the world or out of every probe.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class OrvelScript;

class HadroSkillCenter : public SkillCenter {
    GAME_COMPONENT(HadroSkillCenter)
public:
    float deltaYFly = 0.7f;                   // height of the flight
    float skillTime = 2;                      // seconds of the loop
    bool isLooping = false;                   // tap steering on
    engine::Ref<engine::GameObject> txtScore; // the HUD's score text; the score panel's when unset
    engine::Ref<OrvelScript> orvel;           // the beam the loop holds out (shown by its animation)

    void Update() override;

    void HideText();
    void SetIsLooping() { isLooping = true; }
    void ChangeToLoop();
    void Fly();
    void FlyBack();

private:
    engine::Routine FinishSkill();
    engine::GameObject* scoreText();
    bool inOwnStates();
    void endLoop();
    void land();
    void showText();
    // Ends whatever of the skill is still on when its states were cut short.
    void cutShort();

    bool flying_ = false;
    float flightStartY_ = 0;
    bool textHidden_ = false;
};

} // namespace game
