// The fighter's four skill slots. A skill is performed by the fighter itself: its component marks
// the fighter busy, turns it and plays the skill's animation state; the state's events run the
// skill's effects and end it with one end-of-skill operation of its slot, which frees the fighter,
// resumes the slot's buttons and returns it to idle after delayToReturnIdle.
//
// Two families, both in use: the named-state one (Skill1, Skill2, SkillCenter: the state's name
// is data, skills 1 and 2 play a "...Super" state in the super state) and the overridable one
// (AbstractSkill1/2/3, AbstractSkillCenter: fighter-specific subclasses replace UseSkill, and
// TurnLeft and TurnRight where turning the fighter is not enough, and each stops the waiting routines of the
// other slots when it starts).
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerController;

// The fighter the slots act on, or null when it is gone.
PlayerController* skillFighter();

// Shared by every slot: its animator, its return delay and the two turns.
class SkillSlot : public engine::Component {
    GAME_COMPONENT(SkillSlot)
public:
    engine::Ref<engine::Animator> animator;
    float delayToReturnIdle = 0.2f;

    void Awake() override;

protected:
    // Plays a state on the fighter's own animator.
    void play(const std::string& state);
    // The end-of-skill steps every slot shares: free the fighter and send it idle after the delay.
    void freeFighter(bool canGetHitAgain);
    // Turns the fighter towards `side`, unless it has been defeated: every slot's turn.
    void turnFighter(const char* side);
    // The routine "wait, then Idle" of the overridable skill-2 and centre slots; it never plays
    // on a defeated fighter.
    engine::Routine returnToIdleAfter(float seconds);
};

class AbstractSkill1 : public SkillSlot {
    GAME_COMPONENT(AbstractSkill1)
public:
    static inline engine::Ref<AbstractSkill1> instance;
    void Awake() override;
    virtual void TurnLeft() { turnFighter("left"); }
    virtual void TurnRight() { turnFighter("right"); }
    virtual void UseSkill();
    void AutoReturnIdleAfterSkill1();
    void RefreshSkill1Btn();
    void StopOtherSkillThread();
};

class AbstractSkill2 : public SkillSlot {
    GAME_COMPONENT(AbstractSkill2)
public:
    static inline engine::Ref<AbstractSkill2> instance;
    void Awake() override;
    virtual void TurnLeft() { turnFighter("left"); }
    virtual void TurnRight() { turnFighter("right"); }
    virtual void UseSkill() {}
    void AutoReturnIdleAfterSkill2(); // starts the waiting routine on this component
    void RefreshSkill2Btn();
    void StopOtherSkillThread();
};

class AbstractSkill3 : public SkillSlot {
    GAME_COMPONENT(AbstractSkill3)
public:
    static inline engine::Ref<AbstractSkill3> instance;
    void Awake() override;
    virtual void TurnLeft() { turnFighter("left"); }
    virtual void TurnRight() { turnFighter("right"); }
    virtual void UseSkill() {}
    void AutoReturnIdleAfterSkill3();
    void RefreshSkill3Btn();
    void StopOtherSkillThread() {} // skill 3 leaves the other slots' routines alone
};

class AbstractSkillCenter : public SkillSlot {
    GAME_COMPONENT(AbstractSkillCenter)
public:
    static inline engine::Ref<AbstractSkillCenter> instance;
    void Awake() override;
    virtual void UseSkill() {}
    void AutoReturnIdleAfterSkillCenter(); // starts the waiting routine on this component
    void StopOtherSkillThread();
};

// Named-state skill 1 and skill 2: the buttons' own casting path.
//
// A Skill1 may serve the skill-3 pair instead (buttonPair 3): a fighter whose skill 3 is a second
// named-state skill keeps its skill-1 slot in `instance` and this one in `thirdPair`. Both hear
// every event of the fighter's animations, so each end-of-skill operation names its pair and only
// the slot serving that pair answers it.
class Skill1 : public SkillSlot {
    GAME_COMPONENT(Skill1)
public:
    static inline engine::Ref<Skill1> instance;
    static inline engine::Ref<Skill1> thirdPair;
    std::string skillName = "Skill1";
    int buttonPair = 1; // 1 or 3; anything else is a data error and serves pair 1
    void Awake() override;
    void TurnLeft();
    void TurnRight();
    void UseSkillLeft();
    void UseSkillRight();
    void AutoReturnIdleAfterSkill1();
    void AutoReturnIdleAfterSkill3();
    void RefreshSkill1Btn();

private:
    void cast();
    void endSkill(int pair);
};

class Skill2 : public SkillSlot {
    GAME_COMPONENT(Skill2)
public:
    static inline engine::Ref<Skill2> instance;
    std::string skillName = "Skill2";
    void Awake() override;
    void TurnLeft();
    void TurnRight();
    void UseSkillLeft();
    void UseSkillRight();
    void AutoReturnIdleAfterSkill2();
    void RefreshSkill2Btn();

private:
    void cast();
};

// The centre skill of the named-state family and the base of the transformation. A press while
// its state plays does nothing (and does not hold the button again).
class SkillCenter : public SkillSlot {
    GAME_COMPONENT(SkillCenter)
public:
    static inline engine::Ref<SkillCenter> instance;
    std::string skillName = "SkillCenter";
    void Awake() override;
    virtual void UseSkill();
    virtual void AutoReturnIdleAfterSkillCenter();
    // Its state still plays (the wait before idle after its end): UseSkill would start nothing.
    bool stillPlaying() const;
};

// The name of the state with "Super" appended while the fighter is in the super state.
std::string withSuper(const std::string& state);

} // namespace game
