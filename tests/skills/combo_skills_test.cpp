// The two combo fighters' centre skills as they are cast: Lodrey's combo (PloffCombo, its legs and
// ring) and Bascot's barrage (BrakkaComboBlast and its MiniBlast balls): reaches, the death checks
// of the loop and end, steering taps, the balls' first-contact explosion and their end, and the
// mended faults (no strike while the match is stopped or after the fighter's defeat; a ball that
// never hits still goes; a ball template of a hiding kind is refused with a data error).
#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "skills/brakka_combo_blast.h"
#include "skills/mini_blast.h"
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

namespace {

constexpr int kBascot = 6;

MiniBlast* fireBall(SkillMatch& m, float x, bool right = true) {
    GameObject* o =
        m.h.engine().instantiate(TemplateRef{"mini_blast"}, {x, m.fighter().transform().position().y, 0},
                                 {0, right ? 0.0f : 180.0f, 0});
    return o ? o->GetComponent<MiniBlast>() : nullptr;
}

int ballsInPlay(SkillMatch& m) {
    int n = 0;
    for (GameObject* root : m.h.engine().roots()) n += root->GetComponent<MiniBlast>() != nullptr;
    return n;
}

} // namespace

// A ball flies until its first enemy, explodes there (killing it), stops, and kills every enemy
// that touches the blast until the blast fades; then it is removed.
TEST(MiniBlastBall, ExplodesAtItsFirstEnemyAndKillsWhatTouchesItAfterwards) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kBascot));
    const float x0 = m.fighter().transform().position().x;
    EnemyScript* first = m.enemy(true, 4);
    Ref<MiniBlast> ball = fireBall(m, x0 + 1);
    ASSERT_TRUE(ball);
    ASSERT_TRUE(m.h.stepUntil([&] { return first->deathReported(); }, 1));
    EXPECT_TRUE(ball->hasExplosion);
    EXPECT_EQ(ball->gameObject().GetComponent<Animator>()->stateName(), "Explosion");
    const float at = ball->transform().position().x;
    m.h.step(3);
    EXPECT_FLOAT_EQ(ball->transform().position().x, at) << "an exploded ball stops";

    EnemyScript* second = m.enemy(true, at - x0 + 0.5f); // inside the blast, not the ball
    ASSERT_TRUE(m.h.stepUntil([&] { return second->deathReported(); }, 0.1))
        << "the blast kills what it touches";

    ASSERT_TRUE(m.h.stepUntil([&] { return ball->hasFinishExplosion; }, 1));
    EnemyScript* late = m.enemy(true, at - x0);
    m.h.step(2);
    EXPECT_FALSE(late->deathReported()) << "a faded blast kills nothing";
    EXPECT_TRUE(m.h.stepUntil([&] { return !ball; }, 1)) << "the explosion removes the ball";
}

// Mended: a copy that meets nothing goes, whether the view saw it leave or never saw it at all.
TEST(MiniBlastBall, ABallThatNeverHitsGoesOnceOutOfViewOrAfterItsLifetime) {
    struct Case {
        const char* what;
        float x;           // where it is fired, from the fighter
        double goneBefore; // seconds
        double aliveAtLeast;
    } cases[] = {{"flies out of the view", 0, 2.0, 0.3},
                 {"fired where the view never shows it", 80, 2.7, 2.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillMatch m;
        ASSERT_TRUE(m.start(kBascot));
        Ref<MiniBlast> ball = fireBall(m, m.fighter().transform().position().x + c.x);
        ASSERT_TRUE(ball);
        m.h.stepSeconds(c.aliveAtLeast);
        EXPECT_TRUE(ball) << "gone too soon";
        EXPECT_TRUE(m.h.stepUntil([&] { return !ball; }, c.goneBefore - c.aliveAtLeast));
    }
}

// The barrage fires along Bascot's facing, and a tap on the left half turns it for the next balls.
TEST(BrakkaComboBlastSkill, ATapTurnsTheBarrage) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kBascot));
    m.readyAll();
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.h.stepUntil([&] { return m.state() == "MutiBlast"; }, 1));
    EnemyScript* left = m.enemy(false, 4);
    m.h.stepSeconds(0.6);
    EXPECT_FALSE(left->deathReported()) << "a ball flew behind the fighter's back";
    m.h.tap(300, 400);
    m.h.step();
    EXPECT_EQ(m.fighter().currentDirection, "left");
    EXPECT_TRUE(m.h.stepUntil([&] { return left->deathReported(); }, 1));
    EXPECT_EQ(m.state(), "MutiBlast") << "the tap turned the fighter and nothing else";
    ASSERT_TRUE(m.h.stepUntil([&] { return m.state() == "FinishCombo"; }, 3));
    EXPECT_EQ(m.h.eventCount("lastingSkill"), 2) << "its start and its end";
    ASSERT_TRUE(m.waitFree());
}

// Mended: a ball still flying when Bascot falls kills nothing, and the barrage fires no more.
TEST(BrakkaComboBlastSkill, NoBallStrikesOrLeavesOnceTheFighterHasFallen) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kBascot));
    m.readyAll();
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.find("MiniBlast") != nullptr; }, 2));
    Ref<MiniBlast> ball = m.h.find("MiniBlast")->GetComponent<MiniBlast>();
    m.defeat();
    EnemyScript* e = m.enemy(true, ball->transform().position().x - m.fighter().transform().position().x + 1);
    m.h.stepSeconds(0.5);
    EXPECT_FALSE(e->deathReported());
    EXPECT_EQ(m.h.eventCount("kill"), 0);
    const int balls = ballsInPlay(m);
    send(m, "GenSmallBlast"); // a beat that comes late
    m.h.step();
    EXPECT_EQ(ballsInPlay(m), balls) << "no ball after the defeat";
}

// Mended: the barrage's balls are copies, so a template of a hiding kind (one that would keep every
// copy for ever) is a data error naming the fighter's file and the field, and it is never fired.
TEST(BrakkaComboBlastSkill, AHidingTemplateForTheBallsIsADataError) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0));
    GameObject& f = m.fighter().gameObject();
    auto* barrage = f.AddComponent<BrakkaComboBlast>();
    barrage->smallBlast = TemplateRef{"skill_beam_part"};
    m.h.step();
    ASSERT_EQ(m.h.engine().dataErrors().size(), 1u);
    EXPECT_EQ(m.h.engine().dataErrors()[0].file, "templates/" + f.templateName() + ".json");
    EXPECT_EQ(m.h.engine().dataErrors()[0].field, "BrakkaComboBlast.smallBlast");
    barrage->GenSmallBlast();
    m.h.step();
    EXPECT_EQ(m.h.find("SkillBeamPart"), nullptr) << "a refused template made a copy";
}
