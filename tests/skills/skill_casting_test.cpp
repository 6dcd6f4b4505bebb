// Skills as they are cast: every fighter's every button strikes an enemy in reach, the super
// state's own states, the centre skill's second press, and the faults mended in this issue (time
// changes behind the panels, real-time animation held while paused, routines after defeat, a
// defeated fighter's casting).
#include "core/game_state_manager.h"
#include "skills/skill_scripts.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct Press {
    const char* button;
    int side; // +1 right, -1 left, 0 both (the centre)
};
const Press kPresses[] = {{"Skill1Left", -1}, {"Skill1Right", 1}, {"Skill2Left", -1}, {"Skill2Right", 1},
                          {"Skill3Left", -1}, {"Skill3Right", 1}, {"SkillCenter", 0}};

struct EveryFighter : ::testing::TestWithParam<int> {};

// One row per fighter of the roster: each of its seven buttons kills an enemy standing in reach on
// its side (both sides for the centre).
TEST_P(EveryFighter, EachButtonCastsASkillThatStrikesAnEnemyInReach) {
    SkillMatch m;
    ASSERT_TRUE(m.start(GetParam(), "skills"));
    for (const Press& p : kPresses) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5); // back to idle
        m.readyAll();
        std::vector<Ref<EnemyScript>> targets;
        for (int side : {-1, 1})
            if (p.side == 0 || p.side == side) targets.emplace_back(m.enemy(side > 0, 1.2f));
        const int kills = m.h.eventCount("kill");
        ASSERT_TRUE(m.press(p.button));
        ASSERT_TRUE(m.fighter().isUsingSkill) << "the press cast nothing";
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.2);
        EXPECT_GT(m.h.eventCount("kill"), kills);
        for (auto& t : targets) EXPECT_TRUE(!t || t->deathReported()) << "an enemy in reach was missed";
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, EveryFighter, ::testing::Range(0, 22));

TEST(SkillCasting, TheSuperStatePlaysTheSuperStatesAndItsCountdownEndsIt) {
    SkillMatch m;
    ASSERT_TRUE(m.start(3, "skills")); // fighter 3 transforms
    ASSERT_TRUE(m.press("SkillCenter"));
    EXPECT_EQ(m.state(), "Transform");
    m.h.step();
    const float held = m.button("SkillCenter").coolTime;
    ASSERT_TRUE(m.press("SkillCenter")) << "a second press during the centre skill does nothing";
    EXPECT_EQ(m.state(), "Transform");
    ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().isInSuperState && !m.fighter().isUsingSkill; }, 3));
    EXPECT_FALSE(m.button("SkillCenter").canUseSkill) << "held for the whole super state";
    EXPECT_FLOAT_EQ(m.button("SkillCenter").coolTime, held);
    GameObject* counter = m.h.find("Canvas/SuperCounter");
    ASSERT_TRUE(counter->activeSelf());
    EXPECT_TRUE(m.h.find("Canvas/SuperCounter/Time")->activeInHierarchy());
    EXPECT_EQ(m.h.eventCount("superStart"), 1);
    for (const char* button : {"Skill1Left", "Skill2Right", "Skill3Left"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(m.waitFree());
        m.readyAll();
        m.button("SkillCenter").hold(m.button("SkillCenter").coolTimeMax); // still the super state's
        ASSERT_TRUE(m.press(button));
        EXPECT_EQ(m.state(), std::string(button).substr(0, 6) + "Super");
    }
    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isInSuperState; }, 15));
    EXPECT_EQ(m.h.eventCount("superEnd"), 1);
    EXPECT_FALSE(counter->activeSelf());
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(m.button("SkillCenter").coolTimeMax + 0.1);
    EXPECT_TRUE(m.button("SkillCenter").canUseSkill)
        << "the centre cool-down counts from the end of the super state";
}

// Slow motion behind the pause panel used to run on: the skill's real-time animation went on and
// its return to normal time restarted the game behind the panel.
TEST(SkillCasting, APauseHoldsASkillsRealTimeAnimationAndItsTimeChanges) {
    SkillMatch m;
    ASSERT_TRUE(m.start(1, "skills")); // its skill 1 is the bolt in slow motion
    ASSERT_TRUE(m.press("Skill1Left"));
    m.h.step(2);
    ASSERT_TRUE(m.animator().unscaledTime) << "a slowing skill plays on real time";
    const float at = m.animator().stateTime();
    ASSERT_TRUE(m.h.click("Canvas/Pause"));
    m.h.stepSeconds(2);
    EXPECT_EQ(m.h.engine().time.timeScale(), 0);
    EXPECT_EQ(m.state(), "Skill1");
    EXPECT_FLOAT_EQ(m.animator().stateTime(), at);
    ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
    ASSERT_TRUE(m.waitFree());
    EXPECT_EQ(m.h.engine().time.timeScale(), 1);
}

// A time-stop on game time would freeze its own animation with the world until a pause.
TEST(SkillCasting, ATimeStopSkillPlaysOnRealTimeAndItsAnimationStartsTimeAgain) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0));
    auto* stop = m.fighter().gameObject().AddComponent<Skill2Script>();
    stop->name = "SkillCenter"; // a state whose events bring normal time back
    stop->UseSkill();
    EXPECT_EQ(m.h.engine().time.timeScale(), 0);
    EXPECT_TRUE(m.animator().unscaledTime);
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.engine().time.timeScale() == 1; }, 2));
}

TEST(SkillCasting, ADefeatEndsTheSlowMotionAndNothingOfTheSkillOutlivesIt) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    ASSERT_TRUE(m.press("SkillCenter")); // a burst in slow motion
    m.h.step(3);
    ASSERT_LT(m.h.engine().time.timeScale(), 1);
    m.defeat();
    EXPECT_EQ(m.h.engine().time.timeScale(), 1);
    m.h.stepSeconds(1);
    EXPECT_EQ(m.h.engine().time.timeScale(), 1);
    EXPECT_EQ(m.state(), "Dying");
    ASSERT_TRUE(
        m.h.stepUntil([] { return GameStateManager::Instance()->gameState == GameState::GameOver; }, 1));
}

// The overridable family's waits end in "Idle"; one that outlived the defeat played it on the
// defeated fighter, and the centre skill's kept running.
TEST(SkillCasting, RoutinesThatOutliveADefeatNeverPlayIdleOnTheDefeatedFighter) {
    for (bool centre : {false, true}) {
        SCOPED_TRACE(centre ? "centre" : "skill 2");
        SkillMatch m;
        ASSERT_TRUE(m.start(0));
        GameObject& f = m.fighter().gameObject();
        if (centre) {
            auto* c = f.AddComponent<SkillCenterScript>();
            c->delayToReturnIdle = 0.5f;
            c->AutoReturnIdleAfterSkillCenter();
        } else {
            auto* s = f.AddComponent<Skill2Script>();
            s->delayToReturnIdle = 0.5f;
            s->AutoReturnIdleAfterSkill2();
        }
        m.defeat();
        m.h.stepSeconds(1);
        EXPECT_EQ(m.state(), "Dying");
    }
}

// A scene binding reaches the skill components without the buttons' checks.
TEST(SkillCasting, ADefeatedFighterCastsNothingWhoeverAsks) {
    SkillMatch m;
    ASSERT_TRUE(m.start(1, "skills")); // a fighter with all five slot kinds
    m.defeat();
    m.h.step();
    Skill1::instance->UseSkillLeft();
    Skill2::instance->UseSkillRight();
    AbstractSkill3::instance->UseSkill();
    SkillCenter::instance->UseSkill();
    AbstractSkill1::instance->UseSkill();
    EXPECT_EQ(m.state(), "Dying");
    EXPECT_FALSE(m.fighter().isUsingSkill);
    EXPECT_FALSE(m.button("SkillCenter").coolTime > 0) << "the centre button was not held";
}

} // namespace

namespace {

// The dash deals two points on every frame of its move to an enemy that stays in reach, and a probe
// that meets only the fighter's own box strikes nothing.
TEST(SkillCasting, TheDashStrikesEveryFrameAndAnEmptyProbeStrikesNothing) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    for (GameObject* o : m.h.engine().findAllWithTag("Enemy")) m.h.engine().destroy(o);
    m.h.step();
    const int kills = m.h.eventCount("kill");
    ASSERT_TRUE(m.press("Skill3Left"));
    ASSERT_TRUE(m.waitFree());
    EXPECT_EQ(m.h.eventCount("kill"), kills);
    m.readyAll();
    EnemyScript* tough = m.enemy(true, 1.0f);
    tough->health = 6;
    Ref<EnemyScript> ref(tough);
    ASSERT_TRUE(m.press("Skill2Right"));
    int frames = 0;
    while (ref && !ref->deathReported() && frames < 60) {
        m.h.step();
        ++frames;
    }
    EXPECT_TRUE(!ref || ref->deathReported());
    EXPECT_LE(frames, 3 + 4) << "three frames of the move (after its start) bring six points down";
}

} // namespace
