// The leap fighters' centre skills: fighter 11's leap (it rises out of reach, lands where it
// left from and strikes both ways, whatever cuts it short), fighter 12's great sword and fighter
// 13's lightning wall (each strikes on the side the fighter faces and hides for the next cast).
#include "platform/engine.h"
#include "platform/physics_components.h"
#include "skills/hakkel_skill_center.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kLeaper = 11;

struct Leap : SkillMatch {
    float startY = 0;
    HakkelSkillCenter& skill() { return *fighter().gameObject().GetComponent<HakkelSkillCenter>(); }
    Rigidbody2D& body() { return *fighter().rig2D.get(); }
    float y() { return fighter().transform().position().y; }
    bool cast() {
        readyAll();
        startY = y();
        return press("SkillCenter");
    }
    bool waitFor(const char* phaseState, double seconds = 2) {
        return h.stepUntil([&] { return state() == phaseState; }, seconds);
    }
    bool hanging() {
        return h.stepUntil([&] { return skill().inTheAir() && body().isKinematic(); }, 1.5);
    }
};

// The whole leap, twice: it rises well above the enemies' reach and hangs there, comes down to the
// very height it left from, kinematic again, and its landing kills what stands in reach on both
// sides but not beyond.
TEST(Leap, RisesHangsAndLandsAtItsStartHeightStrikingBothWays) {
    Leap m;
    ASSERT_TRUE(m.start(kLeaper, "skills"));
    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);
        Ref<EnemyScript> left = m.enemy(false, 3), right = m.enemy(true, 3), far = m.enemy(true, 8);
        ASSERT_TRUE(m.cast());
        ASSERT_TRUE(m.hanging());
        EXPECT_GT(m.y(), m.startY + 2) << "high above the ground enemies' probes";
        EXPECT_FALSE(left->deathReported()) << "nothing is struck before the landing";
        ASSERT_TRUE(m.waitFor("SkillCenterLand"));
        EXPECT_FLOAT_EQ(m.y(), m.startY);
        EXPECT_TRUE(m.body().isKinematic());
        EXPECT_FLOAT_EQ(m.body().velocity().y, 0);
        EXPECT_TRUE(left->deathReported());
        EXPECT_TRUE(right->deathReported());
        EXPECT_FALSE(far->deathReported()) << "beyond the shock wave's reach";
        EXPECT_TRUE(m.fighter().gameObject().find("ShockWave")->activeSelf()) << "the shock wave shows";
        ASSERT_TRUE(m.waitFree());
        EXPECT_FLOAT_EQ(m.y(), m.startY) << "and it stays there";
        far->DieBySkill();
    }
    EXPECT_EQ(m.h.eventCount("leap"), 2 * 4); // jump, hang, fall, land
}

// The mended fault: a fall left to gravity alone ends wherever the body has got to, and a body
// left dynamic falls out of the world. However the leap is cut, it ends kinematic at the height
// it left from.
struct Cut {
    const char* name;
    void (*cut)(Leap&);
    float yForce = -1; // the jump's push when the case needs its own
};
const Cut kCuts[] = {
    {"long frames in the fall: many physics steps before the skill looks",
     [](Leap& m) {
         ASSERT_TRUE(m.h.stepUntil(
             [&] { return !m.body().isKinematic() && m.skill().inTheAir() && m.body().velocity().y < 0; },
             3));
         for (int i = 0; i < 4; ++i) m.h.engine().frame(0.25);
     }},
    {"a pause in the air, then the match resumed",
     [](Leap& m) {
         ASSERT_TRUE(m.hanging());
         ASSERT_TRUE(m.h.click("Canvas/Pause"));
         m.h.stepSeconds(3);
         ASSERT_TRUE(m.skill().inTheAir()) << "a pause holds the leap where it is";
         ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
     }},
    {"another state takes the fighter's animation in mid-air",
     [](Leap& m) {
         ASSERT_TRUE(m.hanging());
         m.h.step(40); // falling by now
         m.animator().Play("Idle");
     }},
    {"a jump too weak to rise", [](Leap&) {}, 0},
};

TEST(Leap, EndsKinematicAtItsStartHeightWhateverCutsIt) {
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(c.name);
        Leap m;
        ASSERT_TRUE(m.start(kLeaper, "skills"));
        if (c.yForce >= 0) m.skill().yForce = c.yForce;
        ASSERT_TRUE(m.cast());
        c.cut(m);
        ASSERT_TRUE(m.waitFree(4));
        m.h.stepSeconds(1);
        EXPECT_FALSE(m.skill().inTheAir());
        EXPECT_TRUE(m.body().isKinematic());
        EXPECT_NEAR(m.y(), m.startY, 0.05f) << "idle floating aside, it is back where it left from";
    }
}

// A defeat in the air belongs to the defeat: the body stays dynamic and thrown (the leap neither
// freezes it nor puts it back), and the landing never comes to strike for a defeated fighter.
TEST(Leap, ADefeatInTheAirLeavesTheBodyToTheDefeat) {
    Leap m;
    ASSERT_TRUE(m.start(kLeaper, "skills"));
    Ref<EnemyScript> below = m.enemy(true, 2);
    ASSERT_TRUE(m.cast());
    ASSERT_TRUE(m.hanging());
    const float hangY = m.y();
    m.defeat();
    m.h.step(2);
    EXPECT_FALSE(m.body().isKinematic());
    EXPECT_GT(m.body().velocity().y, 0) << "thrown up by the blow";
    EXPECT_GT(m.y(), hangY);
    m.h.stepSeconds(2.5);
    EXPECT_FALSE(m.skill().inTheAir());
    EXPECT_FALSE(m.body().isKinematic()) << "the leap did not take the body back";
    EXPECT_LT(m.y(), hangY) << "it fell as the defeat threw it";
    EXPECT_FALSE(below->deathReported()) << "no landing strike after the defeat";
}

} // namespace
