// The fighters' own directional skills of fighters 0, 7, 11, 12 and 13: each starts towards its
// button's side, strikes there, ends and resumes its buttons; the steerable dash turns by taps and
// cannot be hurt; the long strikes reach 2.5 units and no further; nothing strikes behind the pause
// panel or after a defeat; and a missing object of the fighter is a data error, not a crash.
#include "skills/hakkel_skill2.h"
#include "skills/naemor_skill1.h"
#include "skills/naemor_skill3.h"
#include "skills/polt_skill1.h"
#include "skills/skill_support.h"
#include "skills/tobrin_skill2.h"
#include "skills/tobrin_skill3.h"
#include "skills/velkan_dash_skill.h"
#include "skills/velkan_skill3.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kPolt = 0, kNaemor = 7, kHakkel = 11, kVelkan = 12, kTobrin = 13;

template <class T> bool carries(const GameObject& o) { return o.GetComponent<T>() != nullptr; }

struct OwnSkill {
    int fighter;
    const char* pair; // "Skill1", "Skill2" or "Skill3"
    const char* skill;
    bool (*carried)(const GameObject&);
};
const OwnSkill kOwnSkills[] = {
    {kPolt, "Skill1", "PoltSkill1", carries<PoltSkill1>},
    {kNaemor, "Skill1", "NaemorSkill1", carries<NaemorSkill1>},
    {kHakkel, "Skill2", "HakkelSkill2", carries<HakkelSkill2>},
    {kVelkan, "Skill1", "VelkanSkill3", carries<VelkanSkill3>},
    {kVelkan, "Skill2", "VelkanDashSkill", carries<VelkanDashSkill>},
    {kTobrin, "Skill2", "TobrinSkill2", carries<TobrinSkill2>},
    {kTobrin, "Skill3", "TobrinSkill3", carries<TobrinSkill3>},
    {kNaemor, "Skill3", "NaemorSkill3", carries<NaemorSkill3>},
};

float fighterX(SkillMatch& m) { return m.fighter().transform().position().x; }

// Both buttons of each pair: the fighter turns to the side pressed, kills the enemy waiting there
// (and not the one behind it), ends, and the pair counts down from the end and is ready again.
TEST(DirectionalSkills, EachStartsTowardsItsSideStrikesThereEndsAndResumesItsButtons) {
    for (const OwnSkill& s : kOwnSkills) {
        for (int side : {-1, 1}) {
            const std::string button = std::string(s.pair) + (side > 0 ? "Right" : "Left");
            SCOPED_TRACE(std::string(s.skill) + " " + button);
            SkillMatch m;
            ASSERT_TRUE(m.start(s.fighter, "skills"));
            ASSERT_TRUE(s.carried(m.fighter().gameObject())) << "the fighter carries its own skill";
            EnemyScript* ahead = m.enemy(side > 0, 1.2f);
            EnemyScript* behind = m.enemy(side < 0, 1.2f);
            Ref<EnemyScript> aheadRef(ahead), behindRef(behind);
            ASSERT_TRUE(m.press(button));
            EXPECT_TRUE(m.fighter().isUsingSkill);
            EXPECT_EQ(m.fighter().currentDirection, side > 0 ? "right" : "left");
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(0.2);
            EXPECT_TRUE(!aheadRef || aheadRef->deathReported()) << "the enemy on the pressed side lives";
            EXPECT_TRUE(behindRef && !behindRef->deathReported()) << "the enemy behind was struck";
            EXPECT_FALSE(m.fighter().lastingSkill) << "a lasting skill outlived its end";
            EXPECT_FALSE(m.button(button).canUseSkill) << "the pair counts down from the skill's end";
            m.h.stepSeconds(m.button(button).coolTimeMax + 0.2);
            EXPECT_TRUE(m.button(button).canUseSkill);
        }
    }
}

// Cast to the right and steered left by a tap, the dash runs left from that frame and its probe
// then points left; a tap in the bottom fifth (the buttons' strip) steers nothing.
TEST(SteerableDash, ATapTurnsTheDashAndItsProbeAndTheButtonStripDoesNot) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kPolt, "skills"));
    ASSERT_TRUE(m.press("Skill1Right"));
    ASSERT_TRUE(
        m.h.stepUntil([&] { return m.fighter().gameObject().GetComponent<PoltSkill1>()->isSkillMoving; }, 1));
    m.h.step(3);
    const float x0 = fighterX(m);
    m.h.step();
    EXPECT_GT(fighterX(m), x0) << "cast to the right, it runs right";

    m.h.tap(300, 1000); // the bottom fifth
    m.h.step(2);
    EXPECT_EQ(m.fighter().currentDirection, "right");

    m.h.tap(300, 400);
    m.h.step();
    EXPECT_EQ(m.fighter().currentDirection, "left");
    const float x1 = fighterX(m);
    EnemyScript* left = m.enemy(false, 1.0f);
    Ref<EnemyScript> leftRef(left);
    m.h.step();
    EXPECT_LT(fighterX(m), x1) << "it runs left from the turn on";
    m.h.step();
    EXPECT_TRUE(!leftRef || leftRef->deathReported()) << "the probe points left after the turn";
    ASSERT_TRUE(m.waitFree());
    EXPECT_EQ(m.h.eventCount("lastingSkill"), 2);
}

// From StartPoltSkill1 to FinishMove2 no blow costs the fighter health; afterwards blows land again.
TEST(SteerableDash, TheFighterTakesNoDamageWhileItDashes) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kPolt, "skills"));
    const int health = m.fighter().currentHealth;
    ASSERT_TRUE(m.press("Skill1Left"));
    for (int frame = 0; frame < 30 && m.fighter().isUsingSkill; ++frame) {
        m.h.step();
        m.fighter().Die("right");
    }
    EXPECT_EQ(m.fighter().currentHealth, health);
    ASSERT_TRUE(m.waitFree());
    EXPECT_TRUE(m.fighter().canGetHit);
    m.fighter().Die("right");
    EXPECT_EQ(m.fighter().currentHealth, health - 1);
}

// Fighter 7 has two named-state skill-1 slots, one serving each pair: each pair casts its own, and
// as every end-of-skill event reaches both slots, each end frees the fighter once and resumes only
// the pair that cast (the skill-3 pair once reached for an overridable skill 3 the fighter lacks).
TEST(DirectionalSkills, TwoNamedSkill1SlotsServeTheirOwnPairsAndEndOnlyTheirOwn) {
    struct Case {
        const char* press;
        const char* other; // a button of the other pair, held by hand meanwhile
        const char* state;
    } cases[] = {{"Skill3Right", "Skill1Left", "Skill3"}, {"Skill1Right", "Skill3Left", "Skill1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        SkillMatch m;
        ASSERT_TRUE(m.start(kNaemor, "skills"));
        m.readyAll();
        m.button(c.other).hold(5); // as if its skill still ran
        ASSERT_TRUE(m.press(c.press));
        EXPECT_EQ(m.state(), c.state);
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.1);
        EXPECT_TRUE(m.button(c.press).isRunningCoolDown) << "its own pair resumes";
        EXPECT_FALSE(m.button(c.other).isRunningCoolDown) << "the other pair's end was taken for its own";
    }
}

TEST(DirectionalSkillData, APairNumberOtherThanOneOrThreeIsADataErrorAndServesSkill1) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kNaemor, "skills"));
    GameObject& f = m.fighter().gameObject();
    const size_t before = m.h.engine().dataErrors().size();
    auto* stray = f.AddComponent<Skill1>(); // its Awake runs before a field can be set: set and ask again
    stray->buttonPair = 2;
    stray->Awake();
    ASSERT_EQ(m.h.engine().dataErrors().size(), before + 1);
    EXPECT_EQ(m.h.engine().dataErrors()[before].field, "Skill1.buttonPair");
    EXPECT_EQ(stray->buttonPair, 1);
    EXPECT_EQ(Skill1::instance.get(), stray);
    EXPECT_NE(Skill1::thirdPair.get(), stray);
}

// The long strikes kill every enemy within 2.5 units ahead for their whole window, and nothing
// further out.
TEST(LongStrike, KillsEveryEnemyWithinItsLengthAheadAndNoneBeyond) {
    for (const OwnSkill& s : {kOwnSkills[1], kOwnSkills[5]}) {
        SCOPED_TRACE(s.skill);
        SkillMatch m;
        ASSERT_TRUE(m.start(s.fighter, "skills"));
        std::vector<Ref<EnemyScript>> inReach;
        for (float d : {0.7f, 1.5f, 2.2f}) inReach.emplace_back(m.enemy(true, d));
        Ref<EnemyScript> beyond(m.enemy(true, 3.4f));
        ASSERT_TRUE(m.press(std::string(s.pair) + "Right"));
        m.h.stepSeconds(0.25);
        Ref<EnemyScript> late(m.enemy(true, 1.8f)); // walks in while the window is open
        ASSERT_TRUE(m.waitFree());
        m.h.step();
        for (auto& e : inReach) EXPECT_TRUE(!e || e->deathReported());
        EXPECT_TRUE(!late || late->deathReported()) << "the window strikes every frame";
        EXPECT_TRUE(beyond && !beyond->deathReported()) << "struck beyond the strike's length";
    }
}

// Lasting skills used to strike on regardless of the match: behind the pause panel and after the
// fighter's defeat nothing they reach dies.
TEST(DirectionalSkills, LastingSkillsStrikeNothingWhilePausedOrAfterADefeat) {
    const OwnSkill lasting[] = {kOwnSkills[0], kOwnSkills[1], kOwnSkills[5]};
    for (const OwnSkill& s : lasting) {
        SCOPED_TRACE(s.skill);
        {
            SkillMatch m;
            ASSERT_TRUE(m.start(s.fighter, "skills"));
            ASSERT_TRUE(m.press(std::string(s.pair) + "Right"));
            ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().lastingSkill != nullptr; }, 1));
            ASSERT_TRUE(m.h.click("Canvas/Pause"));
            m.h.step();
            Ref<EnemyScript> reached(m.enemy(true, 0.9f));
            m.h.stepSeconds(1);
            EXPECT_TRUE(reached && !reached->deathReported()) << "struck behind the pause panel";
        }
        {
            SkillMatch m;
            ASSERT_TRUE(m.start(s.fighter, "skills"));
            ASSERT_TRUE(m.press(std::string(s.pair) + "Right"));
            ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().lastingSkill != nullptr; }, 1));
            m.defeat();
            m.h.step();
            Ref<EnemyScript> reached(m.enemy(true, 0.9f));
            m.h.stepSeconds(1);
            EXPECT_TRUE(reached && !reached->deathReported()) << "struck after the defeat";
            if (auto* dash = m.fighter().gameObject().GetComponent<PoltSkill1>())
                EXPECT_FALSE(dash->isSkillMoving) << "a defeated fighter dashes on";
            EXPECT_FALSE(m.fighter().lastingSkill);
        }
    }
}

// An object of the fighter that a skill shows (a blade of light, a streak, an aura, a bolt) and is
// missing from its file is a data error naming the field; the skill then plays without it.
TEST(DirectionalSkillData, AMissingObjectIsADataErrorNamingTheFieldAndTheSkillStillPlays) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kNaemor, "skills"));
    GameObject& f = m.fighter().gameObject();
    auto* strike = f.GetComponent<NaemorSkill1>();
    strike->reach = Ref<GameObject>();
    f.AddComponent<PoltSkill1>()->skillName = "Skill1";
    f.AddComponent<VelkanDashSkill>();
    f.AddComponent<TobrinSkill3>();
    Skill1::instance = strike; // the buttons keep casting the fighter's own skill 1
    const size_t before = m.h.engine().dataErrors().size();
    m.h.step();
    std::vector<std::string> fields;
    for (size_t i = before; i < m.h.engine().dataErrors().size(); ++i) {
        EXPECT_EQ(m.h.engine().dataErrors()[i].file, "templates/" + f.templateName() + ".json");
        fields.push_back(m.h.engine().dataErrors()[i].field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"PoltSkill1.trail", "VelkanDashSkill.effect",
                                                "VelkanDashSkill.dustTransform", "TobrinSkill3.effect",
                                                "TobrinSkill3.skillTransform"}));
    // The long strike's own blade was taken away after its check: it plays and strikes without it.
    Ref<EnemyScript> ahead(m.enemy(true, 1.2f));
    ASSERT_TRUE(m.press("Skill1Right"));
    ASSERT_TRUE(m.waitFree());
    m.h.step();
    EXPECT_TRUE(!ahead || ahead->deathReported());
}

} // namespace
