// The skill buttons as a player presses them: cool-downs on game time, pairs that restart and
// resume together, refusals (sound, shake, trace), a defeated fighter's silence, a mana buff, and
// the match set-up's cool-downs and pictures per fighter.
#include <cmath>

#include "presentation/sound_manager.h"
#include "skills/skill_support.h"
#include "spawning/wave_tables.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

const char* const kAllButtons[] = {"Skill1Left", "Skill1Right", "Skill2Left", "Skill2Right",
                                   "Skill3Left", "Skill3Right", "SkillCenter"};

int traced(Harness& h, const std::string& kind, const std::string& button, const std::string& why = "") {
    int n = 0;
    for (const auto& j : h.trace().lines()) {
        if (j["ev"] == kind && j.value("button", "") == button && (why.empty() || j.value("why", "") == why))
            ++n;
    }
    return n;
}

TEST(SkillButtons, AMatchBeginsOnCoolDownWithTheFightersOwnLengthsAndPictures) {
    SkillMatch m;
    const int id = 5;
    ASSERT_TRUE(m.start(id));
    const float skill1 = float(Skill1Info(m.h.resources()).GetTime(id));
    const float skill2 = float(Skill2Info(m.h.resources()).GetTime(id));
    const float centre = float(SkillCenterInfo(m.h.resources()).GetTime(id));
    struct Row {
        const char* button;
        float length;
        const char* picture;
    } rows[] = {{"Skill1Left", skill1, "skill1_5"},       {"Skill1Right", skill1, "skill1_5"},
                {"Skill2Left", skill2, "skill2_5"},       {"Skill2Right", skill2, "skill2_5"},
                {"Skill3Left", 2.0f, "skill3_5"},         {"Skill3Right", 2.0f, "skill3_5"},
                {"SkillCenter", centre, "skill_center_5"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        SkillButton& b = m.button(r.button);
        EXPECT_FLOAT_EQ(b.coolTimeMax, r.length);
        EXPECT_FALSE(b.canUseSkill);
        // Count and picture agree from the first frame, whichever component started first.
        EXPECT_NEAR(b.coolTime, r.length - 1.0f / 60, 1e-4);
        EXPECT_NEAR(m.overlay(r.button).fillAmount, b.coolTime / b.coolTimeMax, 1e-4);
        EXPECT_EQ(m.h.find(std::string("Canvas/") + r.button + "/Icon")->GetComponent<Image>()->picture.name,
                  r.picture);
    }
    for (const Row& r : rows) {
        SkillMatch later;
        ASSERT_TRUE(later.start(id));
        later.h.stepSeconds(r.length - 0.1);
        EXPECT_FALSE(later.button(r.button).canUseSkill) << r.button;
        later.h.stepSeconds(0.15);
        EXPECT_TRUE(later.button(r.button).canUseSkill) << r.button;
        EXPECT_EQ(later.overlay(r.button).fillAmount, 0) << r.button;
        EXPECT_EQ(traced(later.h, "ready", r.button), 1) << r.button;
    }
}

TEST(SkillButtons, APairRestartsTogetherAndCountsFromTheEndOfTheSkillNotThePress) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    SkillButton& left = m.button("Skill2Left");
    SkillButton& right = m.button("Skill2Right");
    right.coolTimeMax = 99; // the right one takes the left one's length
    ASSERT_TRUE(m.press("Skill2Left"));
    EXPECT_EQ(traced(m.h, "skill", "Skill2Left"), 1);
    for (SkillButton* b : {&left, &right}) {
        EXPECT_FALSE(b->canUseSkill);
        EXPECT_FLOAT_EQ(b->coolTime, left.coolTimeMax);
    }
    int frames = 0;
    while (m.fighter().isUsingSkill && frames++ < 240) {
        m.h.step();
        EXPECT_EQ(m.overlay("Skill2Right").fillAmount, 1) << "the overlay stays full for the whole skill";
    }
    ASSERT_FALSE(m.fighter().isUsingSkill);
    EXPECT_FLOAT_EQ(left.coolTime, left.coolTimeMax);
    m.h.stepSeconds(left.coolTimeMax - 0.1);
    EXPECT_FALSE(left.canUseSkill);
    EXPECT_FALSE(right.canUseSkill);
    m.h.stepSeconds(0.15);
    EXPECT_TRUE(left.canUseSkill);
    EXPECT_TRUE(right.canUseSkill);
}

TEST(SkillButtons, APauseHoldsTheCountAndSlowMotionSlowsIt) {
    SkillMatch m;
    ASSERT_TRUE(m.start(1));
    SkillButton& watched = m.button("Skill2Left");
    m.h.stepSeconds(0.5);
    float before = watched.coolTime;
    ASSERT_TRUE(m.h.click("Canvas/Pause"));
    m.h.stepSeconds(2);
    EXPECT_FLOAT_EQ(watched.coolTime, before);
    ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
    m.h.step();
    // Skill 1 of fighter 1 (the bolt) slows time to 0.3 for a beat.
    m.button("Skill1Left").BuffMana();
    ASSERT_TRUE(m.press("Skill1Left"));
    m.h.step();
    ASSERT_FLOAT_EQ(m.h.engine().time.timeScale(), 0.3f);
    before = watched.coolTime;
    m.h.step(6);
    EXPECT_NEAR(before - watched.coolTime, 6.0f / 60 * 0.3f, 1e-4);
}

TEST(SkillButtons, ARefusedPressSoundsShakesAndLeavesTheButtonAsItWas) {
    struct Row {
        const char* button;
        bool busy; // pressed during another skill (else while cooling down)
        const char* why;
    } rows[] = {{"Skill1Right", true, "busy"},        {"Skill2Left", true, "busy"},
                {"Skill3Right", true, "busy"},        {"SkillCenter", true, "busy"},
                {"Skill1Left", false, "coolingDown"}, {"SkillCenter", false, "coolingDown"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.button) + " " + r.why);
        SkillMatch m;
        ASSERT_TRUE(m.start(0, r.busy ? "skills" : "match_without_waves"));
        if (r.busy) {
            ASSERT_TRUE(m.press(std::string(r.button) == "Skill2Left" ? "Skill3Left" : "Skill2Left"));
            m.h.step();
            ASSERT_TRUE(m.fighter().isUsingSkill);
        }
        SkillButton& b = m.button(r.button);
        const bool wasReady = b.canUseSkill;
        const float coolTime = b.coolTime;
        const std::string state = m.state();
        const size_t sounds = m.soundsPlayed();
        ASSERT_TRUE(m.press(r.button));
        ASSERT_EQ(m.soundsPlayed(), sounds + 1);
        SoundManager& s = *SoundManager::Instance.get();
        EXPECT_EQ(m.h.audio().played.back().clip,
                  s.switchSound.name); // the click of skill 1 is this sound too
        EXPECT_GE(m.h.find(std::string("Canvas/") + r.button)->GetComponent<Button>()->refusedAt, 0);
        EXPECT_EQ(traced(m.h, "refused", r.button, r.why), 1);
        EXPECT_EQ(b.canUseSkill, wasReady);
        EXPECT_FLOAT_EQ(b.coolTime, coolTime);
        EXPECT_EQ(m.state(), state);
    }
}

// After a named-state centre skill ends, the fighter is free while its state plays on until the
// return to idle. A press then (a mana item has readied the button) used to be traced as a cast
// although it started nothing and left the button ready.
TEST(SkillButtons, ACentrePressInTheWaitBeforeIdleIsRefusedAsBusy) {
    SkillMatch m;
    ASSERT_TRUE(m.start(20, "skills")); // a plain SkillCenter whose last state is its own
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isUsingSkill; }, 4));
    ASSERT_EQ(m.state(), "SkillCenter") << "the wait before idle";
    m.readyAll();
    const int casts = m.h.eventCount("skill");
    ASSERT_TRUE(m.press("SkillCenter"));
    EXPECT_EQ(m.h.eventCount("skill"), casts);
    EXPECT_EQ(traced(m.h, "refused", "SkillCenter", "busy"), 1);
    EXPECT_TRUE(m.button("SkillCenter").canUseSkill) << "the button stays ready for a real cast";
}

TEST(SkillButtons, ADefeatedFightersPressesAreSilentAndCastNothing) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    m.defeat();
    m.h.step();
    const size_t sounds = m.soundsPlayed();
    for (const char* name : kAllButtons) {
        ASSERT_TRUE(m.press(name));
        EXPECT_TRUE(m.button(name).canUseSkill) << name;
    }
    EXPECT_EQ(m.soundsPlayed(), sounds);
    EXPECT_EQ(m.state(), "Dying");
    EXPECT_FALSE(m.fighter().isUsingSkill);
}

// A length of 0 or less used to leave the button unusable for good and its overlay at 0/0.
TEST(SkillButtons, ALengthOfZeroOrLessIsReadyAtOnceAndNeverDividesByZero) {
    for (float length : {0.0f, -3.0f}) {
        SCOPED_TRACE(length);
        SkillMatch m;
        ASSERT_TRUE(m.start(0));
        SkillButton& b = m.button("Skill3Left");
        b.setCoolTimeMax(length); // as the match set-up hands a table's value over
        EXPECT_TRUE(b.canUseSkill);
        EXPECT_EQ(m.overlay("Skill3Left").fillAmount, 0);
        ASSERT_TRUE(m.press("Skill3Left"));
        EXPECT_FALSE(b.canUseSkill) << "held while the skill runs";
        ASSERT_TRUE(m.waitFree());
        m.h.step();
        EXPECT_TRUE(b.canUseSkill) << "ready again as soon as the skill resumes it";
        EXPECT_TRUE(std::isfinite(m.overlay("Skill3Left").fillAmount));
        EXPECT_EQ(m.overlay("Skill3Left").fillAmount, 0);
    }
}

TEST(SkillButtons, AManaBuffDuringASkillReadiesEveryButtonAndTheRunningPairStaysReady) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    ASSERT_TRUE(m.press("Skill1Left"));
    m.h.step();
    m.readyAll(); // what the mana item's use does to every button
    for (const char* name : kAllButtons) EXPECT_TRUE(m.button(name).canUseSkill) << name;
    ASSERT_TRUE(m.press("Skill2Left"));
    EXPECT_EQ(traced(m.h, "refused", "Skill2Left", "busy"), 1) << "presses wait for the end of the skill";
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(0.5);
    EXPECT_TRUE(m.button("Skill1Left").canUseSkill);
    EXPECT_TRUE(m.button("Skill1Right").canUseSkill);
}

} // namespace

namespace {

// The lone right-hand skill-1 button casts through the overridable slot and restarts the skill-1
// pair, not itself.
TEST(SkillButtons, TheLoneRightSkill1ButtonCastsTheOverridableSkillAndRestartsThePair) {
    SkillMatch m;
    ASSERT_TRUE(m.start(1, "skills"));
    GameObject* lone = m.h.engine().createObject("LoneSkill1Right");
    auto* b = lone->AddComponent<Skill1ButtonRight>();
    m.h.step(); // its first frame: on cool-down like every button
    b->BuffMana();
    m.fighter().ChangeDirection("left");
    b->UseSKill();
    EXPECT_EQ(m.fighter().currentDirection, "right");
    EXPECT_EQ(m.state(), "Skill1");
    EXPECT_TRUE(m.fighter().isUsingSkill);
    EXPECT_FALSE(m.button("Skill1Left").canUseSkill);
    EXPECT_FALSE(m.button("Skill1Right").canUseSkill);
    EXPECT_TRUE(b->canUseSkill);
}

} // namespace
