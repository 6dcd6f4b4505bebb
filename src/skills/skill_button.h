// The skill buttons of the HUD: a pair for each of skills 1, 2 and 3 (one near each edge) and the
// centre button. Each counts its cool-down on game time, so a pause holds it and slow motion
// slows it; a press is taken only when the button is ready, the fighter alive and not already
// casting. A pair restarts together and stays held while its skill runs: the skill's last
// animation event resumes it (Refresh), so the wait is measured from the end of the skill.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "platform/ui.h"
#include "skills/abstract_button_skill.h"

namespace game {

// What every skill button shares: the count-down, the overlay and the press rules. The kinds
// below add only what their press casts and how a refusal sounds.
class SkillButton : public AbstractButtonSkill {
    GAME_COMPONENT(SkillButton)
public:
    engine::Ref<engine::Image> foreGround; // the overlay whose fill is the cool-down left
    bool canUseSkill = false;
    bool isRunningCoolDown = true;

    void Start() override;
    void Update() override;
    void Refresh() override;
    void BuffMana() override;

    // Full and blocked until Refresh: the pair restart and the centre skill's start.
    void hold(float coolTimeOf);
    // The match set-up hands the fighter's cool-down over; count and picture agree at once.
    void setCoolTimeMax(float seconds);

protected:
    enum class Refusal { Click, Switch };
    // The press rules; `cast` runs the skill and says whether the fighter has the slot at all.
    template <class Cast> void press(const char* side, Refusal sound, Cast&& cast);
    // The slot is still playing its last cast although the fighter is free again (the wait before
    // idle): a press then would start nothing, so it is refused as busy.
    virtual bool slotStillPlaying() const { return false; }

private:
    void becomeReady();
    void refusePress(const char* why, Refusal sound);
    void showFill(float fraction);
};

class Skill1Button : public SkillButton {
    GAME_COMPONENT(Skill1Button)
public:
    void UseSkillLeft();
    void UseSKillRight();
};

// A lone right-hand skill-1 button for fighters whose skill 1 has its own component (the
// overridable family); its press restarts the skill-1 pair but not itself.
class Skill1ButtonRight : public SkillButton {
    GAME_COMPONENT(Skill1ButtonRight)
public:
    static inline engine::Ref<Skill1ButtonRight> instance;
    void Awake() override;
    void UseSKill();
};

class Skill2Button : public SkillButton {
    GAME_COMPONENT(Skill2Button)
public:
    void UseSkillLeft();
    void UseSKillRight();
};

class Skill3Button : public SkillButton {
    GAME_COMPONENT(Skill3Button)
public:
    void UseSkillLeft();
    void UseSKillRight();
};

class SkillCenterButton : public SkillButton {
    GAME_COMPONENT(SkillCenterButton)
public:
    static inline engine::Ref<SkillCenterButton> instance;
    void Awake() override;
    void UseSkill();
    void DisableButtonWhenUseSkill();

protected:
    bool slotStillPlaying() const override;
};

} // namespace game
