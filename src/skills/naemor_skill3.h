// Fighter 7's third skill (NaemorSkill3, on the skill-3 buttons): a Skill1 that serves the skill-3
// pair, so the buttons cast it by name while NaemorSkill1 keeps the skill-1 pair. Its state throws
// a shadow bomb that bursts ahead; the blow itself is the state's StrikeAhead event. All it adds is
// the burst's picture and sound.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class NaemorSkill3 : public Skill1 {
    GAME_COMPONENT(NaemorSkill3)
public:
    NaemorSkill3() { buttonPair = 3; }
    engine::Ref<engine::GameObject> burst;      // the shadow bomb's burst, shown ahead
    engine::Ref<engine::GameObject> burstPoint; // where it bursts (turns with the fighter)

    void Start() override;
    void ShowShadowBurst();

private:
    bool refused_ = false; // the burst is missing: the skill strikes without it
};

} // namespace game
