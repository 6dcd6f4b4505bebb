// The objects a skill releases, as they play in a match: what they hit and how hard, how they end
// (out of the view, after their lifetime, hidden for the next cast), the looping object's one wrap,
// and the check that keeps hiding kinds off spawned copies and destroying kinds off reusable ones.
#include <algorithm>

#include "platform/camera.h"
#include "player/box_points.h"
#include "skills/loop_skill_object.h"
#include "skills/part_of_orvel.h"
#include "skills/skill_helper.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_rotated.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct ObjectMatch : SkillMatch {
    GameObject* spawn(const char* name, float dx, bool turned = false) {
        Vec3 p = fighter().transform().position();
        return h.engine().instantiate(TemplateRef{name}, {p.x + dx, p.y, 0}, {0, turned ? 180.0f : 0.0f, 0});
    }
    // The skillObject lines of one `what`, optionally with its cause.
    int lines(const char* what, const char* cause = nullptr) {
        int n = 0;
        for (const auto& l : h.trace().lines())
            if (l.value("ev", "") == "skillObject" && l.value("what", "") == what &&
                (!cause || l.value("cause", "") == cause))
                ++n;
        return n;
    }
    EnemyScript* standing(float dx, int health = 1) {
        EnemyScript* e = enemy(dx > 0, std::abs(dx));
        if (e) e->health = health;
        return e;
    }
};

struct Flier {
    const char* templ;
    int enemies; // in a row ahead of it
    int killed;  // how many of them die
    bool flies;  // still there after passing them
};

// A killing flier passes through a row of enemies and flies on; the small bolt stops at the first
// for one point and is spent.
TEST(SkillObjects, FliersStrikeTheEnemiesTheyMeetAsTheirKindSays) {
    const Flier kCases[] = {{"skill_wave", 3, 3, true}, {"skill_orb", 3, 1, false}};
    for (const Flier& c : kCases) {
        SCOPED_TRACE(c.templ);
        ObjectMatch m;
        ASSERT_TRUE(m.start(0));
        std::vector<Ref<EnemyScript>> row;
        for (int i = 0; i < c.enemies; ++i) row.emplace_back(m.standing(2.0f + 1.2f * float(i)));
        Ref<GameObject> shot = m.spawn(c.templ, 0.6f);
        m.h.stepSeconds(0.6);
        int dead = 0;
        for (auto& e : row) dead += (!e || e->deathReported()) ? 1 : 0;
        EXPECT_EQ(dead, c.killed);
        EXPECT_EQ(m.lines("hit"), c.killed);
        EXPECT_EQ(bool(shot), c.flies);
        if (!c.flies) EXPECT_EQ(m.lines("gone", "hit"), 1);
    }
}

// A spawned copy that never meets an enemy must not live for ever: gone once it has left the view,
// and gone after its lifetime when the view never showed it at all.
TEST(SkillObjects, ASpawnedCopyThatNeverHitsGoesOutOfViewOrAfterItsLifetime) {
    struct Case {
        const char* templ;
        float dx;
        const char* cause;
    } const kCases[] = {{"skill_wave", 1, "view"},
                        {"skill_orb", 1, "view"},
                        {"skill_wave", 200, "lifetime"},
                        {"skill_orb", 200, "lifetime"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.cause);
        ObjectMatch m;
        ASSERT_TRUE(m.start(0));
        Ref<GameObject> shot = m.spawn(c.templ, c.dx);
        ASSERT_TRUE(m.h.stepUntil([&] { return !shot; }, 4)) << "still there after 4 seconds";
        EXPECT_EQ(m.lines("gone", c.cause), 1);
    }
}

// Sent left, the whirl crosses the left edge, comes back once from the right edge (not twice),
// and is gone two seconds after it came, wherever it is.
TEST(SkillObjects, TheLoopingObjectWrapsOnceAndGoesAfterTwoSeconds) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    ASSERT_TRUE(BoxPointRight::instance) << "the match has no edge markers";
    const float rightEdge = BoxPointRight::instance->transform().position().x;
    Ref<GameObject> whirl = m.spawn("skill_whirl", -1, true);
    auto* loop = whirl->GetComponent<LoopSkillObject>();
    loop->moveSpeed = 30; // across the whole field and back within its two seconds
    const double bornAt = m.h.engine().time.time;
    float lowest = 1e9f, afterWrap = -1e9f;
    while (whirl) {
        m.h.step();
        if (!whirl) break;
        const float x = whirl->transform.position().x;
        if (!loop->check)
            lowest = std::min(lowest, x);
        else if (afterWrap < -1e8f)
            afterWrap = x;
    }
    const double lived = m.h.engine().time.time - bornAt;
    EXPECT_EQ(m.lines("wrapped"), 1);
    EXPECT_GT(afterWrap, rightEdge - 1) << "came back from the right edge";
    EXPECT_NEAR(lived, LoopSkillObject::kLifeTime, 0.05);
    EXPECT_EQ(m.lines("gone", "lifetime"), 1);
}

// The blade deals two points once per touch: an enemy that stays inside is not hit again until it
// leaves and comes back.
TEST(SkillObjects, TheMediumObjectHurtsTwiceOncePerContact) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    EnemyScript* e = m.standing(3, 10);
    ASSERT_TRUE(e);
    GameObject* blade = m.spawn("skill_blade", 3);
    blade->setActive(true);
    m.h.stepSeconds(0.5);
    EXPECT_EQ(e->health, 8) << "one touch, two points, however long it stays";
    blade->transform.setPosition(blade->transform.position() + Vec3{6, 0, 0});
    m.h.stepSeconds(0.2);
    blade->transform.setPosition(blade->transform.position() - Vec3{6, 0, 0});
    m.h.stepSeconds(0.2);
    EXPECT_EQ(e->health, 6) << "a new touch after leaving";
    blade->GetComponent<SkillObjectDontDestroy>()->Hide();
    EXPECT_FALSE(blade->activeSelf());
    EXPECT_EQ(m.lines("hidden"), 1);
}

// A reusable crescent that left the screen hid itself; shown again by its fighter's helper, it is
// back at its starting scale and flies again.
TEST(SkillObjects, AReusableObjectThatLeftTheScreenComesBackAtItsStartingScale) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    GameObject* crescent = m.spawn("skill_crescent", 0);
    GameObject& f = m.fighter().gameObject();
    auto* helper = f.AddComponent<SkillHelper>();
    helper->objects = {Ref<GameObject>(crescent)};
    helper->transforms = {Ref<GameObject>(&f)};
    m.h.step(); // the helper starts
    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        helper->SumonObject(0);
        ASSERT_TRUE(crescent->activeSelf());
        EXPECT_FLOAT_EQ(crescent->transform.localScale().x, 1);
        crescent->transform.setLocalScale({2.5f, 2.5f, 1}); // it grew as it flew
        ASSERT_TRUE(m.h.stepUntil([&] { return !crescent->activeSelf(); }, 4));
        EXPECT_FLOAT_EQ(crescent->transform.localScale().x, 1);
    }
    EXPECT_EQ(m.lines("hidden"), 2);
    EXPECT_TRUE(m.h.engine().dataErrors().empty());
}

// A hiding kind on a template the helper copies, or a destroying kind on an object it shows again,
// is a data error naming the fighter's file and the field; that entry is never brought out.
TEST(SkillObjects, TheHelperRefusesObjectsOfTheWrongKindWithADataError) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    GameObject& f = m.fighter().gameObject();
    GameObject* wave = m.spawn("skill_wave", 200);
    wave->setActive(false);
    auto* helper = f.AddComponent<SkillHelper>();
    helper->objects = {Ref<GameObject>(wave)};
    helper->destroyableObjects = {TemplateRef{"skill_crescent"}, TemplateRef{"skill_orb"}};
    helper->transforms = {Ref<GameObject>(&f), Ref<GameObject>(&f)};
    m.h.step();
    std::vector<std::string> fields;
    for (const DataError& d : m.h.engine().dataErrors()) {
        EXPECT_EQ(d.file, "templates/" + f.templateName() + ".json");
        fields.push_back(d.field);
    }
    EXPECT_EQ(fields,
              (std::vector<std::string>{"SkillHelper.objects[0]", "SkillHelper.destroyableObjects[0]"}));
    helper->SumonObject(0);
    EXPECT_FALSE(wave->activeSelf());
    const int spawned = m.lines("spawned");
    helper->SumonDestroyableObject(0);
    m.h.step();
    EXPECT_EQ(m.lines("spawned"), spawned) << "a refused template made a copy";
    helper->SumonDestroyableObject(1);
    m.h.step();
    EXPECT_EQ(m.lines("spawned"), spawned + 1) << "the right kind is still brought out";
}

// The templates' tag and layer are what the enemies' bomb looks for: a bomb fired at a wave bursts
// on it without reaching the fighter.
TEST(SkillObjects, AnEnemyBombBurstsOnASkillObject) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    GameObject* bomb = m.spawn("enemy_bomb", 6);
    m.h.engine().sendMessage(*bomb, "SetSide", std::string("right"));
    m.spawn("skill_wave", 1);
    m.h.stepSeconds(1.5);
    int bySkill = 0;
    for (const auto& l : m.h.trace().lines())
        if (l.value("ev", "") == "bomb" && l.value("cause", "") == "skill") ++bySkill;
    EXPECT_EQ(bySkill, 1);
    EXPECT_EQ(m.h.eventCount("blowBy"), 0);
}

// A part of the beam kills what it touches; hidden, it has its first picture back and is inactive.
TEST(SkillObjects, ABeamPartKillsWhatItTouchesAndHidesWithItsFirstPicture) {
    ObjectMatch m;
    ASSERT_TRUE(m.start(0));
    Ref<EnemyScript> e = m.standing(3);
    GameObject* part = m.spawn("skill_beam_part", 3);
    part->setActive(true);
    m.h.stepSeconds(0.2);
    EXPECT_TRUE(!e || e->deathReported());
    auto* sprite = part->GetComponentInChildren<Renderer>(true);
    sprite->picture = PictureRef{"skill_blade"}; // the beam's animation changed it
    part->GetComponent<PartOfOrvel>()->Hide();
    EXPECT_FALSE(part->activeSelf());
    EXPECT_EQ(sprite->picture.name, "skill_beam");
}

} // namespace
