// Timed routines on game and real time, stopped by name, handle, deactivation and destruction.
#include "support/engine_fixture.h"

#include "platform/game_object.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// Its routines write to seen only when they get past a wait (selfStop also writes before its own),
// so the list records what resumed and in which order.
class Timer : public Component {
    GAME_COMPONENT(Timer)
public:
    std::vector<std::string> seen;
    // The delay is taken by value: a coroutine keeps its own copy of s across the wait, whereas a
    // reference could outlive the caller's argument.
    Routine game(float s) {
        co_await WaitSeconds{s};
        seen.push_back("game");
    }
    Routine real(float s) {
        co_await WaitRealSeconds{s};
        seen.push_back("real");
    }
    // Reads the frame count after each resume, so the three entries show exactly which frames woke
    // the routine.
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            seen.push_back("frame " + std::to_string(engine().time.frameCount));
        }
    }
    Routine selfStop() {
        seen.push_back("before");
        // Stopping the running routine does not unwind it: the body goes on to its next co_await
        // and is not resumed from there.
        stopRoutine("selfStop");
        seen.push_back("still runs to its wait");
        co_await NextFrame{};
        seen.push_back("never");
    }
    Routine killOwner() {
        co_await NextFrame{};
        // The routine outlives this call and waits once more; resuming it after that would push
        // into the seen of a Timer that no longer exists.
        engine().destroy(&gameObject());
        co_await NextFrame{};
        seen.push_back("after own destruction");
    }
    void Ping() { seen.push_back("ping " + std::to_string(engine().time.frameCount)); }
};

// Ping is registered under the same text that the invoke tests pass, since those calls find it by
// name.
void Timer::describe(TypeBuilder<Timer>& t) { t.base<Component>().op("Ping", &Timer::Ping); }

// In its teardown it starts a routine on another timer, which may already be torn down itself.
class LastWish : public Component {
    GAME_COMPONENT(LastWish)
public:
    Timer* other = nullptr;
    void OnDestroy() override { other->startRoutine(other->frames(), "lastWish"); }
};

void LastWish::describe(TypeBuilder<LastWish>& t) { t.base<Component>(); }

struct RoutineTest : EngineFixture {
    Timer* timer = nullptr;
    RoutineTest() {
        TypeRegistry::global().add<Timer>();
        // The type is registered before the first Timer is added, and one frame passes before a
        // test body begins.
        timer = make("T")->AddComponent<Timer>();
        frame();
    }
};

TEST_F(RoutineTest, GameTimeWaitsStandStillAtTimeScaleZeroRealTimeWaitsDoNot) {
    timer->startRoutine(timer->game(0.5f), "g");
    timer->startRoutine(timer->real(0.5f), "r");
    eng->time.setTimeScale(0);
    // Frames last 1/60 s, so 40 of them are about 0.67 s of real time: enough for the real wait of
    // 0.5 s, while game time stays at zero.
    frame(40);
    EXPECT_THAT(timer->seen, ElementsAre("real"));
    eng->time.setTimeScale(1);
    // 29 frames make about 0.48 s of game time, just short of 0.5 s; the two frames after that
    // bring it to about 0.52 s.
    frame(29);
    EXPECT_THAT(timer->seen, ElementsAre("real"));
    frame(2);
    EXPECT_THAT(timer->seen, ElementsAre("real", "game"));
}

TEST_F(RoutineTest, AWaitLastsAtLeastUntilTheNextFrame) {
    timer->startRoutine(timer->game(0), "zero");
    // Even a wait of zero seconds does not finish inside startRoutine.
    EXPECT_TRUE(timer->seen.empty());
    frame();
    EXPECT_THAT(timer->seen, ElementsAre("game"));
    uint64_t f = eng->time.frameCount;
    timer->seen.clear();
    timer->startRoutine(timer->frames(), "frames");
    frame(3);
    EXPECT_THAT(timer->seen, ElementsAre("frame " + std::to_string(f + 1), "frame " + std::to_string(f + 2),
                                         "frame " + std::to_string(f + 3)));
}

TEST_F(RoutineTest, StopByNameByHandleAndAll) {
    RoutineHandle a = timer->startRoutine(timer->game(0.1f), "a");
    timer->startRoutine(timer->game(0.1f), "b");
    timer->startRoutine(timer->real(0.1f), "c");
    EXPECT_TRUE(eng->routines().running(a));
    timer->stopRoutine(a);
    EXPECT_FALSE(eng->routines().running(a));
    timer->stopRoutine("b");
    // Ten frames are about 0.17 s, longer than each 0.1 s wait, so a and b are absent because they
    // were stopped and not because they are still waiting.
    frame(10);
    EXPECT_THAT(timer->seen, ElementsAre("real"));
    timer->seen.clear();
    timer->startRoutine(timer->game(0.1f), "x");
    timer->startRoutine(timer->real(0.1f), "y");
    timer->stopAllRoutines();
    frame(10);
    EXPECT_TRUE(timer->seen.empty());
    timer->stopRoutine(a); // a stale handle is harmless
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsWaitAndNoFurther) {
    timer->startRoutine(timer->selfStop(), "selfStop");
    frame(3);
    EXPECT_THAT(timer->seen, ElementsAre("before", "still runs to its wait"));
}

TEST_F(RoutineTest, ADestroyedOwnersRoutinesNeverResume) {
    timer->startRoutine(timer->killOwner(), "k");
    // Taken while the timer is alive. After the frames below the raw timer pointer dangles, so the
    // check has to go through this reference.
    Ref<Timer> ref(timer);
    frame(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(eng->routines().size(), 0u);
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    timer->gameObject().setActive(false);
    EXPECT_FALSE(timer->startRoutine(timer->game(0.1f), "g"));
    EXPECT_TRUE(log.contains("not started: the object is inactive"));
}

TEST_F(RoutineTest, ANamedRoutineRunsTheMostDerivedOverride) {
    GameObject* o = make("Loud");
    auto* w = o->AddComponent<LoudWatcher>();
    // Drops whatever was recorded while the component was being added.
    calls().clear();
    EXPECT_TRUE(w->startRoutine("Wait", 0.05f));
    // The wait of 0.05 s is three frames, so five are enough to see the routine end.
    frame(5);
    EXPECT_THAT(only("Wait"), ElementsAre("Loud.LoudWait begins", "Loud.LoudWait ends"));
    EXPECT_FALSE(w->startRoutine("NoSuchRoutine"));
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingCallByNameOnGameTime) {
    uint64_t f0 = eng->time.frameCount;
    timer->invoke("Ping", 0.1f);
    frame(10);
    // 0.1 s is six frames of 1/60 s, hence f0 + 6. The single entry also shows that invoke calls
    // once, although ten frames passed.
    EXPECT_THAT(timer->seen, ElementsAre("ping " + std::to_string(f0 + 6)));
    timer->seen.clear();
    timer->invokeRepeating("Ping", 0, 0.5f);
    EXPECT_TRUE(timer->isInvoking("Ping"));
    // 91 frames are about 1.52 s; the fifth call would be due at 2.0 s.
    frame(91); // calls at 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(timer->seen.size(), 4u);
    timer->cancelInvoke("Ping");
    // Another second would have brought two more calls had the repeat not been cancelled.
    frame(60);
    EXPECT_EQ(timer->seen.size(), 4u);
    EXPECT_FALSE(timer->isInvoking("Ping"));
}

// Two objects go in one flush and the second's OnDestroy asks for a routine on the first, already
// torn down: it never starts, so nothing resumes on freed memory and the soak's check
// (`routineLeft`, written by the flush for any routine left on a freed owner) stays silent.
TEST_F(RoutineTest, ATeardownHookStartsNoRoutineOnAnObjectAlreadyTornDown) {
    TypeRegistry::global().add<LastWish>();
    GameObject* last = make("Last");
    last->AddComponent<LastWish>()->other = timer;
    frame();
    // The order matters: the timer goes first, so it is already torn down when the OnDestroy of
    // LastWish asks for a routine on it.
    eng->destroy(&timer->gameObject());
    eng->destroy(last);
    frame();
    EXPECT_EQ(eng->routines().size(), 0u);
    // Gives a routine that had wrongly started the frames it would need to resume before the trace
    // is checked.
    frame(3);
    EXPECT_TRUE(trace.ofKind("routineLeft").empty());
}

} // namespace
