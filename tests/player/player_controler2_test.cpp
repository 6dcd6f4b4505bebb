// Fighter 6, whose controller (PlayerControler2) sits on a child of the object that moves: it
// never floats and ignores the arrow keys, its dash stops where it strikes, its strike's probe
// starts at rayOrigion for one point a blow, and the box on the child goes wherever the parent goes.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_script.h"
#include "platform/game_object.h"
#include "player/player_controler2.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kBascot = 6;

struct ChildController : ::testing::Test {
    SkillMatch m;
    void SetUp() override {
        ASSERT_TRUE(m.start(kBascot));
        ASSERT_NE(controller(), nullptr) << "fighter 6 is not a PlayerControler2";
        ASSERT_TRUE(m.waitFree());
    }
    PlayerControler2* controller() { return dynamic_cast<PlayerControler2*>(&m.fighter()); }
    GameObject& mover() { return m.fighter().movingObject(); }
    Vec3 at() { return mover().transform.position(); }
    int attacksPlayed() {
        int n = 0;
        for (const auto& l : m.h.trace().lines())
            if (l.value("ev", "") == "anim" && l.value("object", "") == "Fighters/Fighter6/Body" &&
                l.value("state", "").rfind("Attack", 0) == 0)
                ++n;
        return n;
    }
};

TEST_F(ChildController, TheParentMovesAndTurnsAndTheSceneHandsTheChildItsHealthBar) {
    EXPECT_EQ(m.fighter().gameObject().parent(), &mover());
    EXPECT_EQ(mover().name, "Fighter6");
    EXPECT_NE(m.fighter().healthBar.get(), nullptr) << "the match scene's health bar did not reach the child";
    m.h.tap(300, 400);
    m.h.step();
    EXPECT_FLOAT_EQ(mover().transform.eulerAngles().y, 180) << "the parent turns";
    EXPECT_FLOAT_EQ(m.fighter().transform().localEulerAngles().y, 0) << "the child turns only with it";
}

// No floating while idle, and neither arrow key moves or turns it; a tap does.
TEST_F(ChildController, NeverFloatsAndIgnoresTheArrowKeys) {
    const Vec3 start = at();
    m.h.stepSeconds(2);
    EXPECT_EQ(at().y, start.y) << "it floated";
    for (Key k : {Key::Right, Key::Left}) {
        m.h.key(k);
        m.h.stepSeconds(0.5);
        EXPECT_EQ(at().x, start.x) << "an arrow key moved it";
        EXPECT_FALSE(m.fighter().isAttacking);
        EXPECT_EQ(m.fighter().currentDirection, "right");
    }
    m.h.tap(1700, 400);
    m.h.stepSeconds(0.5);
    EXPECT_GT(at().x, start.x) << "a tap dashes it";
}

// A dash into an enemy strikes once and stops where it struck, with no glide past; a dash that
// meets nothing runs its whole length and strikes the air at its end.
TEST_F(ChildController, ADashStrikesAnEnemyOnceAndStopsWhereItStruck) {
    const float x0 = at().x;
    Ref<EnemyScript> foe(m.enemy(true, 2.2f));
    ASSERT_TRUE(foe);
    const int before = attacksPlayed();
    m.h.tap(1700, 400);
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.eventCount("move2") > 0; }, 1));
    const auto end = m.h.trace().ofKind("move2").back();
    EXPECT_EQ(end.value("end", ""), "struck");
    const float stoppedAt = end.value("x", 0.0f);
    m.h.stepSeconds(0.6);
    EXPECT_TRUE(!foe || foe->deathReported()) << "the strike missed the enemy it stopped for";
    EXPECT_EQ(attacksPlayed() - before, 1) << "struck more than once";
    EXPECT_FLOAT_EQ(at().x, stoppedAt) << "it glided on past the enemy";
    EXPECT_LT(stoppedAt, x0 + m.fighter().distanceMove);

    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isAttacking; }, 1));
    const float x1 = at().x;
    m.h.tap(1700, 400);
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.eventCount("move2") > 1; }, 1));
    EXPECT_EQ(m.h.trace().ofKind("move2").back().value("end", ""), "reached");
    EXPECT_FLOAT_EQ(at().x, x1 + m.fighter().distanceMove);
    EXPECT_EQ(attacksPlayed() - before, 2) << "the air at the end is struck once";
}

// The strike's probe starts at rayOrigion, not at the centre of the box, and takes one point off
// each enemy it meets, in the super state too.
TEST_F(ChildController, TheStrikeProbesFromRayOrigionForOnePoint) {
    struct Case {
        float origionX; // local to the child
        bool struck;
    } cases[] = {{2.0f, true}, {0.25f, false}};
    GameObject* origion = controller()->rayOrigion.get();
    ASSERT_NE(origion, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origionX);
        origion->transform.setLocalPosition({c.origionX, 0.1f, 0});
        EnemyScript* foe = m.enemy(true, 3.3f); // beyond the box's reach, within the origin's
        ASSERT_NE(foe, nullptr);
        foe->health = 3;
        m.fighter().TransformToSuperState();
        m.h.engine().sendMessage(m.fighter().gameObject(), "CastAttack");
        EXPECT_EQ(foe->health, c.struck ? 2 : 3);
        m.fighter().FinishSuperState();
        foe->gameObject().setActive(false);
        ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isAttacking; }, 1));
    }
}

// An enemy meets the box where the parent has taken it: its blow lands after a dash.
TEST_F(ChildController, EnemiesFindTheBoxWhereTheParentWent) {
    m.h.tap(1700, 400);
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.eventCount("move2") > 0; }, 1));
    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isAttacking; }, 1));
    const int health = m.fighter().currentHealth;
    EnemyScript* foe = m.enemy(true, 4.0f);
    ASSERT_NE(foe, nullptr);
    foe->moveSpeed = 3;
    EXPECT_TRUE(m.h.stepUntil([&] { return m.fighter().currentHealth < health; }, 6)) << "no blow landed";
}

} // namespace
