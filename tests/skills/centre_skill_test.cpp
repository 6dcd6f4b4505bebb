// Every fighter's centre skill through its whole life, as a player casts it with the centre button:
// it starts, strikes, ends, gives the fighter back standing idle where it stood, and hands the button
// back to its cool-down. One row per fighter, so a new centre skill is checked the day it lands; and
// the check itself, against centre skills that go wrong in the ways a new one can.
#include "core/counter.h"
#include "player/fast_move_player_controler.h"
#include "skills/lasting_skill.h"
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

bool inFastState(SkillMatch& m) {
    auto* fast = dynamic_cast<FastMovePlayerControler*>(&m.fighter());
    return fast && fast->isInFastMoveState;
}

// A transforming fighter's skill lasts as long as its super state, and the fast state's fighter holds
// its button until its countdown ends; both are shortened to keep the row quick.
bool shortenTheSuperState(SkillMatch& m) {
    if (dynamic_cast<FastMovePlayerControler*>(&m.fighter())) {
        Counter* counter = m.h.engine().findObjectOfType<Counter>();
        if (!counter || !m.h.stepUntil([&] { return counter->isActiveAndEnabled(); }, 5)) return false;
        counter->currentTime = kShortSuperState;
        return true;
    }
    if (!dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get())) return true;
    CounterVexa* counter = m.h.engine().findObjectOfType<CounterVexa>();
    if (!counter || !m.h.stepUntil([&] { return counter->isActiveAndEnabled(); }, 5)) return false;
    counter->currentTime = kShortSuperState;
    return true;
}

// The first thing wrong in the life of the fighter's centre skill, from a press on its button with
// an enemy in reach on each side to the button's return; empty when nothing is.
std::string centreSkillFault(SkillMatch& m) {
    if (!m.waitFree()) return "the fighter was busy before the press";
    m.h.stepSeconds(0.5);
    m.readyAll();
    const float standingY = m.fighter().transform().position().y;
    Ref<EnemyScript> targets[] = {m.enemy(false, 1.2f), m.enemy(true, 1.2f)};
    SkillButton& button = m.button("SkillCenter");
    const int kills = m.h.eventCount("kill");
    const int casts = countTrace(m.h, "skill", "button", "SkillCenter");

    // It starts: the press is taken, the fighter is busy, the button is held.
    if (!m.press("SkillCenter") || !m.fighter().isUsingSkill) return "the press cast nothing";
    if (countTrace(m.h, "skill", "button", "SkillCenter") != casts + 1) return "the cast was not traced";
    if (button.canUseSkill) return "the button was not held when the skill began";
    if (!shortenTheSuperState(m)) return "the transformation showed no countdown";

    // It ends: the fighter is free, no lasting skill is left running.
    if (!m.h.stepUntil(
            [&] {
                return !m.fighter().isUsingSkill && !m.fighter().isInSuperState &&
                       !m.fighter().lastingSkill && !inFastState(m);
            },
            kLongestSkill))
        return "the centre skill never ended (still in " + m.state() + ")";
    if (m.h.eventCount("refused") != 0) return "a press was refused";
    if (countTrace(m.h, "lastingSkill", "what", "start") != countTrace(m.h, "lastingSkill", "cause", "done"))
        return "a lasting skill did not end of itself";
    if (button.canUseSkill) return "the button was not held to the skill's end";

    // It struck: an enemy in reach went down.
    m.h.stepSeconds(0.2);
    if (m.h.eventCount("kill") == kills) return "it struck nothing";
    if (std::none_of(std::begin(targets), std::end(targets),
                     [](Ref<EnemyScript>& t) { return !t || t->deathReported(); }))
        return "neither enemy in reach was struck";

    // The fighter stands idle again, at the height it stood, in normal time.
    if (!m.h.stepUntil([&] { return m.state() == "Idle"; }, 3)) return "the fighter was left in " + m.state();
    if (std::fabs(m.fighter().transform().position().y - standingY) > 0.1f)
        return "the fighter was left at another height";
    if (m.h.engine().time.timeScale() != 1) return "time was left running at another speed";
    if (m.fighter().isDie) return "the fighter was left defeated";

    // The button counts its cool-down again, from the skill's end.
    if (!button.isRunningCoolDown) return "the centre button was never resumed";
    m.h.stepSeconds(std::max(0.0, double(button.coolTimeMax) - 1.5));
    if (button.canUseSkill) return "the cool-down had run during the skill";
    if (!m.h.stepUntil([&] { return button.canUseSkill; }, 3)) return "the centre button never came back";
    return "";
}

struct CentreSkill : ::testing::TestWithParam<int> {};

TEST_P(CentreSkill, StartsStrikesEndsReturnsToIdleAndResumesItsButton) {
    SkillMatch m;
    ASSERT_TRUE(m.start(GetParam(), "skills"));
    EXPECT_EQ(centreSkillFault(m), "");
}

INSTANTIATE_TEST_SUITE_P(Roster, CentreSkill, ::testing::Range(0, 22));

// ---- centre skills that go wrong, in place of fighter 20's (a plain SkillCenter) ----

// Its end-of-skill event does nothing: the fighter stays busy.
class CentreThatNeverEnds : public SkillCenter {
    GAME_COMPONENT(CentreThatNeverEnds)
public:
    void AutoReturnIdleAfterSkillCenter() override {}
};
void CentreThatNeverEnds::describe(TypeBuilder<CentreThatNeverEnds>& t) { t.base<SkillCenter>(); }

// It frees the fighter but forgets the button.
class CentreThatKeepsItsButton : public SkillCenter {
    GAME_COMPONENT(CentreThatKeepsItsButton)
public:
    void AutoReturnIdleAfterSkillCenter() override { freeFighter(true); }
};
void CentreThatKeepsItsButton::describe(TypeBuilder<CentreThatKeepsItsButton>& t) { t.base<SkillCenter>(); }

// Its loop is recorded as started and never as ended.
class CentreThatLeavesItsLoopOn : public SkillCenter {
    GAME_COMPONENT(CentreThatLeavesItsLoopOn)
public:
    void UseSkill() override {
        SkillCenter::UseSkill();
        if (PlayerController* p = PlayerController::Instance.get())
            beginLastingSkill(*p, "CentreThatLeavesItsLoopOn", true);
    }
};
void CentreThatLeavesItsLoopOn::describe(TypeBuilder<CentreThatLeavesItsLoopOn>& t) { t.base<SkillCenter>(); }

template <class Faulty> std::string faultOf() {
    TypeRegistry::global().add<Faulty>();
    SkillMatch m;
    if (!m.start(20, "skills")) return "no match";
    m.h.engine().destroy(SkillCenter::instance.get());
    m.fighter().gameObject().AddComponent<Faulty>();
    m.h.step();
    return centreSkillFault(m);
}

TEST(CentreSkill, TheCheckCatchesASkillThatNeverEndsOrNeverResumesItsButton) {
    EXPECT_EQ(faultOf<CentreThatNeverEnds>(), "the centre skill never ended (still in SkillCenter)");
    EXPECT_EQ(faultOf<CentreThatKeepsItsButton>(), "the centre button was never resumed");
    EXPECT_EQ(faultOf<CentreThatLeavesItsLoopOn>(), "the centre skill never ended (still in Idle)");
}

} // namespace
