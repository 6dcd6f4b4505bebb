// The fighters' own directional skills of fighters 2, 4, 6, 10, 16, 18, 19 and 20: each starts
// towards the pressed side, strikes there and only there, ends and resumes its buttons; the beam
// placed at the left point grows left, the push always leaves the one point that turns with the
// fighter, a beam out stops striking behind the pause panel and after a defeat, and a skill whose
// object or template is missing says so once at the start and casts nothing.
#include "core/game_state_manager.h"
#include "platform/data_error.h"
#include "skills/arvo_push_skill.h"
#include "skills/bu_khe.h"
#include "skills/orvel_script.h"
#include "skills/skill_support.h"
#include "skills/sorvane.h"
#include "skills/sumon_snake.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct OwnSkill {
    int fighter;
    const char* button; // "Skill1", "Skill2" or "Skill3": the Left and Right pair
    const char* skill;  // the class name in the `directionalSkill` trace
};
const OwnSkill kOwnSkills[] = {
    {2, "Skill1", "Sorvane"},        {10, "Skill1", "DremicWardeth"}, {4, "Skill1", "ArvoPushSkill"},
    {6, "Skill2", "SumonSnake"},     {16, "Skill3", "OstridSkill2"},  {18, "Skill1", "QuessaSkill2"},
    {19, "Skill1", "ChemBangSkill"}, {20, "Skill3", "BuKhe"},         {7, "Skill3", "NaemorSkill3"},
};

std::vector<std::string> sidesTraced(SkillMatch& m, const char* skill) {
    std::vector<std::string> sides;
    for (const auto& l : m.h.trace().lines())
        if (l.value("ev", "") == "directionalSkill" && l.value("skill", "") == skill)
            sides.push_back(l.value("side", ""));
    return sides;
}

struct OwnDirectionalSkill : ::testing::TestWithParam<OwnSkill> {};

// Both sides of each fighter's own skill: an enemy on the pressed side dies, the one behind lives,
// and once the skill is over the fighter is free and the pair counts down again.
TEST_P(OwnDirectionalSkill, StartsTowardsItsSideStrikesThereEndsAndResumesItsButtons) {
    const OwnSkill& c = GetParam();
    SkillMatch m;
    ASSERT_TRUE(m.start(c.fighter, "skills"));
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        const bool right = std::string(side) == "Right";
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(1.5); // the last cast's objects are over
        m.readyAll();
        Ref<EnemyScript> ahead = m.enemy(right, 1.6f), behind = m.enemy(!right, 1.6f);
        const std::string button = std::string(c.button) + side;
        ASSERT_TRUE(m.press(button));
        ASSERT_TRUE(m.fighter().isUsingSkill) << "the press cast nothing";
        EXPECT_EQ(m.fighter().currentDirection, right ? "right" : "left");
        EXPECT_FALSE(m.button(button).isRunningCoolDown) << "held while the skill runs";
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.4);
        EXPECT_TRUE(!ahead || ahead->deathReported()) << "the enemy on the pressed side lives";
        EXPECT_TRUE(behind && !behind->deathReported()) << "the skill struck behind the fighter";
        EXPECT_TRUE(m.button(button).isRunningCoolDown) << "the pair counts down again after the end";
        const std::vector<std::string> sides = sidesTraced(m, c.skill);
        ASSERT_FALSE(sides.empty());
        EXPECT_EQ(sides.back(), right ? "right" : "left");
        if (behind) behind->gameObject().setActive(false); // out of the next cast's way
    }
}

INSTANTIATE_TEST_SUITE_P(Fighters, OwnDirectionalSkill, ::testing::ValuesIn(kOwnSkills),
                         [](const ::testing::TestParamInfo<OwnSkill>& i) {
                             return std::string(i.param.skill);
                         });

GameObject& beamOf(SkillMatch& m) { return *m.fighter().gameObject().GetComponent<Sorvane>()->orvel; }

// Cast left: the beam stands at the left point turned a half turn, and its tip runs out to the
// left of its hands as it grows.
TEST(Sorvane, CastLeftTheBeamStandsAtTheLeftPointTurnedAndGrowsLeft) {
    SkillMatch m;
    ASSERT_TRUE(m.start(2, "skills"));
    auto* sorvane = m.fighter().gameObject().GetComponent<Sorvane>();
    ASSERT_TRUE(sorvane && sorvane->pointLeft && sorvane->orvel);
    ASSERT_TRUE(m.press("Skill1Left"));
    GameObject& beam = beamOf(m);
    ASSERT_TRUE(m.h.stepUntil([&] { return beam.activeSelf(); }, 1));
    const Vec3 point = sorvane->pointLeft->transform.position();
    EXPECT_NEAR(beam.transform.position().x, point.x, 1e-4);
    EXPECT_LT(point.x, m.fighter().transform().position().x) << "the left point is on the left";
    EXPECT_FLOAT_EQ(beam.transform.eulerAngles().y, 180);
    auto* parts = beam.GetComponent<OrvelScript>();
    ASSERT_TRUE(parts && parts->orvelStart && parts->orvelEnd);
    const float startX = parts->orvelStart->transform.position().x;
    m.h.stepSeconds(0.3);
    EXPECT_LT(parts->orvelEnd->transform.position().x, startX - 3) << "grown left";
    ASSERT_TRUE(m.waitFree());
    EXPECT_FALSE(beam.activeSelf()) << "hidden before the skill's end";
}

// The beam's probe reaches far: behind the pause panel and after a defeat it must not kill.
TEST(Sorvane, ABeamOutStrikesNothingWhilePausedOrAfterADefeat) {
    for (bool defeat : {false, true}) {
        SCOPED_TRACE(defeat ? "defeat" : "pause");
        SkillMatch m;
        ASSERT_TRUE(m.start(2, "skills"));
        ASSERT_TRUE(m.fighter().gameObject().GetComponent<Sorvane>());
        ASSERT_TRUE(m.press("Skill1Right"));
        ASSERT_TRUE(m.h.stepUntil([&] { return beamOf(m).activeSelf(); }, 1));
        if (defeat)
            m.defeat();
        else
            ASSERT_TRUE(m.h.click("Canvas/Pause"));
        Ref<EnemyScript> inBeam = m.enemy(true, 3);
        m.h.stepSeconds(0.3);
        ASSERT_TRUE(inBeam);
        EXPECT_FALSE(inBeam->deathReported());
        if (defeat) continue;
        ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
        m.h.stepSeconds(0.2);
        EXPECT_TRUE(inBeam->deathReported()) << "the beam strikes again once the match goes on";
    }
}

// The push leaves the one point that turns with the fighter, so cast left it flies left.
TEST(ArvoPushSkill, CastLeftThePushLeavesItsTurningPointAndFliesLeft) {
    SkillMatch m;
    ASSERT_TRUE(m.start(4, "skills"));
    auto* push = m.fighter().gameObject().GetComponent<ArvoPushSkill>();
    ASSERT_TRUE(push && push->fireBallObject && push->pointRight);
    ASSERT_TRUE(m.press("Skill1Left"));
    GameObject& charka = *push->fireBallObject;
    ASSERT_TRUE(m.h.stepUntil([&] { return charka.activeSelf(); }, 1));
    const float at = charka.transform.position().x;
    EXPECT_NEAR(at, push->pointRight->transform.position().x, 0.2);
    EXPECT_LT(at, m.fighter().transform().position().x);
    m.h.stepSeconds(0.3);
    EXPECT_LT(charka.transform.position().x, at - 1) << "flies the way the fighter faces";
}

// A skill that names no object or template reports the field once at the start and casts nothing.
TEST(SummoningSkillData, AMissingObjectOrTemplateIsADataErrorAndTheCastBringsNothing) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    GameObject& f = m.fighter().gameObject();
    auto* snake = f.AddComponent<SumonSnake>();
    auto* ball = f.AddComponent<BuKhe>();
    const size_t before = m.h.engine().dataErrors().size();
    m.h.step();
    std::vector<std::string> fields;
    for (size_t i = before; i < m.h.engine().dataErrors().size(); ++i) {
        const DataError& d = m.h.engine().dataErrors()[i];
        EXPECT_EQ(d.file, "templates/" + f.templateName() + ".json");
        fields.push_back(d.field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"SumonSnake.snake", "BuKhe.skillEffect"}));
    const int spawned = m.h.eventCount("spawn");
    snake->GenSnake();
    ball->GenBuKheSkillEffect();
    m.h.step();
    EXPECT_EQ(m.h.eventCount("spawn"), spawned);
    EXPECT_EQ(m.h.eventCount("directionalSkill"), 0);
}

} // namespace
