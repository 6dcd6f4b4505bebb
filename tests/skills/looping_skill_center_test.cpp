// The looping centre skills of fighters 0 (BatQuaiChuong) and 1 (Dramor), played through the
// centre button and taps: the strike follows the fighter's facing from the frame a tap turns it,
// 2 health points a frame (BatQuaiChuong) or outright (Dramor); taps in the bottom fifth, on the
// middle or behind the pause panel turn nothing; nothing is struck behind the pause panel or after
// the defeat, whose frame also ends the loop's routines and hides what the skill showed.
#include "core/game_state_manager.h"
#include "player/fast_move_player_controler.h"
#include "skills/bat_quai_chuong.h"
#include "skills/dramor.h"
#include "skills/looping_skill_center.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kBatQuai = 0, kDramor = 1;
constexpr float kAhead = 2.2f; // inside both probes, outside an enemy's own reach
const Vec2 kLeftHalf{300, 400}, kRightHalf{1620, 400};

struct LoopMatch : SkillMatch {
    // The centre skill pressed and its loop under way: the opening burst is over, the strike is on.
    bool startLoop(int fighter) {
        if (!start(fighter)) return false;
        readyAll();
        if (!press("SkillCenter")) return false;
        return h.stepUntil([&] { return fighter_().lastingSkill != nullptr; }, 2) && skill().isUsingSkill;
    }
    PlayerController& fighter_() { return fighter(); }
    LoopingSkillCenter& skill() { return *fighter().gameObject().GetComponent<LoopingSkillCenter>(); }
    EnemyScript* standing(bool right, int health) {
        EnemyScript* e = enemy(right, kAhead);
        if (e) e->health = health;
        return e;
    }
    void tap(Vec2 at) {
        h.tap(at.x, at.y);
        h.step();
    }
    bool shown(const char* child) {
        GameObject* o = fighter().gameObject().find(child);
        return o && o->activeSelf();
    }
};

struct EachLoop : ::testing::TestWithParam<int> {};

// From the frame of the tap on: the enemy behind the fighter is struck, the one it turned away
// from no longer.
TEST_P(EachLoop, ATapOnTheOtherHalfTurnsTheStrikeThereFromThatFrame) {
    LoopMatch m;
    ASSERT_TRUE(m.startLoop(GetParam()));
    ASSERT_EQ(m.fighter().currentDirection, "right");
    EnemyScript* behind = m.standing(false, 100);
    m.h.step(3);
    ASSERT_EQ(behind->health, 100) << "the strike runs ahead only";
    EnemyScript* ahead = m.standing(true, 100);
    m.tap(kLeftHalf);
    EXPECT_EQ(m.fighter().currentDirection, "left");
    EXPECT_TRUE(behind->health < 100 || behind->deathReported()) << "struck in the frame of the tap";
    const int aheadHealth = ahead->health;
    m.h.step(3);
    EXPECT_EQ(ahead->health, aheadHealth) << "left alone once the fighter turned away";
    EXPECT_TRUE(m.fighter().isUsingSkill) << "a tap only turns: no dash, the skill goes on";
}

// The loop lasts skillTime, then everything the skill showed goes and the fighter is free again.
TEST_P(EachLoop, TheLoopLastsItsTimeThenItsObjectsGoAndTheFighterIsFree) {
    LoopMatch m;
    ASSERT_TRUE(m.startLoop(GetParam()));
    const double began = m.h.engine().time.time;
    const float skillTime = m.skill().skillTime;
    ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().lastingSkill == nullptr; }, skillTime + 1));
    EXPECT_NEAR(m.h.engine().time.time - began, skillTime, 0.05);
    EXPECT_EQ(m.state(), "End");
    ASSERT_TRUE(m.waitFree());
    EXPECT_FALSE(m.skill().isUsingSkill);
    // Fighter 1's aura stays on as the mark of the fast state that follows; its countdown lets it go.
    auto* fast = dynamic_cast<FastMovePlayerControler*>(&m.fighter());
    for (const char* child : {"BatQuaiCircle", "BatQuaiHits", "BatQuaiTint", "DramorAura", "DramorHits"})
        if (!fast || std::string(child) != "DramorAura") EXPECT_FALSE(m.shown(child)) << child;
    ASSERT_TRUE(m.h.stepUntil([&] { return m.state() == "Idle"; }, 1));
    EXPECT_EQ(m.h.eventCount("lastingSkill"), 2);
    if (!fast) return;
    EXPECT_TRUE(m.shown("DramorAura"));
    ASSERT_TRUE(m.h.stepUntil([&] { return !fast->isInFastMoveState; }, 10));
    EXPECT_FALSE(m.shown("DramorAura"));
}

INSTANTIATE_TEST_SUITE_P(BatQuaiChuongAndDramor, EachLoop, ::testing::Values(kBatQuai, kDramor));

// 5 health points against 2 a frame: 3, 1, then dead on the third frame in the probe.
TEST(BatQuaiChuong, AnEnemyWithFiveHealthDiesOnTheThirdFrameInItsProbe) {
    LoopMatch m;
    ASSERT_TRUE(m.startLoop(kBatQuai));
    m.tap(kLeftHalf);
    EnemyScript* e = m.standing(true, 5);
    m.h.step(2);
    ASSERT_EQ(e->health, 5);
    m.tap(kRightHalf);
    EXPECT_EQ(e->health, 3);
    m.h.step();
    EXPECT_EQ(e->health, 1);
    EXPECT_FALSE(e->deathReported());
    m.h.step();
    EXPECT_TRUE(e->deathReported());
}

TEST(LoopSteering, TapsInTheBottomFifthOnTheMiddleOrBehindThePausePanelTurnNothing) {
    struct Case {
        const char* what;
        Vec2 at;
        bool paused;
    } cases[] = {{"the bottom fifth", {300, 1080 - 1080 / 5 + 4}, false},
                 {"the middle", {960, 400}, false},
                 {"behind the pause panel", kLeftHalf, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopMatch m;
        ASSERT_TRUE(m.startLoop(kBatQuai));
        if (c.paused) ASSERT_TRUE(m.h.click("Canvas/Pause"));
        m.h.step();
        m.tap(c.at);
        m.h.step();
        EXPECT_EQ(m.fighter().currentDirection, "right");
    }
}

// The mended fault: the per-frame strike went on behind the pause panel and after the defeat.
// The defeat also cuts the loop's routines: no "Loop", "End" or "Idle" over "Dying".
TEST(LoopStrike, NothingIsStruckBehindThePausePanelOrAfterTheDefeat) {
    struct Case {
        const char* what;
        int fighter;
        bool defeat;
    } cases[] = {{"BatQuaiChuong paused", kBatQuai, false},
                 {"Dramor paused", kDramor, false},
                 {"BatQuaiChuong defeated", kBatQuai, true},
                 {"Dramor defeated", kDramor, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopMatch m;
        ASSERT_TRUE(m.startLoop(c.fighter));
        if (c.defeat)
            m.defeat();
        else
            ASSERT_TRUE(m.h.click("Canvas/Pause"));
        m.h.step();
        const int kills = m.h.eventCount("kill");
        EnemyScript* e = m.standing(m.fighter().currentDirection == "right", 5);
        m.h.step(20);
        EXPECT_EQ(e->health, 5);
        EXPECT_EQ(m.h.eventCount("kill"), kills);
        if (!c.defeat) continue;
        EXPECT_EQ(m.fighter().lastingSkill, nullptr);
        for (const char* child : {"BatQuaiCircle", "BatQuaiHits", "BatQuaiTint", "DramorAura", "DramorHits"})
            EXPECT_FALSE(m.shown(child)) << child;
        EXPECT_FALSE(m.h.stepUntil([&] { return m.state() != "Dying"; }, m.skill().skillTime + 1));
    }
}

// DetectorCollision::Instance is whichever detector woke last, an enemy's once one has come; with
// that one gone, a probe through it would strike nothing.
TEST(Dramor, StrikesWithTheFightersOwnProbeWhenTheLastEnemyToComeIsGone) {
    LoopMatch m;
    ASSERT_TRUE(m.startLoop(kDramor));
    EnemyScript* target = m.standing(false, 3);
    EnemyScript* last = m.enemy(true, 30);
    m.h.engine().destroy(&last->gameObject());
    m.h.step();
    m.tap(kLeftHalf);
    EXPECT_TRUE(target->deathReported());
}

// A set-up that would leave the fighter busy for ever, or strike nowhere, is a data error naming its
// file and field; the skill is refused and the press leaves the fighter free.
TEST(LoopSetUp, AFaultySetUpIsADataErrorNamingItsFieldAndThePressCastsNothing) {
    struct Case {
        const char* what;
        int fighter;
        void (*spoil)(LoopingSkillCenter&, Animator&);
        const char* file;
        const char* field;
    } cases[] = {
        {"a loop of no length", kBatQuai, [](LoopingSkillCenter& s, Animator&) { s.skillTime = 0; },
         "templates/fighter_0.json", "BatQuaiChuong.skillTime"},
        {"a probe of negative length", kDramor,
         [](LoopingSkillCenter& s, Animator&) { s.skillAttackLength = -1; }, "templates/fighter_1.json",
         "Dramor.skillAttackLength"},
        {"an animation without the loop", kBatQuai,
         [](LoopingSkillCenter&, Animator& a) { a.setController("fighter_base"); },
         "animations/fighter_base.json", "states.Loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopMatch m;
        ASSERT_TRUE(m.start(c.fighter));
        // A fresh component of the fighter's kind, spoilt before its first frame.
        GameObject& f = m.fighter().gameObject();
        LoopingSkillCenter* s = c.fighter == kBatQuai
                                    ? static_cast<LoopingSkillCenter*>(f.AddComponent<BatQuaiChuong>())
                                    : f.AddComponent<Dramor>();
        c.spoil(*s, m.animator());
        m.h.step();
        bool reported = false;
        for (const DataError& e : m.h.engine().dataErrors())
            reported = reported || (e.file == c.file && e.field == c.field);
        EXPECT_TRUE(reported);
        m.readyAll();
        ASSERT_TRUE(m.press("SkillCenter"));
        EXPECT_FALSE(m.fighter().isUsingSkill);
    }
}

} // namespace
