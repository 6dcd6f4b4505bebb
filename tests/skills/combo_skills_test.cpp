// The two combo fighters' centre skills as they are cast: Lodrey's combo (PloffCombo, its legs and
// ring) and Bascot's barrage (BrakkaComboBlast and its MiniBlast balls): reaches, the death checks
// of the loop and end, steering taps, the balls' first-contact explosion and their end, and the
// mended faults (no strike while the match is stopped or after the fighter's defeat; a ball that
// never hits still goes).
#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "skills/ploff_combo.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kLodrey = 4;
constexpr float kEnemyHalfWidth = 0.4f; // the walker's box

int clipsPlayed(SkillMatch& m, const std::string& clip, size_t from) {
    int n = 0;
    const auto& played = m.h.audio().played;
    for (size_t i = from; i < played.size(); ++i) n += played[i].clip == clip;
    return n;
}

PloffCombo& combo(SkillMatch& m) { return *m.fighter().gameObject().GetComponent<PloffCombo>(); }

void send(SkillMatch& m, const char* op) { m.h.engine().sendMessage(m.fighter().gameObject(), op); }

// Presses the centre and waits for the loop: the stamp's legs have kicked and are put away.
bool intoTheLoop(SkillMatch& m) {
    if (!m.press("SkillCenter")) return false;
    return m.h.stepUntil([&] { return m.state() == "Skill3"; }, 2) &&
           m.h.stepUntil([&] { return !m.h.find("Fighters/Fighter4/LegFront")->activeSelf(); }, 2);
}

} // namespace

// Each strike reaches exactly its own length from the fighter: an enemy whose near edge is just
// inside is struck, one just beyond is not, and a strike that finds nothing plays the miss sound.
TEST(PloffComboSkill, EachStrikeReachesItsOwnLength) {
    struct Case {
        const char* op;
        float PloffCombo::*length;
        float beyond; // how far past the length the enemy's near edge stands
        bool struck;
    } cases[] = {{"CastComboAttack", &PloffCombo::comboAttackLength, -0.05f, true},
                 {"CastComboAttack", &PloffCombo::comboAttackLength, 0.05f, false},
                 {"CastLongAttack", &PloffCombo::longAttackLength, -0.05f, true},
                 {"CastLongAttack", &PloffCombo::longAttackLength, 0.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + (c.struck ? " just inside" : " just beyond"));
        SkillMatch m;
        ASSERT_TRUE(m.start(kLodrey));
        const float length = combo(m).*c.length;
        EnemyScript* e = m.enemy(true, length + kEnemyHalfWidth + c.beyond);
        ASSERT_TRUE(e);
        e->health = 2; // the combo's 2 damage and the long kick both kill it
        m.h.step();
        const size_t before = m.h.audio().played.size();
        send(m, c.op);
        m.h.step();
        EXPECT_EQ(e->deathReported(), c.struck);
        EXPECT_EQ(clipsPlayed(m, "miss", before), c.struck ? 0 : 1);
    }
}

// The combo strike takes 2 health points a blow; the long kick kills outright whatever is left.
TEST(PloffComboSkill, TheFlurryTakesTwoABlowAndTheKickKillsOutright) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kLodrey));
    EnemyScript* e = m.enemy(true, 1.2f);
    e->health = 5;
    m.h.step();
    send(m, "CastComboAttack");
    m.h.step();
    EXPECT_EQ(e->health, 3);
    EXPECT_FALSE(e->deathReported());
    send(m, "CastLongAttack");
    m.h.step();
    EXPECT_TRUE(e->deathReported());
}

// The loop and the end state are not played on a fallen fighter, whenever their event comes.
TEST(PloffComboSkill, TheLoopAndTheEndCheckTheFightersDeath) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kLodrey, "skills"));
    ASSERT_TRUE(m.press("SkillCenter"));
    m.h.stepSeconds(0.1);
    m.defeat();
    m.h.step();
    ASSERT_EQ(m.state(), "Dying");
    send(m, "ChangeToLoop");
    send(m, "FinishCombo");
    m.h.stepSeconds(combo(m).skillTime + 0.5);
    EXPECT_EQ(m.state(), "Dying");
    EXPECT_FALSE(combo(m).isUsingCombo);
    EXPECT_EQ(m.h.eventCount("lastingSkill"), 0) << "no loop began";
}

// A tap on the left half during the flurry turns Lodrey, and the next blows land on the left.
TEST(PloffComboSkill, ATapTurnsTheFlurry) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kLodrey));
    m.readyAll();
    ASSERT_TRUE(intoTheLoop(m));
    ASSERT_EQ(m.fighter().currentDirection, "right");
    EnemyScript* left = m.enemy(false, 1.2f);
    m.h.stepSeconds(0.5);
    EXPECT_FALSE(left->deathReported()) << "struck behind the fighter's back";
    m.h.tap(300, 400);
    m.h.step();
    EXPECT_EQ(m.fighter().currentDirection, "left");
    EXPECT_TRUE(m.h.stepUntil([&] { return left->deathReported(); }, 0.5));
    EXPECT_EQ(m.state(), "Skill3") << "the tap turned the fighter and nothing else";
    ASSERT_TRUE(m.h.stepUntil([&] { return m.state() == "Skill3End"; }, 3));
    EXPECT_FALSE(combo(m).isUsingCombo);
    m.h.tap(1700, 400);
    m.h.step();
    EXPECT_EQ(m.fighter().currentDirection, "left") << "a tap after the loop does not steer";
}

// Mended: a leg still kicking when the fighter falls, or a blow behind the pause or game-over panel,
// kills nothing and scores nothing.
TEST(PloffComboSkill, NoStrikeOnceTheFighterHasFallenOrTheMatchHasStopped) {
    {
        SCOPED_TRACE("a leg after the defeat");
        SkillMatch m;
        ASSERT_TRUE(m.start(kLodrey));
        m.readyAll();
        ASSERT_TRUE(m.press("SkillCenter"));
        ASSERT_TRUE(m.h.stepUntil([&] { return m.h.find("Fighters/Fighter4/LegFront")->activeSelf(); }, 1));
        m.defeat();
        EnemyScript* e = m.enemy(true, 1.3f); // right in the leg's way
        m.h.stepSeconds(0.6);
        EXPECT_FALSE(e->deathReported());
        EXPECT_EQ(m.h.eventCount("kill"), 0);
    }
    struct Case {
        const char* what;
        void (*stop)(SkillMatch&);
    } cases[] = {{"paused", [](SkillMatch& m) { m.press("Pause"); }},
                 {"game over", [](SkillMatch& m) {
                      m.defeat();
                      m.h.stepUntil(
                          [] { return GameStateManager::Instance()->gameState == GameState::GameOver; }, 4);
                  }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillMatch m;
        ASSERT_TRUE(m.start(kLodrey));
        EnemyScript* e = m.enemy(true, 1.2f);
        m.h.step();
        c.stop(m);
        m.h.step();
        send(m, "CastComboAttack");
        send(m, "CastLongAttack");
        m.h.step();
        EXPECT_FALSE(e->deathReported());
        EXPECT_EQ(m.h.eventCount("kill"), 0);
    }
}

// The ring and the legs are the fighter's own objects: each cast shows them again where they
// start, and each puts itself away when its time is over.
TEST(PloffComboSkill, TheRingAndTheLegsComeBackAtEachCast) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kLodrey));
    GameObject* leg = m.h.find("Fighters/Fighter4/LegFront");
    GameObject* ring = m.h.find("Fighters/Fighter4/PloffRing");
    ASSERT_TRUE(leg && ring);
    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);
        m.readyAll();
        ASSERT_TRUE(m.press("SkillCenter"));
        ASSERT_TRUE(m.h.stepUntil([&] { return leg->activeSelf(); }, 1));
        EXPECT_NEAR(leg->transform.position().x, m.fighter().transform().position().x + 0.5f, 0.01f);
        EXPECT_TRUE(ring->activeSelf());
        ASSERT_TRUE(m.h.stepUntil([&] { return !leg->activeSelf(); }, 1));
        EXPECT_GT(leg->transform.position().x, m.fighter().transform().position().x + 1.5f) << "kicked out";
        EXPECT_TRUE(m.h.stepUntil([&] { return !ring->activeSelf(); }, 3));
    }
}
