// The generic skills every fighter is built from until it has its own: a lightning strike
// (Skill1Script), a moving cut along the probe (Skill2Script, SkillFastMove), a turn-and-strike
// (Skill3Script), a centre skill played by name (SkillCenterScript). Their animation states call
// the operations below by event.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_slots.h"
#include "skills/skill_time.h"

namespace game {

class DetectorCollision;
struct StrikeLook;

class Skill1Script : public AbstractSkill1 {
    GAME_COMPONENT(Skill1Script)
public:
    std::string name = "Skill1";
    engine::TemplateRef skillEffect;
    engine::Ref<engine::GameObject> skillTransform; // where the effect appears
    // The fighter's own bolt (skills/bolt_looks.h): it gives the cast its sound; empty, or a name
    // no look has (a data error), is the plain lightning.
    std::string look;

    void Start() override;
    void UseSkill() override;
    void GenSkillEffect();

private:
    engine::ClipRef lookClip_; // the look's sound, found once
};

class Skill2Script : public AbstractSkill2 {
    GAME_COMPONENT(Skill2Script)
public:
    std::string name = "Skill2";
    bool isSkillMoving = false;
    float skillMoveSpeed = 10;
    engine::Ref<DetectorCollision> detector;
    float skillAttackLength = 1.6f;
    engine::Ref<engine::GameObject> dustTransform;
    engine::Ref<engine::GameObject> effect; // shown by the stand-still variant

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void UseSkillLeft();
    void UseSkillRight();
    // The stand-still variant: time stops, the seal shows, and the skill's own animation goes on
    // on real time so that its events can start time again.
    void UseSkill() override;
    void StartMove() { isSkillMoving = true; }
    void FinishMove() { isSkillMoving = false; }
    void GenDustEffect();

private:
    RealTimeAnimation realTime_;
};

// A named-state skill 2 that dashes and deals 2 damage a frame to every enemy in reach. Its `look`
// (one of the table in skills/fast_move_look.h) gives the dash the fighter's own trail, bursts
// and whoosh; without one it dashes unadorned.
class SkillFastMove : public Skill2 {
    GAME_COMPONENT(SkillFastMove)
public:
    bool isSkillMoving = false;
    float skillMoveSpeed = 14;
    engine::Ref<DetectorCollision> detector;
    float skillAttackLength = 1.2f;
    std::string look;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    void StartMove() { isSkillMoving = true; }
    void FinishMove() { isSkillMoving = false; }
};

// Turns to the pressed side and plays its state; the state strikes (SkillHelper.StrikeAhead) and
// shows the blow's look at the moment it lands (ShowStrikeLook).
class Skill3Script : public AbstractSkill3 {
    GAME_COMPONENT(Skill3Script)
public:
    std::string name = "Skill3";
    // One of skills/strike_looks.h; empty shows nothing of its own. An unknown one is reported at
    // the start and the skill plays without it.
    std::string look;

    void Start() override;
    void UseSkill() override;
    void ShowStrikeLook();

private:
    const StrikeLook* look_ = nullptr;
};

class SkillCenterScript : public AbstractSkillCenter {
    GAME_COMPONENT(SkillCenterScript)
public:
    std::string name = "SkillCenter";
    void UseSkill() override;
};

} // namespace game
