// The physics world as scene objects see it: trigger and collision hooks by body kind, boxes that
// follow transforms (mirrored when facing left), probes that see this frame's moves.
#include "support/engine_fixture.h"

#include "platform/game_object.h"
#include "platform/physics_components.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;

namespace {

// Eats whatever enters it and leaves a new trigger in its place, all inside the contact hook.
struct Eater : Component {
    static constexpr const char* typeName = "Eater";
    static void describe(TypeBuilder<Eater>& t) { t.base<Component>(); }
    void OnTriggerEnter(Collider2D& other) override {
        engine().destroy(&other.gameObject());
        GameObject* spawned = engine().createObject("Spawned");
        spawned->AddComponent<BoxCollider2D>()->isTrigger = true;
    }
};

struct PhysicsComponentsTest : EngineFixture {
    GameObject* body(const std::string& name, const char* kind, Vec2 at, bool trigger, Vec2 size = {1, 1}) {
        GameObject* o = make(name);
        o->transform.setPosition({at.x, at.y, 0});
        if (kind) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            std::string k = kind;
            rb->setKind(k == "static"      ? BodyKind::Static
                        : k == "kinematic" ? BodyKind::Kinematic
                                           : BodyKind::Dynamic);
            rb->setGravityScale(0);
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->setTrigger(trigger);
        box->setSize(size);
        o->AddComponent<Watcher>();
        return o;
    }
};

TEST_F(PhysicsComponentsTest, TriggerPairsByBodyKind) {
    struct Case {
        const char* a;
        const char* b; // nullptr: a collider with no body of its own (static)
        bool hears;
    };
    const Case cases[] = {
        {"kinematic", "kinematic", true}, {"kinematic", nullptr, true},  {"dynamic", nullptr, true},
        {"dynamic", "kinematic", true},   {"kinematic", "static", true}, {"static", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " with " + (c.b ? c.b : "a bare collider"));
        reset();
        calls().clear();
        GameObject* a = body("A", c.a, {0, 0}, true);
        body("B", c.b, {0.5f, 0}, false);
        frame(3);
        bool entered = !only("A.TriggerEnter B").empty() && !only("B.TriggerEnter A").empty();
        EXPECT_EQ(entered, c.hears);
        calls().clear();
        a->transform.setPosition({5, 0, 0});
        frame(3);
        EXPECT_EQ(!only("A.TriggerExit B").empty(), c.hears);
    }
}

TEST_F(PhysicsComponentsTest, EnterStayExitComeInStepOrder) {
    GameObject* a = body("A", "kinematic", {0, 0}, true);
    body("B", "kinematic", {3, 0}, false);
    frame(2);
    a->transform.setPosition({2.5f, 0, 0});
    frame(3);
    a->transform.setPosition({0, 0, 0});
    frame(3);
    std::vector<std::string> seen = only("A.Trigger");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "A.TriggerEnter B");
    EXPECT_EQ(seen[1], "A.TriggerStay B");
    EXPECT_EQ(seen.back(), "A.TriggerExit B");
}

TEST_F(PhysicsComponentsTest, ADynamicBodyFallsAndLandsOnAStaticFloorOnce) {
    GameObject* floor = body("Floor", nullptr, {0, -1}, false, {20, 1});
    (void)floor;
    GameObject* box = make("Box");
    box->transform.setPosition({0, 3, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    box->AddComponent<Watcher>();
    frame(120);
    EXPECT_NEAR(box->transform.position().y, 0.0f, 0.02f) << "resting on the floor's top at y = -0.5";
    EXPECT_EQ(only("Box.CollisionEnter Floor").size(), 1u);
}

TEST_F(PhysicsComponentsTest, DestroyingInsideAContactHookIsSafe) {
    TypeRegistry::global().add<Eater>();
    GameObject* mouth = body("Mouth", "kinematic", {0, 0}, true, {4, 4});
    mouth->AddComponent<Eater>();
    for (int i = 0; i < 5; ++i) body("Crumb" + std::to_string(i), "kinematic", {float(i) * 0.3f, 0}, false);
    frame(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(eng->find("Crumb" + std::to_string(i)), nullptr);
}

TEST_F(PhysicsComponentsTest, InactiveObjectsTakeNoPart) {
    GameObject* a = body("A", "kinematic", {0, 0}, true);
    GameObject* b = body("B", "kinematic", {10, 0}, false);
    b->setActive(false);
    b->transform.setPosition({0, 0, 0});
    frame(3);
    EXPECT_TRUE(only("TriggerEnter").empty());
    RayHit hits[4];
    EXPECT_EQ(eng->raycast({-2, 0}, 1, 5, hits, 4), 1);
    EXPECT_EQ(eng->colliderOf(hits[0])->gameObject().name, "A");
    (void)a;
}

TEST_F(PhysicsComponentsTest, ProbesSeeThisFramesMovesAndMirroredOffsets) {
    GameObject* enemy = make("Enemy");
    enemy->AddComponent<BoxCollider2D>()->offset = {1, 0};
    enemy->transform.setPosition({5, 0, 0});
    RayHit hits[4];
    ASSERT_EQ(eng->raycast({0, 0}, 1, 10, hits, 4), 1);
    EXPECT_FLOAT_EQ(hits[0].distance, 5.5f); // box centred at 6
    enemy->transform.setEulerAngles({0, 180, 0});
    ASSERT_EQ(eng->raycast({0, 0}, 1, 10, hits, 4), 1);
    EXPECT_FLOAT_EQ(hits[0].distance, 3.5f) << "facing left puts the offset at x = 4";
    enemy->transform.setPosition({-5, 0, 0});
    EXPECT_EQ(eng->raycast({0, 0}, 1, 10, hits, 4), 0) << "moved behind the ray without a physics step";
}

} // namespace
