// The frame's order, object lifetimes, handles, deferred destruction and scene loads.
#include "support/engine_fixture.h"

#include <functional>
#include <thread>

#include "platform/ads_sdk.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// Hooks into every step of the frame, writing each into the shared call list.
class Stepper : public Component {
    GAME_COMPONENT(Stepper)
public:
    Ref<GameObject> doomed;
    int sceneToLoad = -1;
    void FixedUpdate() override { calls().push_back("FixedUpdate"); }
    void Start() override {
        calls().push_back("Start");
        startRoutine(tick(), "tick");
    }
    void Update() override {
        calls().push_back("Update");
        // A clip with its event just after its start: one event in every frame that plays it.
        if (auto* a = gameObject().GetComponent<Animator>()) a->Play("Once");
        if (doomed) engine().destroy(doomed.get());
        if (sceneToLoad >= 0) {
            engine().loadScene(sceneToLoad);
            calls().push_back("after loadScene");
            sceneToLoad = -1;
        }
    }
    void LateUpdate() override { calls().push_back("LateUpdate"); }
    void Ping() { calls().push_back("animation event"); }
    Routine tick() {
        for (;;) {
            co_await NextFrame{};
            calls().push_back("routine");
        }
    }
};

void Stepper::describe(TypeBuilder<Stepper>& t) { t.base<Component>().op("Ping", &Stepper::Ping); }

struct Maker : Component {
    static constexpr const char* typeName = "TestMaker";
    static void describe(TypeBuilder<Maker>& t) { t.base<Component>(); }
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject* child = engine().createObject("Made");
        child->AddComponent<Watcher>();
        calls().push_back("made");
    }
};

// Lives across scene loads; a later copy gives way to the first.
struct Keeper : Component {
    static constexpr const char* typeName = "TestKeeper";
    static void describe(TypeBuilder<Keeper>& t) { t.base<Component>(); }
    static inline Ref<Keeper> Instance;
    void Awake() override {
        if (claimInstance(Instance, this)) engine().dontDestroyOnLoad(&gameObject());
    }
};

struct EngineTest : EngineFixture {
    EngineTest() { TypeRegistry::global().add<Stepper>(); }
};

TEST_F(EngineTest, OneFrameRunsItsStepsInTheWrittenOrder) {
    resources.add("animations/pinger.json",
                  R"({"states": {"Once": {"length": 1, "events": [{"time": 0.001, "op": "Ping"}]}}})");
    resources.add("scenes/next.json",
                  R"({"objects": [{"name": "Next", "components": [{"type": "Watcher"}]}]})");
    eng->registerScene(3, "next");
    GameObject* obj = make("Stepper");
    auto* stepper = obj->AddComponent<Stepper>();
    obj->AddComponent<Animator>()->setController("pinger");
    GameObject* victim = make("Victim");
    victim->AddComponent<Watcher>();
    eng->onDraw = [](Engine&) { calls().push_back("draw"); };
    frame(2); // past the first frame's Start and the first fixed step's timing
    calls().clear();
    stepper->doomed = victim;
    stepper->sceneToLoad = 3;
    // 1/60 s frames carry 0.02 s fixed steps on most frames; run one that has one.
    while (true) {
        calls().clear();
        frame();
        if (!only("FixedUpdate").empty()) break;
    }
    EXPECT_THAT(calls(), ElementsAre("FixedUpdate", "Victim.FixedUpdate", "Update", "after loadScene",
                                     "routine", "animation event", "LateUpdate", "draw", "Victim.OnDisable",
                                     "Victim.OnDestroy", "Next.Awake", "Next.OnEnable"));
    EXPECT_EQ(eng->currentScene(), 3);
}

TEST_F(EngineTest, AnObjectMadeDuringAFrameIsAwakeAtOnceAndStartsNextFrame) {
    TypeRegistry::global().add<Maker>();
    make("Maker")->AddComponent<Maker>();
    frame();
    EXPECT_THAT(calls(), ElementsAre("Made.Awake", "Made.OnEnable", "made"));
    calls().clear();
    frame();
    EXPECT_THAT(only("Made."), ElementsAre("Made.Start", "Made.Update", "Made.LateUpdate"));
}

// Each step walks only the kinds that take it: a kind that inherits its hooks still takes them, and
// a component removed on its own leaves the others in their order.
TEST_F(EngineTest, EveryStepReachesInheritedHooksInCreationOrderAndNoRemovedComponent) {
    TypeRegistry::global().add<LoudWatcher>();
    make("A")->AddComponent<Watcher>();
    auto* loud = make("B")->AddComponent<LoudWatcher>();
    make("C")->AddComponent<Watcher>();
    frame(2);
    auto stepsOfAFrameWithAFixedStep = [&] {
        do {
            calls().clear();
            frame();
        } while (only("FixedUpdate").empty());
        return std::vector<std::vector<std::string>>{only("FixedUpdate"), only(".Update"),
                                                     only("LateUpdate")};
    };
    for (const auto& step : stepsOfAFrameWithAFixedStep()) {
        ASSERT_EQ(step.size(), 3u);
        EXPECT_EQ(step[1].substr(0, 2), "B.") << "a hook inherited from Watcher";
    }
    eng->destroy(loud);
    make("D")->AddComponent<Watcher>();
    frame();
    EXPECT_THAT(stepsOfAFrameWithAFixedStep(),
                ElementsAre(ElementsAre("A.FixedUpdate", "C.FixedUpdate", "D.FixedUpdate"),
                            ElementsAre("A.Update", "C.Update", "D.Update"),
                            ElementsAre("A.LateUpdate", "C.LateUpdate", "D.LateUpdate")));
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAndStopAtTimeScaleZero) {
    make("W")->AddComponent<Watcher>();
    frame(60); // one second of 1/60 frames: 50 steps of 0.02 s (the first frame's step comes before Start)
    EXPECT_NEAR(double(only("FixedUpdate").size()), 49, 1);
    calls().clear();
    eng->time.setTimeScale(0);
    frame(60);
    EXPECT_TRUE(only("FixedUpdate").empty());
    EXPECT_EQ(only(".Update").size(), 60u);
    eng->time.setTimeScale(0.5f);
    calls().clear();
    frame(60);
    EXPECT_NEAR(double(only("FixedUpdate").size()), 25, 1);
}

TEST_F(EngineTest, RefsReadNullAfterDestructionAndNeverAliasARecycledSlot) {
    GameObject* a = make("A");
    auto* w = a->AddComponent<Watcher>();
    Ref<GameObject> ra(a);
    Ref<Watcher> rw(w);
    eng->destroy(a);
    EXPECT_TRUE(ra) << "destruction waits for the end of the frame";
    frame();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rw);
    // Churn through slots: none of the new objects may answer to the old handles.
    for (int i = 0; i < 200; ++i) {
        GameObject* b = make("B" + std::to_string(i));
        ASSERT_FALSE(ra);
        ASSERT_FALSE(ra == b);
        eng->destroy(b);
        frame();
    }
    Ref<Component> asBase = rw;
    EXPECT_FALSE(asBase);
}

TEST_F(EngineTest, DestroyedObjectsStopActingAtOnceAndGoWithTheirChildren) {
    GameObject* parent = make("Parent");
    parent->AddComponent<Watcher>();
    GameObject* child = make("Child", parent);
    child->AddComponent<Watcher>();
    frame();
    calls().clear();
    eng->destroy(parent);
    frame();
    // No Update after the call; OnDisable for the whole subtree before any OnDestroy.
    EXPECT_THAT(calls(),
                ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy", "Child.OnDestroy"));
    EXPECT_EQ(eng->find("Parent"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyCountsGameTime) {
    GameObject* a = make("A");
    Ref<GameObject> ra(a);
    eng->destroy(a, 0.5f);
    eng->time.setTimeScale(0);
    frame(60);
    EXPECT_TRUE(ra) << "game time stood still";
    eng->time.setTimeScale(1);
    frame(29);
    EXPECT_TRUE(ra);
    frame(2);
    EXPECT_FALSE(ra);
}

TEST_F(EngineTest, DeactivationCallsOnDisableAndStopsRoutinesButDisablingAComponentDoesNot) {
    GameObject* a = make("A");
    auto* w = a->AddComponent<Watcher>();
    frame();
    w->startRoutine("Wait", 0.1f);
    w->setEnabled(false);
    frame(10);
    EXPECT_THAT(only("Wait"), ElementsAre("A.Wait begins", "A.Wait ends"));
    w->setEnabled(true);
    calls().clear();
    w->startRoutine("Wait", 0.1f);
    a->setActive(false);
    frame(10);
    EXPECT_THAT(only("Wait"), ElementsAre("A.Wait begins"));
    EXPECT_THAT(only("OnDisable"), ElementsAre("A.OnDisable"));
    EXPECT_TRUE(only("Update").empty());
}

TEST_F(EngineTest, AnInactiveObjectWakesOnItsFirstActivation) {
    resources.add("scenes/s.json", R"({"objects": [{"name": "Sleeper", "active": false,
        "components": [{"type": "Watcher"}], "children": [{"name": "Kid", "components": [{"type": "Watcher"}]}]}]})");
    eng->registerScene(0, "s");
    ASSERT_TRUE(eng->loadSceneNow(0));
    frame();
    EXPECT_TRUE(calls().empty());
    eng->find("Sleeper")->setActive(true);
    EXPECT_THAT(calls(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "Kid.Awake", "Kid.OnEnable"));
    calls().clear();
    frame();
    EXPECT_THAT(only("Start"), ElementsAre("Sleeper.Start", "Kid.Start"));
}

TEST_F(EngineTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    GameObject* root = make("Root");
    GameObject* hidden = make("Hidden", root);
    hidden->AddComponent<Watcher>();
    hidden->setActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Watcher>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Watcher>(true), nullptr);
    EXPECT_EQ(eng->find("Root/Hidden"), hidden);
    EXPECT_EQ(hidden->path(), "Root/Hidden");
}

TEST_F(EngineTest, SceneLoadsKeepObjectsThatSurviveAndALaterCopyOfASingletonGoes) {
    TypeRegistry::global().add<Keeper>();
    resources.add("scenes/menu.json",
                  R"({"objects": [{"name": "Manager", "components": [{"type": "TestKeeper"}]},
                                                       {"name": "Button"}]})");
    resources.add("scenes/match.json", R"({"objects": [{"name": "Arena"}]})");
    eng->registerScene(0, "menu");
    eng->registerScene(1, "match");
    ASSERT_TRUE(eng->loadSceneNow(0));
    Keeper* first = Keeper::Instance.get();
    ASSERT_NE(first, nullptr);
    eng->loadScene(1);
    EXPECT_NE(eng->find("Button"), nullptr) << "the load waits for the end of the frame";
    frame();
    EXPECT_EQ(eng->find("Button"), nullptr);
    EXPECT_NE(eng->find("Arena"), nullptr);
    EXPECT_EQ(Keeper::Instance.get(), first);
    eng->loadScene(0);
    frame(2);
    EXPECT_EQ(Keeper::Instance.get(), first) << "the menu's own copy gave way to the first one";
    EXPECT_EQ(eng->findAllWithTag("Untagged").size(), 2u); // the first manager and the new Button
    Keeper::Instance = nullptr;
}

TEST_F(EngineTest, SendMessageReachesEveryComponentWithTheOperationAndDispatchesVirtually) {
    GameObject* a = make("A");
    a->AddComponent<Watcher>()->label = "plain";
    a->AddComponent<LoudWatcher>()->label = "loud";
    EXPECT_EQ(eng->sendMessage(*a, "Speak"), 2);
    EXPECT_THAT(calls(), ::testing::Contains("plain.Watcher.Speak"));
    EXPECT_THAT(calls(), ::testing::Contains("loud.LoudWatcher.Speak"));
    EXPECT_EQ(eng->sendMessage(*a, "HitWith", 3), 2);
    EXPECT_EQ(a->GetComponent<Watcher>()->hits, 3);
    EXPECT_EQ(eng->sendMessage(*a, "NoSuchOp"), 0);
    // A wrong argument is logged and the call skipped, never a crash.
    eng->sendMessage(*a, "HitWith", std::string("three"));
    EXPECT_EQ(a->GetComponent<Watcher>()->hits, 3);
    EXPECT_TRUE(log.contains("HitWith takes a whole number"));
    a->setActive(false);
    EXPECT_EQ(eng->sendMessage(*a, "Hit"), 0);
}

TEST_F(EngineTest, TransformsMirrorAboutYAndCarryChildren) {
    GameObject* p = make("P");
    GameObject* c = make("C", p);
    c->transform.setLocalPosition({2, 1, 0});
    p->transform.setPosition({10, 0, 0});
    p->transform.setEulerAngles({0, 180, 0});
    EXPECT_EQ(c->transform.position(), Vec3(8, 1, 0));
    EXPECT_FLOAT_EQ(c->transform.eulerAngles().y, 180);
    EXPECT_FLOAT_EQ(p->transform.right().x, -1);
    p->transform.translate({1, 0, 0}); // along its own facing
    EXPECT_FLOAT_EQ(p->transform.position().x, 9);
    c->setParent(nullptr);
    EXPECT_EQ(c->transform.position(), Vec3(7, 1, 0));
    EXPECT_FLOAT_EQ(c->transform.eulerAngles().y, 180);
}

// A world position is kept between reads: each read after a change anywhere above the object must
// still see the change, however many levels up it was made.
TEST_F(EngineTest, AKeptWorldPositionFollowsEveryMoveAboveIt) {
    GameObject* g = make("G");
    GameObject* p = make("P", g);
    GameObject* c = make("C", p);
    p->transform.setLocalPosition({10, 0, 0});
    c->transform.setLocalPosition({2, 1, 0});
    const auto moveParent = [&] { p->transform.setPosition({20, 0, 0}); };
    const auto turnGrandparent = [&] { g->transform.setEulerAngles({0, 180, 0}); };
    const auto growGrandparent = [&] { g->transform.setLocalScale({2, 2, 2}); };
    const auto translateGrandparent = [&] { g->transform.translate({-1, 0, 0}); };
    const auto moveItself = [&] { c->transform.setLocalPosition({3, 1, 0}); };
    const auto leaveParent = [&] { c->setParent(nullptr); };
    const auto moveOldGrandparent = [&] { g->transform.setPosition({100, 0, 0}); };
    const auto joinGrandparent = [&] { c->setParent(g, false); };
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 want;
        float facing;
    } steps[] = {
        {"as placed", [] {}, {12, 1, 0}, 0},
        {"the parent moved", moveParent, {22, 1, 0}, 0},
        {"the grandparent turned", turnGrandparent, {-22, 1, 0}, 180},
        {"the grandparent grew", growGrandparent, {-44, 2, 0}, 180},
        {"the grandparent moved along its facing", translateGrandparent, {-43, 2, 0}, 180},
        {"the object itself moved", moveItself, {-45, 2, 0}, 180},
        {"the object left its parent", leaveParent, {-45, 2, 0}, 180},
        {"its old grandparent moved", moveOldGrandparent, {-45, 2, 0}, 180},
        {"it joined the grandparent keeping its local values", joinGrandparent, {190, 4, 0}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        for (int read = 0; read < 2; ++read) { // the second read comes from what was kept
            EXPECT_EQ(c->transform.position(), s.want);
            EXPECT_FLOAT_EQ(c->transform.eulerAngles().y, s.facing);
            EXPECT_FLOAT_EQ(c->transform.right().x, s.facing == 0 ? 1 : -1);
        }
    }
}

// World positions are kept between reads: a move anywhere above, or a new parent, must reach every
// object below, however deep, even right after it was read.
TEST_F(EngineTest, KeptWorldPositionsFollowMovesAboveAndNewParents) {
    GameObject* top = make("Top");
    GameObject* mid = make("Mid", top);
    GameObject* leaf = make("Leaf", mid);
    leaf->transform.setLocalPosition({1, 0, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(1, 0, 0));
    top->transform.setPosition({5, 2, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(6, 2, 0));
    mid->transform.setLocalScale({2, 2, 1});
    EXPECT_EQ(leaf->transform.position(), Vec3(7, 2, 0));
    top->transform.setEulerAngles({0, 180, 0});
    EXPECT_EQ(leaf->transform.position(), Vec3(3, 2, 0));
    GameObject* other = make("Other");
    other->transform.setPosition({-10, 0, 0});
    EXPECT_EQ(other->transform.position(), Vec3(-10, 0, 0));
    mid->setParent(other, false); // keeps its local place, under a new parent
    EXPECT_EQ(leaf->transform.position(), Vec3(-8, 0, 0));
    other->transform.translate({1, 0, 0}, Space::World);
    EXPECT_EQ(leaf->transform.position(), Vec3(-7, 0, 0));
}

} // namespace

namespace {

TEST_F(EngineTest, ObjectsLeavingTheCameraHearOfItAndThoseAskedToGoAreDestroyed) {
    GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5; // 16:9: sees x in [-8.9, 8.9]
    GameObject* shot = make("Shot");
    shot->AddComponent<Renderer>();
    shot->AddComponent<Watcher>();
    eng->destroyWhenInvisible(shot);
    Ref<GameObject> ref(shot);
    frame();
    shot->transform.setPosition({20, 0, 0});
    frame();
    EXPECT_THAT(only("OnBecameInvisible"), ElementsAre("Shot.OnBecameInvisible"));
    EXPECT_FALSE(ref) << "gone at the end of the frame it left the view";
}

// Nobody listens on this one: the first question answers for the moment it is asked, and from then
// on the visibility pass keeps the answer as the renderer moves in and out of the view.
TEST_F(EngineTest, ARendererAskedAboutFollowsTheViewWithoutAListener) {
    GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5; // 16:9: sees x in [-8.9, 8.9]
    GameObject* bolt = make("Bolt");
    Renderer* r = bolt->AddComponent<Renderer>();
    frame();
    EXPECT_TRUE(r->isVisible()) << "in view when first asked";
    bolt->transform.setPosition({20, 0, 0});
    frame();
    EXPECT_FALSE(r->isVisible()) << "out of view after the frame it left";
    bolt->transform.setPosition({0, 0, 0});
    frame();
    EXPECT_TRUE(r->isVisible());
    GameObject* far = make("Far");
    far->transform.setPosition({-30, 0, 0});
    Renderer* f = far->AddComponent<Renderer>();
    EXPECT_FALSE(f->isVisible()) << "answered at once, before any pass looked at it";
}

// A pooled copy comes back by reactivation and must play as a new one would: its burst from the
// start, its animator in its first state, and not taken for a renderer already seen when it is
// asked to go once unseen.
TEST_F(EngineTest, AReactivatedObjectStartsAfresh) {
    resources.add("animations/two_step.json", R"({"entry": "First", "states": {
        "First": {"length": 0.2, "next": "Second"}, "Second": {"length": 1, "loop": true}}})");
    GameObject* cam = make("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5; // 16:9: sees x in [-8.9, 8.9]
    GameObject* copy = make("Copy");
    copy->AddComponent<Renderer>();
    auto* burst = copy->AddComponent<ParticleSystem>();
    auto* animator = copy->AddComponent<Animator>();
    animator->setController("two_step");
    frame(30); // seen, the burst half a second old, the animator on to its second state
    ASSERT_TRUE(animator->IsInState("Second"));
    copy->setActive(false);
    copy->transform.setPosition({20, 0, 0}); // put aside off screen
    frame(10);
    copy->setActive(true);
    EXPECT_FLOAT_EQ(burst->age(), 0) << "the burst starts again";
    EXPECT_TRUE(animator->IsInState("First"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    Ref<GameObject> ref(copy);
    eng->destroyWhenInvisible(copy);
    frame();
    EXPECT_TRUE(ref) << "not seen since it came back, so not yet gone for being unseen";
    copy->transform.setPosition({0, 0, 0});
    frame();
    copy->transform.setPosition({20, 0, 0});
    frame();
    EXPECT_FALSE(ref) << "seen, then left the view";
}

TEST_F(EngineTest, AdEventsArriveOnTheMainThreadAtTheStartOfAFrame) {
    FakeAdsSdk ads;
    services.ads = &ads;
    std::vector<std::string> heard;
    ads.listener = [&](const AdNotice& n) {
        heard.push_back(std::string(adUnitName(n.unit)) + " " + adEventName(n.event));
    };
    std::thread network([&] { ads.raise({AdUnit::RewardedVideo, AdEvent::Loaded, "", 0}); });
    network.join();
    EXPECT_TRUE(heard.empty()) << "nothing reaches the game outside the frame";
    frame();
    EXPECT_THAT(heard, ElementsAre("RewardedVideo loaded"));
    services.ads = nullptr;
}

TEST_F(EngineTest, ABrokenControllerIsADataError) {
    resources.add("animations/bad.json", R"({"states": {"A": {"length": -1}}})");
    GameObject* o = make("Dancer");
    o->AddComponent<Animator>()->setController("bad");
    ASSERT_EQ(eng->dataErrors().size(), 1u);
    EXPECT_NE(eng->dataErrors()[0].toString().find("animations/bad.json"), std::string::npos);
    EXPECT_NE(eng->dataErrors()[0].toString().find("Dancer"), std::string::npos);
}

} // namespace

// GetComponent keeps its answers (a missing one too) between frames: each add and removal must
// reach them, and a look for a base finds a derived kind.
TEST_F(EngineTest, ComponentLookupsFollowComponentsAddedAndRemovedLater) {
    GameObject* o = make("O");
    EXPECT_EQ(o->GetComponent<Watcher>(), nullptr);
    EXPECT_EQ(o->GetComponent<Animator>(), nullptr);
    auto* loud = o->AddComponent<LoudWatcher>();
    EXPECT_EQ(o->GetComponent<Watcher>(), loud);
    EXPECT_EQ(o->GetComponent<LoudWatcher>(), loud);
    EXPECT_EQ(o->GetComponent<Animator>(), nullptr);
    frame();
    eng->destroy(loud);
    EXPECT_EQ(o->GetComponent<Watcher>(), loud) << "a destroyed component stays until the frame ends";
    frame();
    EXPECT_EQ(o->GetComponent<Watcher>(), nullptr);
    EXPECT_EQ(o->GetComponent<LoudWatcher>(), nullptr);
    auto* plain = o->AddComponent<Watcher>();
    EXPECT_EQ(o->GetComponent<Watcher>(), plain);
    EXPECT_EQ(o->GetComponent<LoudWatcher>(), nullptr);
}
