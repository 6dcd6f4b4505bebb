// Every fighter's centre skill through its whole life, as a player casts it with the centre button:
// it starts, strikes, ends, gives the fighter back standing idle where it stood, and hands the button
// back to its cool-down. One row per fighter, so a new centre skill is checked the day it lands.
#include "core/counter.h"
#include "skills/skill_support.h"
#include "skills/transform_skill_center.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

// Longer than any centre skill plays; one that is still running then never ends.
constexpr double kLongestSkill = 30;
// The super state is cut to this many seconds once it has begun: its own length is not what is checked.
constexpr int kShortSuperState = 2;

int countTrace(Harness& h, const char* ev, const char* field, const char* value) {
    int n = 0;
    for (const auto& j : h.trace().lines())
        if (j["ev"] == ev && j.contains(field) && j[field] == value) ++n;
    return n;
}

// A transforming fighter's skill lasts as long as its super state; that is shortened to keep the row quick.
bool shortenTheSuperState(SkillMatch& m) {
    if (!dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get())) return true;
    CounterVexa* counter = m.h.engine().findObjectOfType<CounterVexa>();
    if (!counter || !m.h.stepUntil([&] { return counter->isActiveAndEnabled(); }, 5)) return false;
    counter->currentTime = kShortSuperState;
    return true;
}

struct CentreSkill : ::testing::TestWithParam<int> {};

TEST_P(CentreSkill, StartsStrikesEndsReturnsToIdleAndResumesItsButton) {
    SkillMatch m;
    ASSERT_TRUE(m.start(GetParam(), "skills"));
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(0.5);
    m.readyAll();
    const float standingY = m.fighter().transform().position().y;
    Ref<EnemyScript> targets[] = {m.enemy(false, 1.2f), m.enemy(true, 1.2f)};
    SkillButton& button = m.button("SkillCenter");
    const int kills = m.h.eventCount("kill");
    const int casts = countTrace(m.h, "skill", "button", "SkillCenter");

    // It starts: the press is taken, the fighter is busy, the button is held.
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.fighter().isUsingSkill) << "the press cast nothing";
    EXPECT_EQ(countTrace(m.h, "skill", "button", "SkillCenter"), casts + 1);
    EXPECT_FALSE(button.canUseSkill);
    ASSERT_TRUE(shortenTheSuperState(m)) << "the transformation showed no countdown";

    // It ends: the fighter is free, no lasting skill is left running and time runs at its own pace.
    ASSERT_TRUE(m.h.stepUntil(
        [&] { return !m.fighter().isUsingSkill && !m.fighter().isInSuperState && !m.fighter().lastingSkill; },
        kLongestSkill))
        << "the centre skill never ended (still in " << m.state() << ")";
    EXPECT_EQ(m.h.eventCount("refused"), 0);
    EXPECT_EQ(countTrace(m.h, "lastingSkill", "what", "start"),
              countTrace(m.h, "lastingSkill", "cause", "done"))
        << "every lasting skill that started ended of itself";
    EXPECT_FALSE(button.canUseSkill) << "the button was held to the skill's end";

    // It struck: an enemy in reach went down.
    m.h.stepSeconds(0.2);
    EXPECT_GT(m.h.eventCount("kill"), kills);
    EXPECT_TRUE(std::any_of(std::begin(targets), std::end(targets), [](Ref<EnemyScript>& t) {
        return !t || t->deathReported();
    })) << "neither enemy in reach was struck";

    // The fighter stands idle again, at the height it stood, in normal time.
    EXPECT_TRUE(m.h.stepUntil([&] { return m.state() == "Idle"; }, 3)) << "left in " << m.state();
    EXPECT_NEAR(m.fighter().transform().position().y, standingY, 0.1f);
    EXPECT_EQ(m.h.engine().time.timeScale(), 1);
    EXPECT_FALSE(m.fighter().isDie);

    // The button counts its cool-down again, from the skill's end.
    ASSERT_TRUE(button.isRunningCoolDown) << "the centre button was never resumed";
    const float coolDown = button.coolTimeMax;
    m.h.stepSeconds(std::max(0.0, double(coolDown) - 1.5));
    EXPECT_FALSE(button.canUseSkill) << "the cool-down had run during the skill";
    EXPECT_TRUE(m.h.stepUntil([&] { return button.canUseSkill; }, 3)) << "the centre button never came back";
}

INSTANTIATE_TEST_SUITE_P(Roster, CentreSkill, ::testing::Range(0, 22));

} // namespace
