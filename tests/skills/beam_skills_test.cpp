// The growing beam as it plays: fighter 2's centre skill (the rise, the beam held out and steered,
// the way back down, however the skill is cut short) and fighter 19's beam copy thrown by its
// combo's last blow; and the beam's settings checked where they are read.
#include "core/game_state_manager.h"
#include "platform/physics_components.h"
#include "skills/hadro_skill_center.h"
#include "skills/orvel_script.h"
#include "skills/orvel_skill_object.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct BeamMatch : SkillMatch {
    HadroSkillCenter& skill() { return *fighter().gameObject().GetComponent<HadroSkillCenter>(); }
    OrvelScript& beam() { return *h.find("Fighters/Fighter2/Orvel")->GetComponent<OrvelScript>(); }
    Transform& body() { return beam().orvelMiddle->transform; }
    Transform& endCap() { return beam().orvelEnd->transform; }
    float fighterY() { return fighter().transform().position().y; }

    // Fighter 2 with every button ready, no enemies about, facing `side`; its centre skill pressed
    // and held until the loop (and the beam) runs. `loopSeconds` keeps the loop going.
    bool startBeam(const char* side = "right", float loopSeconds = 10) {
        if (!start(2, "match_without_waves")) return false;
        readyAll();
        fighter().ChangeDirection(side);
        skill().skillTime = loopSeconds;
        groundY = fighterY();
        if (!press("SkillCenter")) return false;
        return h.stepUntil([&] { return fighter().lastingSkill != nullptr; }, 2);
    }
    bool beamShown() { return beam().gameObject().activeSelf(); }
    bool pause() { return h.click("Canvas/Pause"); }
    bool resume() { return h.click("Canvas/PausePanel/Resume"); }
    int kills() { return h.eventCount("kill"); }

    float groundY = 0;
};

bool alive(const Ref<EnemyScript>& e) { return e && !e->deathReported(); }

struct Growth {
    const char* what;
    float timeScale; // 0: the pause panel is up
    float grown;     // world units in 60 frames at speed 0.1
};

// The growth is per frame, scaled by the time scale: 0.1 a frame is 6 units a second, 1.8 at 0.3,
// nothing behind the pause panel.
TEST(Beam, GrowsBySpeedTimesTheTimeScaleEveryFrame) {
    const Growth kCases[] = {{"time scale 1", 1, 6}, {"time scale 0.3", 0.3f, 1.8f}, {"paused", 0, 0}};
    for (const Growth& c : kCases) {
        SCOPED_TRACE(c.what);
        BeamMatch m;
        ASSERT_TRUE(m.startBeam());
        m.beam().speed = 0.1f;
        if (c.timeScale == 0)
            ASSERT_TRUE(m.pause());
        else
            m.h.engine().time.setTimeScale(c.timeScale);
        const float before = m.beam().currentOrvelSize;
        m.h.step(60);
        EXPECT_NEAR(m.beam().currentOrvelSize - before, c.grown, 1e-3);
        EXPECT_NEAR(m.beam().currentBoxSize, m.beam().currentOrvelSize, 1e-3) << "the body's box is the beam";
    }
}

// Cast facing left the beam grows to the left: its body by half the growth (its back edge stays at
// the hands), its end cap by the whole.
TEST(Beam, GrowsForwardFromTheHandsOnTheSideItFaces) {
    for (const char* side : {"right", "left"}) {
        SCOPED_TRACE(side);
        BeamMatch m;
        ASSERT_TRUE(m.startBeam(side));
        const float dir = std::string(side) == "right" ? 1.0f : -1.0f;
        const float width = m.beam().originalMidWidth;
        const float hands = m.beam().startMidx - dir * width / 2;
        m.h.step(20);
        const float growth = m.beam().currentBoxSize - width;
        ASSERT_GT(growth, 1);
        EXPECT_NEAR(m.body().position().x - m.beam().startMidx, dir * growth / 2, 1e-3);
        EXPECT_NEAR(m.endCap().position().x - m.beam().startOrvelEndPosX, dir * growth, 1e-3);
        const Box box = m.beam().orvelMiddle->GetComponent<BoxCollider2D>()->bounds();
        EXPECT_NEAR(dir > 0 ? box.minX() : box.maxX(), hands, 1e-3);
        EXPECT_GT(dir * (m.endCap().position().x - m.fighter().transform().position().x), growth);
    }
}

struct Reach {
    const char* what;
    float rayLength, speed;
    float enemyAt;
    bool dies;
};

// The killing probe has its own fixed length: the drawn beam passing an enemy beyond it kills
// nothing, and an enemy past the drawn tip but inside it dies.
TEST(Beam, KillsAlongItsProbeNotAlongItsPicture) {
    const Reach kCases[] = {{"inside the probe", 4, 0.5f, 3, true},
                            {"past the probe, under the drawn beam", 4, 0.5f, 7, false},
                            {"past the drawn tip, inside the probe", 9, 0.001f, 7, true}};
    for (const Reach& c : kCases) {
        SCOPED_TRACE(c.what);
        BeamMatch m;
        ASSERT_TRUE(m.startBeam());
        m.beam().rayLength = c.rayLength;
        m.beam().speed = c.speed;
        m.h.step(30);
        Ref<EnemyScript> e = m.enemy(true, c.enemyAt);
        m.h.step(10);
        const float tip = m.endCap().position().x - m.fighter().transform().position().x;
        EXPECT_EQ(c.enemyAt<tip, c.speed> 0.1f) << "the drawn beam's tip is at " << tip;
        EXPECT_EQ(!alive(e), c.dies);
    }
}

// A tap on the left half during the loop turns the fighter, and the beam leaves its hands on the
// left from then on, killing there; taps in the buttons' fifth turn nothing.
TEST(Beam, TapsTurnTheFighterAndTheBeamWithIt) {
    BeamMatch m;
    ASSERT_TRUE(m.startBeam());
    m.h.step(10);
    m.h.tap(900, 1000); // the bottom fifth: the buttons'
    m.h.step();
    EXPECT_EQ(m.fighter().currentDirection, "right");
    Ref<EnemyScript> left = m.enemy(false, 3);
    m.h.step(3);
    ASSERT_TRUE(alive(left)) << "behind the beam";
    m.h.tap(400, 300);
    m.h.step(2);
    EXPECT_EQ(m.fighter().currentDirection, "left");
    const float x = m.fighter().transform().position().x;
    EXPECT_LT(m.body().position().x, x);
    EXPECT_LT(m.endCap().position().x, m.body().position().x);
    EXPECT_FALSE(alive(left));
    EXPECT_TRUE(m.fighter().lastingSkillSteers);
}

enum class Cut { None, Defeat, PauseAndResume, StatePlayedOver };
struct Ending {
    const char* what;
    Cut cut;
};

// However the skill ends, the fighter is back at the height it rose from (kinematic, unless a
// defeat has thrown it), the score text shows again, the beam is put away and the lasting skill's
// record ends. A fighter left up in the air would fall out of the world or out of every probe.
TEST(Beam, TheFlightEndsAtTheStartingHeightHoweverTheSkillEnds) {
    const Ending kCases[] = {{"its own end", Cut::None},
                             {"a defeat mid-loop", Cut::Defeat},
                             {"a pause mid-loop", Cut::PauseAndResume},
                             {"another state played over it", Cut::StatePlayedOver}};
    for (const Ending& c : kCases) {
        SCOPED_TRACE(c.what);
        BeamMatch m;
        ASSERT_TRUE(m.startBeam("right", 1.0f));
        GameObject* score = m.h.find("Canvas/Score");
        ASSERT_NE(score, nullptr);
        EXPECT_NEAR(m.fighterY(), m.groundY + m.skill().deltaYFly, 1e-4) << "it flies";
        EXPECT_FALSE(score->activeSelf()) << "out of the beam's way";
        m.h.step(10);
        switch (c.cut) {
        case Cut::None: break;
        case Cut::Defeat: m.defeat(); break;
        case Cut::PauseAndResume:
            ASSERT_TRUE(m.pause());
            m.h.stepSeconds(2);
            EXPECT_TRUE(m.beamShown()) << "a pause holds the skill as it is";
            ASSERT_TRUE(m.resume());
            break;
        case Cut::StatePlayedOver: m.animator().Play("Idle"); break;
        }
        if (c.cut == Cut::Defeat) {
            m.h.step();
            EXPECT_LT(m.fighterY(), m.groundY + m.skill().deltaYFly / 2) << "thrown from the ground";
        } else {
            ASSERT_TRUE(m.waitFree());
            EXPECT_NEAR(m.fighterY(), m.groundY, 0.01);
            EXPECT_TRUE(m.fighter().rig2D->isKinematic());
        }
        EXPECT_TRUE(score->activeSelf());
        EXPECT_FALSE(m.beamShown());
        EXPECT_FALSE(m.skill().isLooping);
        EXPECT_EQ(m.fighter().lastingSkill, nullptr);
        EXPECT_EQ(m.h.eventCount("lastingSkill"), 2) << "one start, one end";
    }
}

// Behind the pause panel and after the defeat the beam kills nothing (no score behind a panel or
// after the score is saved); back in play it strikes again.
TEST(Beam, StrikesNothingWhilePausedOrAfterTheDefeat) {
    for (bool defeat : {false, true}) {
        SCOPED_TRACE(defeat ? "defeat" : "pause");
        BeamMatch m;
        ASSERT_TRUE(m.startBeam());
        m.h.step(5);
        if (defeat)
            m.defeat();
        else
            ASSERT_TRUE(m.pause());
        const int kills = m.kills();
        Ref<EnemyScript> e = m.enemy(true, 3);
        m.h.stepSeconds(1);
        EXPECT_TRUE(alive(e));
        EXPECT_EQ(m.kills(), kills);
        if (defeat) continue;
        ASSERT_TRUE(m.resume());
        m.h.step(2);
        EXPECT_FALSE(alive(e)) << "back in play the beam strikes again";
    }
}

// Fighter 19's last blow throws a beam copy ahead, whichever way it faces: it grows on that side,
// kills an enemy beyond the burst's reach, and at maxSize its whole copy is gone.
TEST(BeamCopy, GrowsAheadKillsAndGoesAtItsMaxSize) {
    for (const char* side : {"right", "left"}) {
        SCOPED_TRACE(side);
        SkillMatch m;
        ASSERT_TRUE(m.start(19, "match_without_waves"));
        m.readyAll();
        m.fighter().ChangeDirection(side);
        const float dir = std::string(side) == "right" ? 1.0f : -1.0f;
        Ref<EnemyScript> far = m.enemy(dir > 0, 8.5f);
        ASSERT_TRUE(m.press("SkillCenter"));
        GameObject* copy = nullptr;
        ASSERT_TRUE(m.h.stepUntil([&] { return (copy = m.h.engine().find("SkillBeamCopy")) != nullptr; }, 2));
        Ref<GameObject> root = copy;
        auto* body = copy->GetComponentInChildren<OrvelSkillObject>();
        ASSERT_NE(body, nullptr);
        const float from = body->origionPosition->transform.position().x;
        m.h.step(10);
        EXPECT_NEAR(body->orvelEnd->transform.position().x, from + dir * body->currentSize, 1e-3);
        EXPECT_GT(dir * (body->transform().position().x - from), 0) << "it grows ahead";
        ASSERT_TRUE(m.h.stepUntil([&] { return !root; }, 2)) << "gone at maxSize";
        EXPECT_FALSE(alive(far));
        int gone = 0;
        for (const auto& l : m.h.trace().lines())
            if (l.value("ev", "") == "skillObject" && l.value("what", "") == "gone" &&
                l.value("cause", "") == "maxSize")
                ++gone;
        EXPECT_EQ(gone, 1);
    }
}

struct BadBeam {
    const char* what;
    bool copy;         // OrvelSkillObject, else OrvelScript
    float speed, size; // the copy's speed and maxSize; the beam's speed and rayLength
    const char* field;
};

// A beam set up wrong is a data error naming the file and the field, and nothing crashes: a
// reusable beam stays still, a copy that could never end is taken away at once.
TEST(BeamCopy, SettingsOutOfRangeAreDataErrorsNamingTheField) {
    const BadBeam kCases[] = {{"a copy that never grows", true, 0, 10, "OrvelSkillObject.speed"},
                              {"a copy whose end is its start", true, 0.2f, 0.5f, "OrvelSkillObject.maxSize"},
                              {"a beam that probes backwards", false, 0.1f, -1, "OrvelScript.rayLength"}};
    for (const BadBeam& c : kCases) {
        SCOPED_TRACE(c.what);
        SkillMatch m;
        ASSERT_TRUE(m.start(0));
        Engine& e = m.h.engine();
        GameObject* root = e.createObject("BadBeam");
        root->setActive(false); // its parts wake when it is shown, with the settings below
        GameObject* start = e.createObject("Start", root);
        GameObject* body = e.createObject("Body", root);
        GameObject* end = e.createObject("End", root);
        body->AddComponent<BoxCollider2D>()->size = {1, 0.5f};
        if (c.copy) {
            auto* o = body->AddComponent<OrvelSkillObject>();
            o->speed = c.speed;
            o->maxSize = c.size;
            o->origionPosition = start;
            o->orvelEnd = end;
        } else {
            auto* o = root->AddComponent<OrvelScript>();
            o->orvelStart = start;
            o->orvelMiddle = body;
            o->orvelEnd = end;
            o->speed = c.speed;
            o->rayLength = c.size;
        }
        Ref<GameObject> kept = root;
        root->setActive(true);
        m.h.step(3);
        ASSERT_EQ(e.dataErrors().size(), 1u);
        EXPECT_EQ(e.dataErrors()[0].field, c.field);
        EXPECT_EQ(e.dataErrors()[0].objectPath.find("BadBeam"), 0u);
        EXPECT_EQ(!kept, c.copy);
        if (!c.copy) EXPECT_FLOAT_EQ(body->transform.localScale().x, 1) << "a refused beam stays still";
    }
}

} // namespace
