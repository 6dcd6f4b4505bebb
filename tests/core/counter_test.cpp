// The transformation countdowns: their timing, CounterVexa's wait while the fighter is busy, and
// their end after a defeat or with their target gone.
#include "core/counter.h"
#include "skills/skill_support.h"
#include "skills/transform_skill_center.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct TransformEnd : ::testing::Test {
    SkillMatch m;
    CounterVexa* counter = nullptr;
    void SetUp() override {
        ASSERT_TRUE(m.start(3, "transformEnd"));
        counter = m.h.engine().findObjectOfType<CounterVexa>();
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(m.fighter().isInSuperState);
    }
    std::string shown() { return m.h.find("Canvas/SuperCounter/Time")->GetComponent<Text>()->text; }
};

TEST_F(TransformEnd, ACountdownOfTenAtOneASecondEndsNineSecondsAfterItStarts) {
    GameObject* o = m.h.find("Canvas/SuperCounter");
    o->setActive(false);
    m.h.step();
    ASSERT_TRUE(m.waitFree());
    m.h.step(40);
    ASSERT_FALSE(m.fighter().isInSuperState);
    counter->duration = 10;
    counter->transformSkillCenterScript = nullptr;
    o->setActive(true);
    EXPECT_EQ(shown(), "9") << "the first tick comes at once";
    m.h.stepSeconds(8.9);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(shown(), "1");
    m.h.stepSeconds(0.2);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(m.h.find("Canvas/SuperCounter/Time")->activeSelf());
}

TEST_F(TransformEnd, ItWaitsAtZeroWhileTheFighterIsBusy) {
    for (int frame = 0; frame < 240; ++frame) { // a skill in progress when the time runs out
        m.fighter().isUsingSkill = true;
        m.h.step();
    }
    EXPECT_EQ(shown(), "0");
    EXPECT_TRUE(counter->gameObject().activeSelf());
    EXPECT_TRUE(m.fighter().isInSuperState);
    m.fighter().isUsingSkill = false;
    m.h.stepSeconds(1.1);
    EXPECT_FALSE(counter->gameObject().activeSelf());
    EXPECT_EQ(m.state(), "FinishTransform");
    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isInSuperState; }, 1));
}

// It used to play "FinishTransform" over "Dying" and mark the defeated fighter busy.
TEST_F(TransformEnd, EndingAfterADefeatOnlyLeavesTheSuperState) {
    counter->currentTime = 1; // its last tick comes within the wait before the game-over panel
    m.defeat();
    m.h.stepSeconds(1.4);
    EXPECT_FALSE(counter->gameObject().activeSelf());
    EXPECT_FALSE(m.fighter().isInSuperState);
    EXPECT_EQ(m.state(), "Dying");
    EXPECT_EQ(m.h.eventCount("superEnd"), 1);
}

// Its target gone (the fighter destroyed first, or the whole scene going), it does nothing.
TEST_F(TransformEnd, WithItsTargetGoneItEndsQuietly) {
    m.h.engine().destroy(&m.fighter().gameObject());
    m.h.step();
    m.h.stepSeconds(4);
    EXPECT_FALSE(counter->gameObject().activeSelf());
    EXPECT_EQ(m.h.eventCount("superEnd"), 0);
    SkillMatch again;
    ASSERT_TRUE(again.start(3, "transformEnd"));
    const int ends = again.h.eventCount("superEnd");
    again.h.engine().loadScene(1);
    again.h.step(2);
    EXPECT_EQ(again.h.eventCount("superEnd"), ends) << "the teardown finished the transformation";
}

} // namespace
