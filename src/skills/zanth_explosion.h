// Fighter 10's centre skill, the explosion: a giant figure (zanthAsura) rises behind the fighter,
// the fighter vanishes and the blast (explosionObject, a ZanthExplosionBomb) sweeps the ground,
// then the fighter appears again. While vanished the fighter is out of reach of blows and its skill
// buttons ignore presses, but it is never marked defeated, and it always comes back: when the
// skill's states are cut before "Appear" (any other state played over them, the skill switched
// off), it appears at once.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class ZanthExplosion : public SkillCenter {
    GAME_COMPONENT(ZanthExplosion)
public:
    engine::Ref<engine::GameObject> explosionObject;
    engine::Ref<engine::GameObject> zanthAsura;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ChangeToExplosion();
    void ShowAsura();
    void HideAsura();
    void Dissappear();
    void StartExplosion();
    void Appear();

private:
    bool refused_ = false; // the explosion object failed its check (reported at the start)
};

} // namespace game
