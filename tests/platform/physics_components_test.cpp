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
    // Both steps change the world while this contact is still being handed out: the object behind
    // `other` is destroyed, then a new collider is added. `other` is not touched after the
    // destroy. The hook does not ask what it met, so a spawned trigger that enters is eaten in
    // turn.
    void OnTriggerEnter(Collider2D& other) override {
        engine().destroy(&other.gameObject());
        GameObject* spawned = engine().createObject("Spawned");
        spawned->AddComponent<BoxCollider2D>()->isTrigger = true;
    }
};

// Hooks for the listening rule: one type hears stays, one inherits that, one hears only enters.
struct StayCounter : Component {
    static constexpr const char* typeName = "StayCounter";
    static void describe(TypeBuilder<StayCounter>& t) { t.base<Component>(); }
    int stays = 0;
    void OnTriggerStay(Collider2D&) override { ++stays; }
};
struct InheritedStay : StayCounter {
    static constexpr const char* typeName = "InheritedStay";
    // InheritedStay overrides nothing itself; its stay hook comes from StayCounter, which it names
    // as its base here.
    static void describe(TypeBuilder<InheritedStay>& t) { t.base<StayCounter>(); }
};
struct EnterCounter : Component {
    static constexpr const char* typeName = "EnterCounter";
    static void describe(TypeBuilder<EnterCounter>& t) { t.base<Component>(); }
    int enters = 0;
    void OnTriggerEnter(Collider2D&) override { ++enters; }
};

struct PhysicsComponentsTest : EngineFixture {
    // Builds one test object with a 1×1 box unless told otherwise, so it reaches 0.5 to each side
    // of `at`. A null `kind` leaves out the Rigidbody2D. The Watcher is what lets tests read the
    // hooks back as lines such as "A.TriggerEnter B".
    GameObject* body(const std::string& name, const char* kind, Vec2 at, bool trigger, Vec2 size = {1, 1}) {
        GameObject* o = make(name);
        o->transform.setPosition({at.x, at.y, 0});
        if (kind) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            std::string k = kind;
            // Text other than "static" or "kinematic" falls through to Dynamic, so a misspelt kind
            // gives a dynamic body and no error.
            rb->setKind(k == "static"      ? BodyKind::Static
                        : k == "kinematic" ? BodyKind::Kinematic
                                           : BodyKind::Dynamic);
            // Without gravity a dynamic body stays where it was put, so the overlap a test sets up
            // lasts for the frames it runs.
            rb->setGravityScale(0);
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->setTrigger(trigger);
        box->setSize(size);
        o->AddComponent<Watcher>();
        return o;
    }
};

// A spans -0.5 to 0.5 and B 0 to 1, so they overlap in every row and the body kinds decide. Moving
// A to 5 puts it at 4.5 to 5.5, clear of B, which must end the pairs that began.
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

// B spans 2.5 to 3.5. A starts clear of it, spans 2 to 3 after the first move and so overlaps, and
// is clear again after the second. Three frames in the overlap leave room for an enter and at
// least one stay.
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

// The floor is 1 tall at y = -1, so its top is at -0.5 and a 1×1 box resting on it has its centre
// at 0. Box is not made with body(), which would switch its gravity off.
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

// Mouth spans -2 to 2 and the crumbs sit at x = 0 to 1.2, all inside it, so their contacts begin
// together. The first hook to run destroys and creates objects while the other crumbs' enters
// still wait to be delivered.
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
    // Switched off first and moved onto A after, so the two overlap only while B is inactive.
    b->setActive(false);
    b->transform.setPosition({0, 0, 0});
    frame(3);
    EXPECT_TRUE(only("TriggerEnter").empty());
    RayHit hits[4];
    // The ray covers x = -2 to 3 and both boxes lie at -0.5 to 0.5. A count of 1 shows that B is
    // left out of probes as well as contacts.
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

TEST_F(PhysicsComponentsTest, ContactsReachOnlyTheComponentsWithTheHook) {
    // The references are kept across the later add calls and read after them, so the test relies
    // on a registered type staying in place while more are added.
    const TypeInfo::ContactHooks& stay = TypeRegistry::global().add<StayCounter>().hears;
    const TypeInfo::ContactHooks& inherited = TypeRegistry::global().add<InheritedStay>().hears;
    const TypeInfo::ContactHooks& enter = TypeRegistry::global().add<EnterCounter>().hears;
    EXPECT_TRUE(stay.triggerStay && !stay.triggerEnter && !stay.triggerExit && !stay.collisionEnter);
    EXPECT_TRUE(inherited.triggerStay) << "an override in a base below Component counts";
    EXPECT_TRUE(enter.triggerEnter && !enter.triggerStay);
    // Component's own version of a hook must not count as listening; otherwise each type derived
    // from it would seem to listen.
    EXPECT_FALSE(TypeRegistry::global().add<Component>().hears.triggerStay);

    GameObject* a = body("A", "kinematic", {0, 0}, true);
    auto* inheritedOnA = a->AddComponent<InheritedStay>();
    auto* enterOnA = a->AddComponent<EnterCounter>();
    // A collider on a child: its body's object hears its contacts too.
    GameObject* child = make("Child", body("B", "kinematic", {0.5f, 0}, false));
    // Child has no Rigidbody2D, so its box belongs to B's body. The two boxes make two separate
    // pairs with A, which is why A's enter hook runs twice.
    child->AddComponent<BoxCollider2D>()->setTrigger(true);
    auto* stayOnB = eng->find("B")->AddComponent<StayCounter>();
    frame(4);
    EXPECT_GT(inheritedOnA->stays, 0);
    EXPECT_GT(stayOnB->stays, 0);
    EXPECT_EQ(enterOnA->enters, 2) << "B's own box and its child's, once each";
}

// Objects with no stay hook give the world no stays to report; one added later is heard from the
// next step on. Enters and exits reach their hooks either way.
TEST_F(PhysicsComponentsTest, StaysAreMadeOnlyOnceSomeoneListens) {
    TypeRegistry::global().add<EnterCounter>();
    // Builds an object with an enter hook but no stay hook. body() would not do here, since its
    // Watcher records stays and so would count as a listener.
    auto deaf = [&](const std::string& name, Vec2 at) {
        GameObject* o = make(name);
        o->transform.setPosition({at.x, at.y, 0});
        o->AddComponent<Rigidbody2D>()->setKind(BodyKind::Kinematic);
        o->AddComponent<BoxCollider2D>()->setTrigger(true);
        return o->AddComponent<EnterCounter>();
    };
    // Counts the stays in the world's own event list from the last step, not hook calls, so it can
    // tell a stay never made from one made and delivered to nobody.
    auto stays = [&] {
        int n = 0;
        for (const ContactEvent& e : eng->physics().events()) n += e.kind == ContactKind::TriggerStay;
        return n;
    };
    EnterCounter* a = deaf("A", {0, 0});
    EnterCounter* b = deaf("B", {0.5f, 0});
    frame(3);
    EXPECT_EQ(a->enters + b->enters, 2);
    EXPECT_EQ(stays(), 0) << "nobody listens";
    // A listener in place of a deaf component: as many components as before.
    eng->destroy(b);
    // destroy(b) took the component, not the object, so B is still found and its box goes on
    // overlapping A. The pair does not start again; its stays are now made.
    auto* late = eng->find("B")->AddComponent<StayCounter>();
    frame(2);
    EXPECT_EQ(stays(), 1);
    EXPECT_GT(late->stays, 0);
}

TEST_F(PhysicsComponentsTest, LayersFromDataDecideWhoMeets) {
    // E2 spans 0 to 1 and Edge -1 to 0, so they touch at x = 0, and touching counts. E1 and Edge
    // overlap too, but neither has a body, so that pair stays silent. The crate overlaps the other
    // three, and each of their masks leaves its layer out.
    resources.add("scenes/s.json", R"({"objects": [
        {"name": "E1", "components": [{"type": "BoxCollider2D", "isTrigger": true, "layer": "enemy",
                                       "mask": ["fighter", "edgeMarker"]}, {"type": "Watcher"}]},
        {"name": "E2", "position": [0.5, 0], "components": [{"type": "Rigidbody2D", "bodyType": "kinematic"},
            {"type": "BoxCollider2D", "isTrigger": true, "layer": "enemy", "mask": ["fighter", "edgeMarker"]},
            {"type": "Watcher"}]},
        {"name": "Edge", "position": [-0.5, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true,
            "layer": "edgeMarker", "mask": ["enemy"]}, {"type": "Watcher"}]},
        {"name": "Crate", "position": [0.2, 0], "components": [{"type": "Rigidbody2D", "bodyType": "kinematic"},
            {"type": "BoxCollider2D", "isTrigger": true}, {"type": "Watcher"}]}]})");
    reset();
    eng->registerScene(0, "s");
    ASSERT_TRUE(eng->loadSceneNow(0));
    ASSERT_TRUE(eng->dataErrors().empty()) << eng->dataErrors().front().toString();
    calls().clear();
    frame(3);
    EXPECT_EQ(only("E2.TriggerEnter"), (std::vector<std::string>{"E2.TriggerEnter Edge"}))
        << "enemies pass through each other; a collider naming no layer (the crate) is met only by those "
           "that meet the world";
    EXPECT_TRUE(only("Crate.TriggerEnter").empty());
    // A mask changed in play reaches the world at the next fixed step: the pair ends.
    auto* box = eng->find("E2")->GetComponent<BoxCollider2D>();
    // The field is written directly, without a setter call, so the engine has to notice the new
    // value by itself. Edge still names enemy, but E2 no longer names edgeMarker, and one side
    // opting out ends the pair.
    box->mask.bits = layerBit(Layer::Fighter);
    calls().clear();
    frame(3);
    EXPECT_EQ(only("E2.TriggerExit"), (std::vector<std::string>{"E2.TriggerExit Edge"}));
}

TEST_F(PhysicsComponentsTest, AnUnknownLayerInDataNamesTheFileTheObjectAndTheField) {
    // Each row holds a bad field and a piece of the message it must give. The match is by
    // substring, so the last two rows can leave out the file and the object.
    const std::pair<const char*, const char*> cases[] = {
        {R"("layer": "enmy")",
         R"(scenes/s.json: object "A": BoxCollider2D.layer: unknown layer "enmy"; the layers are world, fighter)"},
        {R"("mask": ["fighter", "ghost"])",
         R"(scenes/s.json: object "A": BoxCollider2D.mask: item 1: unknown layer "ghost")"},
        {R"("mask": "enemy")", R"(BoxCollider2D.mask: expected a list of layer names, got a text)"},
        {R"("layer": 2)", R"(BoxCollider2D.layer: expected a layer name, got a number)"},
    };
    for (const auto& [field, says] : cases) {
        resources.add("scenes/s.json",
                      std::string(R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", )") +
                          field + "}]}]}");
        reset();
        eng->registerScene(0, "s");
        const bool loaded = eng->loadSceneNow(0);
        // Loading may go through or be refused, but it must not go through with an empty error
        // list.
        ASSERT_FALSE(loaded && eng->dataErrors().empty()) << field;
        const std::string said = eng->dataErrors().front().toString();
        EXPECT_NE(said.find(says), std::string::npos) << "said: " << said << "\nwanted: " << says;
        if (GameObject* a = eng->find("A")) {
            EXPECT_EQ(a->GetComponent<BoxCollider2D>()->layer, Layer::World)
                << "the bad field keeps its default";
        }
    }
}

} // namespace

// A fighter whose controller, collider and body sit on a child of the object that moves: moving or
// turning the parent by its transform carries the child's box along, for probes at once and for
// contacts at the next step, wherever the body is (on the parent, on the child, or none at all).
TEST_F(PhysicsComponentsTest, AChildsColliderFollowsItsMovingParent) {
    struct Case {
        const char* what;
        bool bodyOnParent, bodyOnChild;
    } cases[] = {{"the body on the parent", true, false},
                 {"the body on the child", false, true},
                 {"no body at all", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        calls().clear();
        GameObject* parent = make("Parent");
        if (c.bodyOnParent) parent->AddComponent<Rigidbody2D>()->setKind(BodyKind::Kinematic);
        GameObject* child = make("Child", parent);
        child->transform.setLocalPosition({0.5f, 0, 0});
        if (c.bodyOnChild) child->AddComponent<Rigidbody2D>()->setKind(BodyKind::Kinematic);
        auto* box = child->AddComponent<BoxCollider2D>();
        box->setTrigger(true);
        child->AddComponent<Watcher>();
        body("Target", "kinematic", {6, 0}, false);
        parent->setActive(false); // as a match's fighters wait until one is chosen
        frame(2);
        parent->setActive(true);
        frame(2);
        parent->transform.setPosition({5, 0, 0});
        EXPECT_NEAR(box->bounds().center.x, 5.5f, 1e-4f);
        RayHit hits[4];
        // The ray ends at 5.1. The child's box now begins at 5, within reach, and Target at 5.5,
        // beyond it, so a count of 1 means the child alone.
        EXPECT_EQ(eng->raycast({4.8f, 0}, 1, 0.3f, hits, 4), 1) << "the probe meets the box where it went";
        frame(2);
        EXPECT_NEAR(child->transform.position().x, 5.5f, 1e-4f) << "the step pulled the child back";
        EXPECT_FALSE(only("Child.TriggerEnter Target").empty()) << "no contact where the box went";
        // Turned by 180 degrees about y, the child's local 0.5 points the other way: 5 - 0.5 =
        // 4.5.
        parent->transform.setEulerAngles({0, 180, 0});
        frame(2);
        EXPECT_NEAR(box->bounds().center.x, 4.5f, 1e-4f) << "turned, the child stands behind";
    }
}

// A kinematic body on a child is the script's to move: when its parent's own body falls, the child
// goes down with it and its box with it, instead of being put back where the step found its body.
TEST_F(PhysicsComponentsTest, AKinematicChildRidesOnItsFallingParentsBody) {
    GameObject* parent = make("Parent");
    parent->transform.setPosition({0, 5, 0});
    parent->AddComponent<Rigidbody2D>(); // dynamic, falling
    GameObject* child = make("Child", parent);
    child->transform.setLocalPosition({0.5f, 0, 0});
    child->AddComponent<Rigidbody2D>()->setKind(BodyKind::Kinematic);
    auto* box = child->AddComponent<BoxCollider2D>();
    frame(30);
    // Read after the frames, so the child is held to where the parent ended up. Were a step to
    // write the child's old world position back, its local y would grow as the parent fell.
    const Vec3 p = parent->transform.position();
    ASSERT_LT(p.y, 4.5f) << "the parent did not fall";
    EXPECT_NEAR(child->transform.localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(child->transform.localPosition().y, 0, 1e-4f) << "the child was held where it started";
    EXPECT_NEAR(box->bounds().center.y, p.y, 1e-4f);
}
