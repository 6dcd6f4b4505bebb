// The leap fighters' centre skills: fighter 11's leap (it rises out of reach, lands where it
// left from and strikes both ways, whatever cuts it short), fighter 12's great sword and fighter
// 13's lightning wall (each strikes on the side the fighter faces and hides for the next cast).
#include "platform/engine.h"
#include "platform/physics_components.h"
#include "skills/hakkel_skill_center.h"
#include "skills/lighting_defend.h"
#include "skills/skill_support.h"
#include "skills/velkan_skill_center.h"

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
// it left from, and the centre button is not left held.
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
        SkillButton& centre = m.button("SkillCenter");
        m.h.stepSeconds(centre.coolTimeMax + 0.1);
        EXPECT_TRUE(centre.canUseSkill) << "the centre button was not left held";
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

// ---- the summons: fighter 12's great sword and fighter 13's lightning wall ----

struct Summoner {
    int fighter;
    const char* object; // the fighter's reusable child the skill shows
};
const Summoner kSummoners[] = {{12, "VelkanSword"}, {13, "Lightning"}};

struct Summon : SkillMatch {
    GameObject* shown = nullptr;
    bool start(const Summoner& s) {
        if (!SkillMatch::start(s.fighter, "skills")) return false;
        shown = fighter().gameObject().find(s.object);
        return shown != nullptr;
    }
    int lines(const char* what) {
        int n = 0;
        for (const auto& j : h.trace().lines())
            if (j.value("ev", "") == "skillObject" && j.value("what", "") == what &&
                j.value("object", "") == shown->name)
                ++n;
        return n;
    }
    bool cast() {
        readyAll();
        return press("SkillCenter") && h.stepUntil([&] { return shown->activeSelf(); }, 1);
    }
};

// Facing either way, the object comes down on the side the fighter faces: what stands there well
// out in front dies, what stands as far behind lives.
TEST(Summons, StrikeOnTheSideTheFighterFaces) {
    for (const Summoner& s : kSummoners)
        for (const char* facing : {"left", "right"}) {
            SCOPED_TRACE(std::to_string(s.fighter) + " facing " + facing);
            Summon m;
            ASSERT_TRUE(m.start(s));
            m.fighter().ChangeDirection(facing);
            const bool right = std::string_view(facing) == "right";
            Ref<EnemyScript> ahead = m.enemy(right, 4.5f), behind = m.enemy(!right, 4.5f);
            ASSERT_TRUE(m.cast());
            EXPECT_EQ(m.shown->transform.right().x < 0, !right) << "turned the fighter's way";
            ASSERT_TRUE(m.waitFree());
            EXPECT_TRUE(ahead->deathReported());
            EXPECT_FALSE(behind->deathReported());
        }
}

// The object hides at the end of its own animation, and the next cast shows it afresh: its
// animation from the start, and it strikes as the first time did.
TEST(Summons, ASecondCastShowsTheObjectAfreshAndStrikesAgain) {
    for (const Summoner& s : kSummoners) {
        SCOPED_TRACE(s.fighter);
        Summon m;
        ASSERT_TRUE(m.start(s));
        for (int cast = 1; cast <= 2; ++cast) {
            SCOPED_TRACE(cast);
            Ref<EnemyScript> target = m.enemy(true, 3);
            ASSERT_TRUE(m.cast());
            auto* a = m.shown->GetComponent<Animator>();
            EXPECT_LT(a->stateTime(), 0.1f) << "its animation starts from the top";
            ASSERT_TRUE(m.h.stepUntil([&] { return !m.shown->activeSelf(); }, 2)) << "it hides itself";
            EXPECT_TRUE(target->deathReported());
            EXPECT_EQ(m.lines("spawned"), cast);
            EXPECT_EQ(m.lines("hidden"), cast);
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(0.5); // back to idle
        }
        EXPECT_TRUE(m.h.engine().dataErrors().empty());
    }
}

// The mended fault: an object still showing when the fighter falls would go on killing whatever
// walks into it, scoring after the defeat has saved the score.
TEST(Summons, NothingIsStruckAfterTheDefeat) {
    for (const Summoner& s : kSummoners) {
        SCOPED_TRACE(s.fighter);
        Summon m;
        ASSERT_TRUE(m.start(s));
        ASSERT_TRUE(m.cast());
        m.defeat();
        const int kills = m.h.eventCount("kill");
        Ref<EnemyScript> late = m.enemy(m.fighter().currentDirection == "right", 2.5f);
        m.h.stepSeconds(0.3);
        EXPECT_FALSE(late->deathReported());
        EXPECT_EQ(m.h.eventCount("kill"), kills);
    }
}

// A summoning skill without its object, or with one that destroys itself after a cast, is a data
// error naming the fighter's file and the field, and the skill then shows nothing.
TEST(Summons, AMissingOrSelfDestroyingObjectIsADataError) {
    Summon m;
    ASSERT_TRUE(m.start(kSummoners[0]));
    GameObject& f = m.fighter().gameObject();
    GameObject* wave = m.h.engine().instantiate(TemplateRef{"skill_wave"}, {200, 0, 0});
    ASSERT_TRUE(wave);
    wave->setActive(false);
    auto* without = f.AddComponent<VelkanSkillCenter>();
    auto* wrongKind = f.AddComponent<LightingDefend>();
    wrongKind->lighting = wave;
    m.h.step();
    std::vector<std::string> fields;
    for (const DataError& d : m.h.engine().dataErrors()) {
        EXPECT_EQ(d.file, "templates/" + f.templateName() + ".json");
        fields.push_back(d.field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"VelkanSkillCenter.effect", "LightingDefend.lighting"}));
    without->SumonEffect();
    wrongKind->SumonLighting();
    EXPECT_FALSE(wave->activeSelf());
}

} // namespace
