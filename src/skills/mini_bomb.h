// The mini bomb of fighter 7's bombardment, a spawned copy: it flies off at a random slant,
// stops ("Idle"), goes off ("Explosion") and is removed by its own animation. Its explosion state
// switches hasExplosion on and off; while it is on, every enemy inside takes 2 damage on contact
// and again on every physics step it stays. Its times are divided by scaleTime, since it is
// thrown in slow motion.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class MiniBomb : public engine::Component {
    GAME_COMPONENT(MiniBomb)
public:
    float moveSpeed = 2;
    bool hasStop = false;
    float timeMove = 0.15f;     // drawn at the start
    float timeExplosion = 0.4f; // sitting still before it goes off
    bool hasExplosion = false;  // set by the explosion state's events
    float scaleTime = 5.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void OnTriggerStay(engine::Collider2D& other) override;

    void SetHasExplosion(bool on);
    void Remove();

private:
    engine::Routine fly();
    void blast(engine::Collider2D& other);
};

} // namespace game
