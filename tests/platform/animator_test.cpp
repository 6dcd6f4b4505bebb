// Animation events as scene objects receive them: by name, once per crossing, never on the dead.
#include "support/engine_fixture.h"

#include "platform/animator.h"
#include "platform/game_object.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// Runs an Animator on a small JSON controller and checks which of its events reach a component on
// the same object. Events name an op, describe ties those names to methods, and the calls are
// logged in seen for the tests to compare. Two ops reach back into the engine during an event: one
// destroys the object, the other plays another state. Where Idle's event at 0 would get in the
// way, a test runs a frame and clears seen first.
class Striker : public Component {
    GAME_COMPONENT(Striker)
public:
    std::vector<std::string> seen;
    void Strike(int n) { seen.push_back("strike " + std::to_string(n)); }
    void Vanish() {
        // Logged before the destroy, since seen belongs to the object being destroyed.
        seen.push_back("vanish");
        engine().destroy(&gameObject());
    }
    void Next(const std::string& s) {
        seen.push_back("next " + s);
        gameObject().GetComponent<Animator>()->Play(s);
    }
};

void Striker::describe(TypeBuilder<Striker>& t) {
    t.base<Component>()
        .op("Strike", &Striker::Strike)
        .op("Vanish", &Striker::Vanish)
        .op("Next", &Striker::Next);
}

struct AnimatorTest : EngineFixture {
    AnimatorTest() {
        TypeRegistry::global().add<Striker>();
        // In Attack1 Vanish comes after strike 2 and before strike 3, so an event is still due
        // when the object goes.
        resources.add("animations/fighter.json", R"({
            "entry": "Idle",
            "states": {
                "Idle": {"length": 1, "loop": true, "events": [{"time": 0, "op": "Strike", "arg": 0}]},
                "Attack1": {"length": 0.2, "next": "Idle", "events": [
                    {"time": 0.05, "op": "Strike", "arg": 1}, {"time": 0.1, "op": "Strike", "arg": 2},
                    {"time": 0.1, "op": "Vanish"}, {"time": 0.15, "op": "Strike", "arg": 3}]},
                "Chain": {"length": 0.1, "events": [{"time": 0.05, "op": "Next", "arg": "Attack1"}]}
            }})");
    }
    Striker* spawn(const char* name = "Fighter") {
        GameObject* o = make(name);
        auto* s = o->AddComponent<Striker>();
        auto* a = o->AddComponent<Animator>();
        EXPECT_TRUE(a->setController("fighter"));
        return s;
    }
};

TEST_F(AnimatorTest, LoopEventsFireOncePerPassAndStateChangesAreTraced) {
    Striker* s = spawn();
    frame(150); // 2.5 s
    EXPECT_EQ(s->seen.size(), 3u) << "an event at 0 of a 1 s loop: at 0, 1 and 2 s";
    auto anims = trace.ofKind("anim");
    ASSERT_FALSE(anims.empty());
    EXPECT_EQ(anims[0]["object"], "Fighter");
    EXPECT_EQ(anims[0]["state"], "Idle");
}

TEST_F(AnimatorTest, AnEventThatDestroysItsObjectEndsTheFramesEvents) {
    Striker* s = spawn();
    frame();
    s->seen.clear();
    s->gameObject().GetComponent<Animator>()->Play("Attack1");
    // Taken while the object lives: after the frame s may dangle, and only the Ref can be asked.
    Ref<Striker> ref(s);
    eng->time.setTimeScale(12); // one frame of 0.2 s spans every event of the clip
    frame();
    ASSERT_FALSE(ref);
}

TEST_F(AnimatorTest, OneLongFrameFiresEveryEventInTimeOrder) {
    Striker* s = spawn();
    // The file lists 0.15, 0.05, 0.1, so firing in file order would give 3, 1, 2.
    resources.add("animations/plain.json", R"({"states": {"A": {"length": 0.2, "events": [
        {"time": 0.15, "op": "Strike", "arg": 3}, {"time": 0.05, "op": "Strike", "arg": 1},
        {"time": 0.1, "op": "Strike", "arg": 2}]}}})");
    auto* a = s->gameObject().GetComponent<Animator>();
    ASSERT_TRUE(a->setController("plain"));
    frame();
    s->seen.clear();
    a->Play("A");
    eng->time.setTimeScale(12);
    frame();
    EXPECT_THAT(s->seen, ElementsAre("strike 1", "strike 2", "strike 3"));
    // The scale is still 12, so this is 1 s more, five lengths of a clip with no loop and no next.
    frame(5);
    EXPECT_EQ(s->seen.size(), 3u) << "a finished clip fires nothing more";
}

TEST_F(AnimatorTest, APlayFromAnEventSwitchesAtOnceWithoutRefiring) {
    Striker* s = spawn();
    auto* a = s->gameObject().GetComponent<Animator>();
    frame();
    a->Play("Chain");
    s->seen.clear();
    // Attack1 has then run at most 0.017 s, short of its first event at 0.05.
    frame(4); // 0.067 s: Chain's event at 0.05 switches to Attack1, which starts from 0
    EXPECT_THAT(s->seen, ElementsAre("next Attack1"));
    EXPECT_TRUE(a->IsInState("Attack1"));
}

TEST_F(AnimatorTest, RealTimeAnimatorsRunWhileTheGameIsPaused) {
    Striker* game = spawn("GameTime");
    Striker* real = spawn("RealTime");
    real->gameObject().GetComponent<Animator>()->unscaledTime = true;
    frame();
    game->seen.clear();
    real->seen.clear();
    eng->time.setTimeScale(0);
    // Just over 2 s of real time: the clip crosses 1 and 2 s, while its event at 0 went with the
    // clear.
    frame(121);
    EXPECT_TRUE(game->seen.empty());
    EXPECT_EQ(real->seen.size(), 2u);
}

} // namespace
