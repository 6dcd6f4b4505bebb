// PhysicsWorld: which pairs report, the enter/stay/exit lifecycle, changes made while events are
// dispatched, the ray probe's contract, gravity, forces, stale handles and determinism.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/check.h"

namespace engine {
namespace {

// At this step length a speed of 50 moves a body 50 × 0.02 = 1 unit a step, which the sweep tests
// count on.
constexpr float kDt = 0.02f;

// Holds one world for the test, and a check handler that turns a failed engine check into an
// exception for as long as the test runs.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed check now throws std::logic_error, which EXPECT_THROW can catch. The handler in
        // use before is kept so that TearDown can put it back; without that, later tests in the
        // same program would run with this one.
        previous_ = setCheckHandler(
            [](const char*, int, const std::string& message) { throw std::logic_error(message); });
    }
    void TearDown() override { setCheckHandler(std::move(previous_)); }

    // The body and its collider get the same user value, so an event or a ray hit can be traced to
    // its body. Gravity is off, so a dynamic box stays put unless something pushes it.
    BodyId box(BodyKind kind, Vec2 at, Vec2 size, bool trigger, uint64_t user) {
        BodyId b = world.createBody({.kind = kind, .position = at, .gravityScale = 0, .user = user});
        world.addCollider(b, {.size = size, .isTrigger = trigger, .user = user});
        return b;
    }
    // Reads the events of the last step, in the order the world reports them, and drops the solid
    // landings.
    std::vector<ContactKind> triggerKinds() const {
        std::vector<ContactKind> kinds;
        for (const ContactEvent& e : world.events())
            if (e.kind != ContactKind::CollisionEnter) kinds.push_back(e.kind);
        return kinds;
    }
    int count(ContactKind kind) const {
        int n = 0;
        for (const ContactEvent& e : world.events()) n += e.kind == kind;
        return n;
    }

    PhysicsWorld world;
    CheckHandler previous_;
};

using K = ContactKind;
using Kinds = std::vector<ContactKind>;

// ---- which pairs report ---------------------------------------------------------------------------

struct PairCase {
    BodyKind kindA;
    bool triggerA;
    BodyKind kindB;
    bool triggerB;
    bool reports;
};
constexpr BodyKind S = BodyKind::Static, Kin = BodyKind::Kinematic, D = BodyKind::Dynamic;
constexpr bool Trig = true, Solid = false;

TEST_F(PhysicsTest, TriggerPairsByBodyKind) {
    // Three kinds, each as trigger or solid, give six sorts of box and 6 × 7 / 2 = 21 unordered
    // pairs, one row each. A pair reports when at least one side is a trigger and the two are not
    // both static.
    const PairCase cases[] = {
        {S, Trig, S, Trig, false},     {S, Trig, S, Solid, false},      {S, Solid, S, Solid, false},
        {S, Trig, Kin, Trig, true},    {S, Trig, Kin, Solid, true},     {S, Solid, Kin, Trig, true},
        {S, Solid, Kin, Solid, false}, {S, Trig, D, Trig, true},        {S, Trig, D, Solid, true},
        {S, Solid, D, Trig, true},     {S, Solid, D, Solid, false},     {Kin, Trig, Kin, Trig, true},
        {Kin, Trig, Kin, Solid, true}, {Kin, Solid, Kin, Solid, false}, {Kin, Trig, D, Trig, true},
        {Kin, Trig, D, Solid, true},   {Kin, Solid, D, Trig, true},     {Kin, Solid, D, Solid, false},
        {D, Trig, D, Trig, true},      {D, Trig, D, Solid, true},       {D, Solid, D, Solid, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kinds " << int(c.kindA) << "/" << int(c.kindB) << " triggers "
                                          << c.triggerA << "/" << c.triggerB);
        world = PhysicsWorld{};
        box(c.kindA, {0, 0}, {2, 2}, c.triggerA, 1);
        BodyId b = box(c.kindB, {0.5f, 0}, {2, 2}, c.triggerB, 2);
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.reports ? Kinds{K::TriggerEnter} : Kinds{});
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.reports ? Kinds{K::TriggerStay} : Kinds{});
        // b now spans 9 to 11, far from the first box. It got there by a teleport, not by its
        // velocity, and the next step must still end the pair.
        world.setPosition(b, {10, 0});
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.reports ? Kinds{K::TriggerExit} : Kinds{});
    }
}

TEST_F(PhysicsTest, EnterStayExitAsATriggerSweepsAcrossABox) {
    // Both boxes are 1 wide, so they overlap while their centres are at most 1 apart. Of the
    // centres listed below, -0.5 and 0.5 qualify. No step lands at a distance of exactly 1, so
    // rounding cannot decide a row.
    box(S, {0, 0}, {1, 1}, Solid, 1);
    BodyId mover = box(Kin, {-3.5f, 0}, {1, 1}, Trig, 2);
    world.setVelocity(mover, {50, 0}); // one unit a step: centres -2.5, -1.5, -0.5, 0.5, 1.5, 2.5
    const Kinds perStep[] = {{}, {}, {K::TriggerEnter}, {K::TriggerStay}, {K::TriggerExit}, {}};
    for (const Kinds& expected : perStep) {
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), expected) << "at x " << world.position(mover).x;
    }
}

// A lasting pair is reported only where one side listens; its enter and exit come either way.
TEST_F(PhysicsTest, StaysComeOnlyForPairsWithAListener) {
    for (bool aHears : {false, true}) {
        for (bool bHears : {false, true}) {
            SCOPED_TRACE(std::string("a ") + (aHears ? "hears" : "deaf") + ", b " +
                         (bHears ? "hears" : "deaf"));
            world = PhysicsWorld{};
            BodyId still = world.createBody({});
            // staysHeard belongs to a collider, and one side having it set is enough: of the four
            // combinations tried, just the one with both sides deaf loses its stay.
            world.addCollider(still, {.size = {1, 1}, .staysHeard = aHears});
            BodyId mover = world.createBody({.kind = Kin, .position = {-3.5f, 0}, .velocity = {50, 0}});
            world.addCollider(mover, {.size = {1, 1}, .isTrigger = true, .staysHeard = bHears});
            // One unit a step: centres -2.5, -1.5, -0.5, 0.5 (the pair lasts), 1.5, 2.5.
            const Kinds lasting = aHears || bHears ? Kinds{K::TriggerStay} : Kinds{};
            const Kinds perStep[] = {{}, {}, {K::TriggerEnter}, lasting, {K::TriggerExit}, {}};
            for (const Kinds& expected : perStep) {
                world.step(kDt);
                EXPECT_EQ(triggerKinds(), expected) << "at x " << world.position(mover).x;
            }
        }
    }
}

// Overlap includes the border. A box at x = 1 starts at 0.5, exactly where the one at the origin
// ends, and counts; at (1, 1) the two share a single corner point and still count. At 1.001 there
// is a gap of 0.001 and they do not.
TEST_F(PhysicsTest, TouchingEdgesOverlap) {
    struct Case {
        Vec2 at;
        bool overlaps;
    };
    // Against the unit box at the origin; both 1×1.
    const Case cases[] = {
        {{1, 0}, true}, {{-1, 0.5f}, true},   {{0.25f, 1}, true},    {{0, -1}, true},
        {{1, 1}, true}, {{1.001f, 0}, false}, {{0, -1.001f}, false},
    };
    for (const Case& c : cases) {
        world = PhysicsWorld{};
        box(S, {0, 0}, {1, 1}, Solid, 1);
        box(Kin, c.at, {1, 1}, Trig, 2);
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.overlaps ? Kinds{K::TriggerEnter} : Kinds{}) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PhysicsTest, EventsAreSortedByKindThenIds) {
    box(S, {0, 0}, {1, 1}, Trig, 1);
    BodyId leaving = box(Kin, {0.2f, 0}, {1, 1}, Trig, 2);
    box(Kin, {-0.2f, 0}, {1, 1}, Trig, 3);
    world.step(kDt);
    box(Kin, {0, 0.2f}, {1, 1}, Trig, 4);
    // Boxes 1 to 3 have all met by now. Before the second step box 4 arrives and box 2 leaves, so
    // that one step yields all three kinds at once.
    world.setPosition(leaving, {9, 9});
    world.step(kDt);
    // Stays 1-3, exits 1-2 and 2-3, enters of 4 with 1 and 3.
    const Kinds expected = {K::TriggerEnter, K::TriggerEnter, K::TriggerStay, K::TriggerExit, K::TriggerExit};
    EXPECT_EQ(triggerKinds(), expected);
    const auto& ev = world.events();
    for (size_t i = 1; i < ev.size(); ++i) {
        // The order of the kinds is covered by the list above, so this compares neighbours of one
        // kind only.
        if (ev[i].kind != ev[i - 1].kind) continue;
        // Packs both slots into one number, a first and b second; with four colliders the indexes
        // stay below 100 and cannot run into each other. Strictly less also rules out the same
        // pair twice.
        EXPECT_LT(ev[i - 1].a.index * 100 + ev[i - 1].b.index, ev[i].a.index * 100 + ev[i].b.index);
    }
}

// ---- changes during dispatch, disabled bodies -----------------------------------------------------

TEST_F(PhysicsTest, DestroyWhileDispatchingIsSafeAndThePartnerHearsTheExit) {
    BodyId victim = box(Kin, {0, 0}, {1, 1}, Trig, 7);
    BodyId partner = box(S, {0.5f, 0}, {1, 1}, Solid, 8);
    world.step(kDt);
    ASSERT_EQ(world.events().size(), 1u);
    // Copied now, because the list holds the events of the last step and the next step replaces
    // them.
    const ColliderId victimCollider = world.events()[0].a;
    const ColliderId partnerCollider = world.events()[0].b;

    BodyId replacement;
    // There is one event, so the body runs once. It changes the world while the event list is
    // being walked, so that list must hold still when bodies are destroyed, created or moved.
    for (const ContactEvent& e : world.events()) { // the engine's dispatch, changing the world
        world.destroyBody(victim);
        // Reuses the freed slots at the same place, then forces the arrays to grow.
        replacement = box(Kin, {0, 0}, {1, 1}, Trig, 9);
        for (int i = 0; i < 100; ++i) box(S, {100.0f + i, 0}, {1, 1}, Solid, 0);
        world.setPosition(partner, world.position(partner));
        // Read after the victim is gone: the event carries the user value itself, so no lookup
        // through the dead collider is needed.
        EXPECT_EQ(e.userA, 7u);
    }
    // The slot is used again, so what tells the two bodies apart is the generation in the id, and
    // the victim's old id is stale.
    EXPECT_EQ(replacement.index, victim.index);
    EXPECT_FALSE(world.isValid(victim));
    EXPECT_FALSE(world.isValid(victimCollider));

    // The partner takes part in both events: the replacement starts a pair with it while the
    // victim's pair ends. Were the two colliders mixed up, the step would see one lasting pair and
    // report a stay.
    world.step(kDt);
    ASSERT_EQ(triggerKinds(), (Kinds{K::TriggerEnter, K::TriggerExit}));
    const ContactEvent& exit = world.events()[1];
    EXPECT_EQ(exit.a, victimCollider);
    EXPECT_EQ(exit.b, partnerCollider);
    // The victim's user value must still be reported although its collider was destroyed before
    // this step, so the world has to keep it beyond the collider's life.
    EXPECT_EQ(exit.userA, 7u);
    EXPECT_EQ(exit.userB, 8u);
    const ContactEvent& enter = world.events()[0];
    EXPECT_NE(enter.a, victimCollider) << "the new collider must not alias the destroyed one";
    EXPECT_EQ(enter.userA, 9u);
}

TEST_F(PhysicsTest, RemovingAColliderEndsItsPairsAtTheNextStep) {
    BodyId a = world.createBody({.kind = Kin});
    ColliderId sensor = world.addCollider(a, {.isTrigger = true, .user = 1});
    box(S, {0, 0}, {1, 1}, Solid, 2);
    world.step(kDt);
    ASSERT_EQ(triggerKinds(), Kinds{K::TriggerEnter});
    // The collider goes but its body stays. The second call meets a stale id and returns false.
    EXPECT_TRUE(world.removeCollider(sensor));
    EXPECT_FALSE(world.removeCollider(sensor));
    world.step(kDt);
    ASSERT_EQ(triggerKinds(), Kinds{K::TriggerExit});
    EXPECT_EQ(world.events()[0].a, sensor);
    world.step(kDt);
    EXPECT_EQ(triggerKinds(), Kinds{});
}

TEST_F(PhysicsTest, DisabledBodiesTakeNoPart) {
    BodyId sensor = box(Kin, {0, 0}, {1, 1}, Trig, 1);
    box(S, {0.5f, 0}, {1, 1}, Solid, 2);
    // This body keeps its gravity, unlike those made by box(), so both a fall and a push out of
    // the floor would show as a changed position.
    BodyId faller = world.createBody({.kind = D, .position = {50, 0}});
    world.addCollider(faller, {});
    box(S, {50, -0.5f}, {4, 1}, Solid, 3); // sunk half into this floor, and never pushed out

    world.setBodyEnabled(sensor, false);
    world.setBodyEnabled(faller, false);
    world.step(kDt);
    EXPECT_TRUE(world.events().empty());
    EXPECT_EQ(world.position(faller), (Vec2{50, 0})) << "a disabled body does not move";
    RayHit hits[4];
    // A zero-length probe at x = -0.4 lies inside the sensor, -0.5 to 0.5, and outside the solid
    // box, 0 to 1, so the count is the sensor's alone.
    ASSERT_EQ(world.raycast({-0.4f, 0}, 1, 0, hits, 4), 0) << "nor is it probed";

    // Coming back counts as a new meeting, an enter, and being switched off again ends the pair
    // with an exit, although neither box has moved.
    world.setBodyEnabled(sensor, true);
    world.step(kDt);
    EXPECT_EQ(triggerKinds(), Kinds{K::TriggerEnter});
    EXPECT_EQ(world.raycast({-0.4f, 0}, 1, 0, hits, 4), 1);
    world.setBodyEnabled(sensor, false);
    world.step(kDt);
    EXPECT_EQ(triggerKinds(), Kinds{K::TriggerExit});
}

// ---- the ray probe --------------------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    Vec2 origin;
    // direction is 1 for right or -1 for left. The ray runs level, and length is measured from the
    // origin.
    float direction, length;
    // capacity limits how many hits are written, not how many are counted, so total may be larger.
    int capacity;
    int total;
    std::vector<std::pair<uint64_t, float>> hits; // user, distance: what is written, in order
};

TEST_F(PhysicsTest, ProbeCases) {
    // The order of creation fixes the slots, and B is made before G so that it comes first where
    // both lie at the same distance.
    box(S, {0, 0}, {2, 2}, Solid, 1);      // A: x -1..1, y -1..1
    box(S, {5, 0}, {2, 2}, Solid, 2);      // B: x 4..6,  y -1..1
    box(Kin, {3, 0.5f}, {1, 1}, Solid, 3); // C: x 2.5..3.5, y 0..1
    box(S, {-4, 0}, {2, 2}, Solid, 4);     // D: x -5..-3
    box(S, {8, 2}, {2, 2}, Solid, 5);      // E: x 7..9,  y 1..3
    box(Kin, {10, 0}, {2, 2}, Trig, 6);    // F: x 9..11, a trigger
    box(S, {5, -0.5f}, {2, 1}, Solid, 7);  // G: x 4..6,  y -1..0, ties with B
    // In the first row the ray runs at y = 0 from 0 to 10. It starts in A, distance 0, and meets C
    // at 2.5, B and G at 4 and F at 9; D lies behind it and E starts at y = 1, above it. Leftward
    // rays measure to the right edge: from 12, F's is at 11, distance 1.
    const ProbeCase cases[] = {
        {"starts inside, nearest first, tie by id",
         {0, 0},
         1,
         10,
         8,
         5,
         {{1, 0}, {3, 2.5f}, {2, 4}, {7, 4}, {6, 9}}},
        {"backwards", {0, 0}, -1, 10, 8, 2, {{1, 0}, {4, 3}}},
        {"backwards, tie by id", {12, 0}, -1, 8, 8, 3, {{6, 1}, {2, 6}, {7, 6}}},
        {"behind the origin excluded", {2, 0}, 1, 3, 8, 3, {{3, 0.5f}, {2, 2}, {7, 2}}},
        {"far end touching", {1.5f, 0.5f}, 1, 2.5f, 8, 2, {{3, 1}, {2, 2.5f}}},
        {"edges in y touching", {3.75f, 1}, 1, 4, 8, 2, {{2, 0.25f}, {5, 3.25f}}},
        {"zero length inside", {5, 0.5f}, 1, 0, 8, 1, {{2, 0}}},
        {"zero length on an edge", {3.5f, 0.5f}, -1, 0, 8, 1, {{3, 0}}},
        {"zero length in empty space", {1.7f, 0}, 1, 0, 8, 0, {}},
        {"capacity keeps the nearest", {0, 0}, 1, 10, 3, 5, {{1, 0}, {3, 2.5f}, {2, 4}}},
        {"capacity zero still counts", {0, 0}, 1, 10, 0, 5, {}},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RayHit hits[8];
        const int total = world.raycast(c.origin, c.direction, c.length, hits, c.capacity);
        EXPECT_EQ(total, c.total);
        // An ASSERT, since the loop below reads as many hits as the row lists, and those must have
        // been written.
        ASSERT_EQ(std::min(total, c.capacity), int(c.hits.size()));
        for (int i = 0; i < int(c.hits.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(hits[i].user, c.hits[i].first);
            EXPECT_NEAR(hits[i].distance, c.hits[i].second, 1e-6f);
            // The point lies where the ray enters the box, or at the origin itself when the ray
            // starts inside, since the distance is then 0.
            EXPECT_FLOAT_EQ(hits[i].point.x, c.origin.x + c.direction * hits[i].distance);
            EXPECT_EQ(hits[i].point.y, c.origin.y);
            EXPECT_EQ(world.colliderUser(hits[i].collider), hits[i].user);
        }
    }
}

TEST_F(PhysicsTest, ProbeSeesPositionsAndBoxesSetSinceTheLastStep) {
    BodyId fighter = box(Kin, {0, 0}, {1, 1}, Solid, 1);
    BodyId enemy = box(Kin, {5, 0}, {1, 1}, Trig, 2);
    world.step(kDt);
    RayHit hits[4];
    EXPECT_EQ(world.raycast({0, 0}, 1, 3, hits, 4), 1);
    // No step runs between this move and the probe. The enemy now starts at 1.5, within the ray's
    // 3; at its old place it started at 4.5, out of reach.
    world.setPosition(enemy, {2, 0});
    ASSERT_EQ(world.raycast({0, 0}, 1, 3, hits, 4), 2);
    EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
    world.setPosition(fighter, {-10, 0}); // passes the enemy in the sorted order
    world.setPosition(enemy, {-8, 0});
    ASSERT_EQ(world.raycast({-10, 0}, 1, 3, hits, 4), 2);
    EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
    // Facing left mirrors the offset.
    BodyId mirrored = world.createBody({.kind = Kin, .position = {20, 0}});
    ColliderId c = world.addCollider(mirrored, {.offset = {1, 0}});
    // The mirroring is done by the caller, who passes the flipped offset. The centre goes from 20
    // + 1 to 20 - 1 at once, with no step in between.
    world.setColliderBox(c, {-1, 0}, {1, 1});
    EXPECT_EQ(world.colliderBounds(c).center, (Vec2{19, 0}));
    ASSERT_EQ(world.raycast({19, 0}, 1, 0, hits, 4), 1);
    EXPECT_EQ(hits[0].collider, c);
}

// A probe names the layers it looks for: the fighter beside an enemy is found however thick the
// crowd the ray starts in, and more hits than fit are still counted.
TEST_F(PhysicsTest, AProbeForOneLayerFindsItThroughAnyCrowd) {
    auto onLayer = [&](Vec2 at, Layer layer, uint64_t user) {
        BodyId b = world.createBody({.kind = Kin, .position = at, .gravityScale = 0, .user = user});
        world.addCollider(b, {.size = {1, 2}, .isTrigger = true, .layer = layer, .user = user});
        return b;
    };
    const int crowd = 300; // past the size where probes keep an index
    // Centres run from 0 to 2.99, so the last box starts at 2.49 and a ray from 0 to 3 meets all
    // 300. About fifty of them contain the origin.
    for (int i = 0; i < crowd; ++i) onLayer({0.01f * float(i), 0}, Layer::Enemy, uint64_t(i + 1));
    BodyId fighter = onLayer({-1.5f, 0}, Layer::Fighter, 1000); // the last slot: it loses every tie
    onLayer({-1.8f, 0}, Layer::Pickup, 2000);
    world.step(kDt);
    RayHit hits[4];
    // In round one the fighter spans -2 to -1, so its right edge is 1 from the origin. The move at
    // the end of the round takes it to -1.5 to -0.5, distance 0.5, and round two must see that
    // without a step. The pickup's right edge stays at -1.3, within the ray's 1.5.
    for (int moved = 0; moved < 2; ++moved) {
        SCOPED_TRACE(moved ? "after a move with no step" : "after a step");
        // Without the mask, the crowd boxes around the origin, at distance 0, would fill the four
        // places in hits before the fighter.
        ASSERT_EQ(world.raycast({0, 0}, -1, 1.5f, hits, 4, layerBit(Layer::Fighter)), 1);
        EXPECT_EQ(hits[0].user, 1000u);
        EXPECT_FLOAT_EQ(hits[0].distance, moved ? 0.5f : 1.0f);
        EXPECT_EQ(
            world.raycast({0, 0}, -1, 1.5f, hits, 4, layerBit(Layer::Fighter) | layerBit(Layer::Pickup)), 2);
        EXPECT_EQ(hits[0].user, 1000u) << "nearest first across layers";
        EXPECT_EQ(hits[1].user, 2000u);
        // Looking for the crowd: every enemy met is counted, the nearest kept.
        EXPECT_EQ(world.raycast({0, 0}, 1, 3, hits, 4, layerBit(Layer::Enemy)), crowd);
        // Many boxes tie at distance 0, and the lowest slot wins, which is the first one made.
        EXPECT_EQ(hits[0].user, 1u);
        EXPECT_EQ(world.raycast({0, 0}, 1, 3, hits, 4, 0), 0) << "an empty mask meets nothing";
        world.setPosition(fighter, {-1, 0});
    }
    world.setBodyEnabled(fighter, false);
    EXPECT_EQ(world.raycast({0, 0}, -1, 1.5f, hits, 4, layerBit(Layer::Fighter)), 0)
        << "a disabled body is not met";
}

// ---- dynamics -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, DynamicBodyFallsAndLandsWithOneCollisionEnter) {
    BodyId floor = box(S, {0, -0.5f}, {10, 1}, Solid, 1); // top at y = 0
    BodyId body = world.createBody({.kind = D, .position = {0, 2}, .user = 2});
    ColliderId collider = world.addCollider(body, {.size = {1, 1}, .user = 2});

    // The step adds gravity to the velocity first and moves by the new velocity after: v1 =
    // -0.1962 and y = 2 - 0.003924. Moving first would leave y at 2 in this step.
    world.step(kDt);
    const float v1 = -9.81f * kDt;
    EXPECT_FLOAT_EQ(world.velocity(body).y, v1);
    EXPECT_FLOAT_EQ(world.position(body).y, 2 + v1 * kDt);

    int enters = 0, landedAt = -1;
    // After n steps the body has dropped 0.003924 × n(n + 1) / 2. Its underside has 1.5 to go,
    // which takes 28 steps; one ran above, so it lands near i = 26.
    for (int i = 0; i < 200; ++i) {
        world.step(kDt);
        for (const ContactEvent& e : world.events()) {
            if (e.kind != K::CollisionEnter) continue;
            ++enters;
            landedAt = i;
            // The falling body's collider comes as a, though the floor was made first.
            EXPECT_EQ(e.a, collider);
            EXPECT_EQ(e.userB, 1u);
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_GT(landedAt, 10) << "it fell 1.5 units first";
    EXPECT_NEAR(world.position(body).y, 0.5f, 1e-5f);
    // Exactly 0: the floor takes away the gravity added in each step, which would otherwise build
    // up while the body rests.
    EXPECT_EQ(world.velocity(body).y, 0);
    EXPECT_EQ(world.position(floor).y, -0.5f);

    world.addForce(body, {0, 1000}); // jumps off: the contact ends, landing again is a new one
    // Stops at the second landing. The limit of 300 steps makes a body that never lands fail the
    // count below, where an open loop would hang.
    for (int i = 0; i < 300 && enters < 2; ++i) {
        world.step(kDt);
        enters += count(K::CollisionEnter);
    }
    EXPECT_EQ(enters, 2);
}

TEST_F(PhysicsTest, SolidsPushOutAlongTheLeastPenetration) {
    struct Case {
        Vec2 start, velocity, end, endVelocity;
    };
    // Against the 2×2 box at the origin; a 1×1 dynamic box overlapping it by 0.1 on one side.
    const Case cases[] = {
        {{1.4f, 0}, {-1, 3}, {1.5f, 0}, {0, 3}},         // from the right: out along x, vx dropped
        {{-1.4f, 0.5f}, {1, 0}, {-1.5f, 0.5f}, {0, 0}},  // from the left
        {{0.2f, -1.4f}, {2, 1}, {0.2f, -1.5f}, {2, 0}},  // from below
        {{0.2f, 1.4f}, {-2, 1}, {0.2f, 1.5f}, {-2, 1}},  // already moving away: velocity kept
        {{1.4f, 1.4f}, {-1, -1}, {1.4f, 1.5f}, {-1, 0}}, // a corner, equal both ways: lands on top
    };
    for (BodyKind other : {S, Kin}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "kind " << int(other) << " from " << c.start.x << "," << c.start.y);
            // In the first row the dynamic box spans 0.9 to 1.9 and the solid ends at 1, so it is
            // 0.1 deep in x and far deeper in y. It goes out along x, to 1.5; the velocity into
            // the solid is dropped and the 3 along its side is kept.
            PhysicsWorld w;
            BodyId s = w.createBody({.kind = other});
            w.addCollider(s, {.size = {2, 2}});
            BodyId d =
                w.createBody({.kind = D, .position = c.start, .velocity = c.velocity, .gravityScale = 0});
            w.addCollider(d, {});
            // At speed 3 this step moves the box 3e-6, well under the tolerance of 1e-4.
            w.step(1e-6f); // moves next to nothing: the push is what shows
            EXPECT_NEAR(w.position(d).x, c.end.x, 1e-4f);
            EXPECT_NEAR(w.position(d).y, c.end.y, 1e-4f);
            EXPECT_EQ(w.velocity(d), c.endVelocity);
            EXPECT_EQ(w.position(s), (Vec2{0, 0}));
        }
    }
    // A trigger on either side never pushes.
    for (bool dynamicIsTrigger : {false, true}) {
        PhysicsWorld w;
        // Exactly one of the two is a trigger in each round: the still box in the first, the
        // dynamic one in the second.
        w.addCollider(w.createBody({}), {.size = {2, 2}, .isTrigger = !dynamicIsTrigger});
        BodyId d = w.createBody({.kind = D, .position = {0.5f, 0}, .gravityScale = 0});
        w.addCollider(d, {.isTrigger = dynamicIsTrigger});
        w.step(kDt);
        EXPECT_EQ(w.position(d), (Vec2{0.5f, 0}));
    }
}

TEST_F(PhysicsTest, OneTimeForceActsForOneStepOnly) {
    struct Case {
        BodyKind kind;
        float mass;
        std::vector<Vec2> forces;
        // The x velocity after each step. The two are equal because the force is used up in the
        // first step while the speed it gave stays.
        float velocityAfterOne, velocityAfterTwo;
    };
    const Case cases[] = {
        {D, 1, {{10, 0}}, 10 * kDt, 10 * kDt},
        {D, 2, {{10, 0}}, 5 * kDt, 5 * kDt},
        {D, 1, {{10, 0}, {-4, 0}}, 6 * kDt, 6 * kDt}, // forces before one step add up
        {Kin, 1, {{10, 0}}, 0, 0},                    // only dynamic bodies feel forces
    };
    for (const Case& c : cases) {
        PhysicsWorld w;
        BodyId b = w.createBody({.kind = c.kind, .gravityScale = 0, .mass = c.mass});
        // The velocity gained is force / mass × step: 10 / 2 × 0.02 = 0.1 in the second row. In
        // the third the two forces sum to 6 before the step, which gives 0.12.
        for (Vec2 f : c.forces) w.addForce(b, f);
        w.step(kDt);
        EXPECT_FLOAT_EQ(w.velocity(b).x, c.velocityAfterOne);
        w.step(kDt);
        EXPECT_FLOAT_EQ(w.velocity(b).x, c.velocityAfterTwo);
    }
}

// ---- handles --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, StaleIdsAfterDestroyAndSlotReuse) {
    BodyId old = world.createBody({.kind = Kin, .position = {1, 2}, .user = 11});
    ColliderId oldCollider = world.addCollider(old, {.user = 12});
    ASSERT_TRUE(world.destroyBody(old));
    BodyId fresh = world.createBody({.kind = D, .position = {3, 4}, .user = 21});
    ColliderId freshCollider = world.addCollider(fresh, {.user = 22});
    // ASSERTs, because without slot reuse the checks below would not show that a stale id misses
    // the slot's new occupant.
    ASSERT_EQ(fresh.index, old.index);
    ASSERT_EQ(freshCollider.index, oldCollider.index);
    EXPECT_NE(fresh, old);
    EXPECT_NE(freshCollider, oldCollider);

    // Calls that change something answer false to a stale id, and calls that read answer 0 or an
    // empty id. None of them may fall through to the body now in the slot.
    EXPECT_FALSE(world.isValid(old));
    EXPECT_FALSE(world.destroyBody(old));
    EXPECT_FALSE(world.setPosition(old, {9, 9}));
    EXPECT_FALSE(world.setVelocity(old, {9, 9}));
    EXPECT_FALSE(world.setKind(old, BodyKind::Static));
    EXPECT_FALSE(world.setBodyEnabled(old, false));
    EXPECT_FALSE(world.setGravityScale(old, 0));
    EXPECT_FALSE(world.addForce(old, {1, 1}));
    EXPECT_EQ(world.addCollider(old, {}), ColliderId{});
    EXPECT_EQ(world.bodyUser(old), 0u);
    EXPECT_FALSE(world.isValid(oldCollider));
    EXPECT_FALSE(world.removeCollider(oldCollider));
    EXPECT_FALSE(world.setColliderBox(oldCollider, {}, {5, 5}));
    EXPECT_EQ(world.colliderUser(oldCollider), 0u);
    EXPECT_EQ(world.colliderBody(oldCollider), BodyId{});
    EXPECT_FALSE(world.isValid(BodyId{}));

    // The new body is untouched by all of the above.
    EXPECT_EQ(world.position(fresh), (Vec2{3, 4}));
    EXPECT_EQ(world.kind(fresh), BodyKind::Dynamic);
    EXPECT_EQ(world.bodyUser(fresh), 21u);
    EXPECT_EQ(world.colliderUser(freshCollider), 22u);
    EXPECT_EQ(world.colliderBody(freshCollider), fresh);
    // Still the default 1×1 box; the stale setColliderBox call above asked for 5×5, which would
    // give a half of 2.5.
    EXPECT_EQ(world.colliderBounds(freshCollider).half, (Vec2{0.5f, 0.5f}));
}

TEST_F(PhysicsTest, BadInputFailsACheckThatSaysWhy) {
    BodyId b = world.createBody({});
    // The fixture's handler turns each failed check into the exception expected here. A negative
    // side, a step of no length and a negative ray length are all refused.
    EXPECT_THROW(world.addCollider(b, {.size = {-1, 1}}), std::logic_error);
    EXPECT_THROW(world.step(0), std::logic_error);
    RayHit hit;
    EXPECT_THROW(world.raycast({}, 1, -1, &hit, 1), std::logic_error);
}

// ---- against brute force --------------------------------------------------------------------------

// A small seeded generator, the same on every platform.
struct Lcg {
    uint32_t state;
    // Wraps at 32 bits, which unsigned arithmetic defines. The low bits of such a generator repeat
    // quickly, so eight are shifted out and 24 remain.
    uint32_t next() { return (state = state * 1664525u + 1013904223u) >> 8; }
    // Picks one of 10000 evenly spaced values. lo can come up and hi cannot, so uniform(0, 3) can
    // give a box side of 0.
    float uniform(float lo, float hi) { return lo + (hi - lo) * float(next() % 10000) / 10000.0f; }
};

// Adds, removals, teleports, resizes, kind and enable changes between steps; after each step the
// reported pairs and some probes must equal what an all-pairs check over colliderBounds finds.
// Random bodies and colliders, changed at random between steps, checked against an all-pairs
// search. `layered` puts colliders on random layers with random masks (and moves them between
// layers), so the per-layer sweeps are held to the same answer; it also changes more per step, so
// the scene grows past the size where probes start keeping an index.
void checkAgainstBruteForce(PhysicsWorld& world, bool layered) {
    // The test's own record of a collider. Layer and mask are kept here so that the search does
    // not have to ask the world for what it is checking.
    struct Shape {
        ColliderId id;
        BodyId body;
        bool trigger;
        Layer layer = Layer::World;
        LayerMask mask = kEveryLayer;
    };
    // Both sides must agree: x's mask has to name y's layer, and y's mask x's layer.
    auto meet = [](const Shape& x, const Shape& y) {
        return ((x.mask & layerBit(y.layer)) != 0) && ((y.mask & layerBit(x.layer)) != 0);
    };
    using PairKey = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>; // lower slot first
    // A pair gets the same key whichever side is named first. The generation is part of it, so a
    // new collider in a reused slot makes a different pair.
    auto key = [](ColliderId a, ColliderId b) {
        if (b.index < a.index) std::swap(a, b);
        return PairKey{a.index, a.generation, b.index, b.generation};
    };
    // Two generators, so that the extra moves drawn late in the probe loop do not shift the
    // sequence that rng gives to everything else.
    Lcg rng{7}, moves{11};
    std::vector<BodyId> bodies;
    std::vector<Shape> shapes;
    auto addShape = [&](BodyId b) {
        const bool trigger = rng.next() % 2 == 0;
        const Vec2 offset{rng.uniform(-1, 1), rng.uniform(-1, 1)}, size{rng.uniform(0, 3), rng.uniform(0, 3)};
        Shape s{{}, b, trigger};
        if (layered) {
            s.layer = Layer(rng.next() % kLayerCount);
            s.mask = rng.next() % kEveryLayer;
        }
        s.id = world.addCollider(
            b, {.offset = offset, .size = size, .isTrigger = trigger, .layer = s.layer, .mask = s.mask});
        shapes.push_back(s);
    };
    // Asks the world which ids still stand, because destroying a body also ends its colliders,
    // which the records here do not follow.
    auto live = [&] {
        std::erase_if(shapes, [&](const Shape& s) { return !world.isValid(s.id); });
        std::erase_if(bodies, [&](BodyId b) { return !world.isValid(b); });
    };
    std::set<PairKey> before;
    for (int step = 0; step < 150; ++step) {
        for (int op = 0; op < (layered ? 40 : 12); ++op) {
            const uint32_t roll = rng.next() % (layered ? 11 : 10); // creation 3 in 10, each change 1 in 10
            // Rolls 0 to 3 all give 0, creation, since 3 - 3 is 0 too. Rolls 4 to 9 give 1 to 6,
            // and 10 gives 7, the layer change, which only the layered run can draw. With no
            // bodies yet, creation is the one choice.
            const uint32_t what = bodies.empty() || roll < 3 ? 0 : roll - 3;
            // Ids are pruned after the whole run of changes, so b may already be destroyed. The
            // calls below then meet a stale id and must leave the world alone.
            BodyId b = bodies.empty() ? BodyId{} : bodies[rng.next() % bodies.size()];
            switch (what) {
            case 0:
                bodies.push_back(world.createBody({.kind = BodyKind(rng.next() % 3),
                                                   .position = {rng.uniform(-30, 30), rng.uniform(-3, 3)},
                                                   .velocity = {rng.uniform(-20, 20), rng.uniform(-2, 2)},
                                                   .gravityScale = float(rng.next() % 2)}));
                // Adds 0, 1 or 2 colliders. Two on one body matter, since they must not pair with
                // each other.
                for (uint32_t n = rng.next() % 3; n > 0; --n) addShape(bodies.back());
                break;
            case 1: world.destroyBody(b); break;
            case 2: world.setPosition(b, {rng.uniform(-30, 30), rng.uniform(-3, 3)}); break;
            case 3: world.setBodyEnabled(b, !world.isBodyEnabled(b)); break;
            case 4: world.setKind(b, BodyKind(rng.next() % 3)); break;
            case 5:
                if (!shapes.empty()) world.removeCollider(shapes[rng.next() % shapes.size()].id);
                break;
            case 6:
                if (!shapes.empty())
                    world.setColliderBox(shapes[rng.next() % shapes.size()].id, {rng.uniform(-1, 1), 0},
                                         {rng.uniform(0, 3), rng.uniform(0, 3)});
                break;
            case 7:
                if (!shapes.empty()) {
                    // A reference, so the record changes together with the world; a copy would
                    // leave the search working with the old layer and mask.
                    Shape& s = shapes[rng.next() % shapes.size()];
                    s.layer = Layer(rng.next() % kLayerCount);
                    s.mask = rng.next() % kEveryLayer;
                    world.setColliderLayer(s.id, s.layer, s.mask);
                }
                break;
            }
        }
        // Pruned after the changes and before the step, so the search below covers the colliders
        // that the step saw.
        live();
        world.step(kDt);

        // Built from the bounds as they are after the step, so the pairs reported must fit the
        // final positions, once bodies have moved and been pushed out.
        std::set<PairKey> now;
        for (size_t i = 0; i < shapes.size(); ++i) {
            for (size_t j = i + 1; j < shapes.size(); ++j) {
                const Shape &x = shapes[i], &y = shapes[j];
                // Skips pairs that never report: two colliders of one body, two solids, or a side
                // whose body is disabled.
                if (x.body == y.body || !(x.trigger || y.trigger) || !world.isBodyEnabled(x.body) ||
                    !world.isBodyEnabled(y.body))
                    continue;
                if ((world.kind(x.body) == S && world.kind(y.body) == S) || !meet(x, y)) continue;
                if (world.colliderBounds(x.id).overlaps(world.colliderBounds(y.id)))
                    now.insert(key(x.id, y.id));
            }
        }
        std::set<PairKey> enters, stays, exits;
        for (const ContactEvent& e : world.events()) {
            if (e.kind == K::TriggerEnter) enters.insert(key(e.a, e.b));
            if (e.kind == K::TriggerStay) stays.insert(key(e.a, e.b));
            if (e.kind == K::TriggerExit) exits.insert(key(e.a, e.b));
        }
        // A pair in both sets stays, one in `now` alone enters and one in `before` alone exits. A
        // destroyed collider's pairs are still in `before` under its old generation, so their
        // exits are expected as well.
        std::set<PairKey> expectEnters, expectStays, expectExits;
        for (const PairKey& k : now) (before.count(k) ? expectStays : expectEnters).insert(k);
        for (const PairKey& k : before)
            if (!now.count(k)) expectExits.insert(k);
        ASSERT_EQ(enters, expectEnters) << "step " << step;
        ASSERT_EQ(stays, expectStays) << "step " << step;
        ASSERT_EQ(exits, expectExits) << "step " << step;
        before = now;

        // Probes, after teleporting one body without a step.
        if (!bodies.empty()) world.setPosition(bodies[rng.next() % bodies.size()], {rng.uniform(-30, 30), 0});
        for (int p = 0; p < 8; ++p) {
            // Late in the run of probes too (once the probe index stands), and with draws of their
            // own: the index must see boxes moved after it was built.
            if (p >= 5 && !bodies.empty())
                world.setPosition(bodies[moves.next() % bodies.size()],
                                  {moves.uniform(-30, 30), moves.uniform(-3, 3)});
            const Vec2 origin{rng.uniform(-35, 35), rng.uniform(-3, 3)};
            const float direction = rng.next() % 2 ? 1.0f : -1.0f, length = rng.uniform(0, 20);
            // Layered probes look for one or two layers (few boxes: read directly) or for most
            // (many: read through the sorted boxes); both must give the all-colliders answer.
            LayerMask mask = kEveryLayer;
            if (layered)
                mask = p % 2 ? layerBit(Layer(rng.next() % kLayerCount)) |
                                   layerBit(Layer(rng.next() % kLayerCount))
                             : kEveryLayer & ~layerBit(Layer(rng.next() % kLayerCount));
            std::vector<std::tuple<float, uint32_t, uint32_t>> expected; // distance, slot, generation
            for (const Shape& s : shapes) {
                const Box box = world.colliderBounds(s.id);
                // The stretch of x the ray covers, lowest first: from 2 going left for 5 it is -3
                // to 2. The comparisons below are strict, so a box that merely touches the ray
                // still counts.
                const float lo = direction > 0 ? origin.x : origin.x - length, hi = lo + length;
                if (!(mask & layerBit(s.layer)) || !world.isBodyEnabled(s.body) || box.maxX() < lo ||
                    box.minX() > hi || origin.y < box.minY() || origin.y > box.maxY())
                    continue;
                // The distance to the edge the ray reaches first. It comes out negative when the
                // ray starts inside the box, hence the floor at 0.
                const float d = std::max(0.0f, direction > 0 ? box.minX() - origin.x : origin.x - box.maxX());
                expected.emplace_back(d, s.id.index, s.id.generation);
            }
            // Sorts by distance and then by slot, the order in which raycast must write its hits.
            std::sort(expected.begin(), expected.end());
            RayHit hits[64];
            // The total must be the same at both capacities, and with room for 3 the hits must be
            // the first 3 of the sorted list.
            for (int capacity : {64, 3}) {
                const int total = world.raycast(origin, direction, length, hits, capacity, mask);
                ASSERT_EQ(total, int(expected.size())) << "step " << step << " mask " << mask;
                for (int i = 0; i < std::min(total, capacity); ++i) {
                    EXPECT_EQ(std::make_tuple(hits[i].distance, hits[i].collider.index,
                                              hits[i].collider.generation),
                              expected[size_t(i)])
                        << "step " << step << " hit " << i;
                }
            }
        }
    }
    // Guards the test itself: with few colliders the sets above could agree by being nearly empty.
    EXPECT_GT(shapes.size(), layered ? 250u : 50u) << "the scene grew as meant";
}

TEST_F(PhysicsTest, AgreesWithBruteForceThroughRandomChanges) { checkAgainstBruteForce(world, false); }
TEST_F(PhysicsTest, AgreesWithBruteForceOnRandomLayersAndMasks) { checkAgainstBruteForce(world, true); }

// Which layers meet: each side must name the other's layer. The game's own choices: enemies
// ignore each other but meet the edges and the fighter; an edge marker meets only enemies.
TEST_F(PhysicsTest, LayersMeetOnlyWhenEachMaskNamesTheOther) {
    using L = Layer;
    // World is left out of this mask, so a collider that names no layer passes through enemies.
    const LayerMask enemyMeets = layerBit(L::Fighter) | layerBit(L::SkillObject) | layerBit(L::EdgeMarker);
    const LayerMask edgeMeets = layerBit(L::Enemy);
    struct Case {
        L layerA;
        LayerMask maskA;
        L layerB;
        LayerMask maskB;
        bool meet;
    };
    const Case cases[] = {
        {L::World, kEveryLayer, L::World, kEveryLayer, true}, // data that names no layer
        {L::Enemy, enemyMeets, L::Enemy, enemyMeets, false},  // a crowd does not pair with itself
        {L::Enemy, enemyMeets, L::EdgeMarker, edgeMeets, true},
        {L::Enemy, enemyMeets, L::Fighter, kEveryLayer, true},
        {L::Fighter, kEveryLayer, L::EdgeMarker, edgeMeets, false}, // one side opting out is enough
        {L::Enemy, enemyMeets, L::World, kEveryLayer, false},
        {L::Pickup, kEveryLayer, L::Pickup, 0, false},
        {L::SkillObject, layerBit(L::Enemy), L::Enemy, enemyMeets, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layers " << int(c.layerA) << "/" << int(c.layerB));
        world = PhysicsWorld{};
        // Two overlapping kinematic triggers, a pair that reports by body kind, so the layers and
        // masks are left to decide.
        BodyId a = world.createBody({.kind = Kin, .gravityScale = 0});
        world.addCollider(a, {.size = {2, 2}, .isTrigger = true, .layer = c.layerA, .mask = c.maskA});
        BodyId b = world.createBody({.kind = Kin, .position = {0.5f, 0}, .gravityScale = 0});
        ColliderId bc =
            world.addCollider(b, {.size = {2, 2}, .isTrigger = true, .layer = c.layerB, .mask = c.maskB});
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.meet ? Kinds{K::TriggerEnter} : Kinds{});
        // Moving a collider off to a layer no one meets ends the pair as leaving would.
        world.setColliderLayer(bc, c.layerB, 0);
        // The call above keeps the layer and empties the mask. b now names nobody, which ends the
        // pair even where a's mask still names b.
        world.step(kDt);
        EXPECT_EQ(triggerKinds(), c.meet ? Kinds{K::TriggerExit} : Kinds{});
        // Solids keep to the same rule: a dynamic box lands only on a floor it meets.
        world = PhysicsWorld{};
        BodyId floor = world.createBody({});
        // The floor's top is at 0.5 and the box, centred at 0.9, reaches down to 0.4, so one step
        // is enough for a landing if the two meet.
        world.addCollider(floor, {.size = {10, 1}, .layer = c.layerA, .mask = c.maskA});
        BodyId fall = world.createBody({.kind = D, .position = {0, 0.9f}});
        world.addCollider(fall, {.size = {1, 1}, .layer = c.layerB, .mask = c.maskB});
        world.step(kDt);
        EXPECT_EQ(count(K::CollisionEnter), c.meet ? 1 : 0);
    }
}

// ---- determinism ----------------------------------------------------------------------------------

uint64_t runScriptedScene() {
    PhysicsWorld w;
    // The seed is fixed, so two runs draw the same numbers as long as they make the same number of
    // draws.
    Lcg rng{12345};
    auto next = [&rng] { return rng.next(); };
    auto uniform = [&rng](float lo, float hi) { return rng.uniform(lo, hi); };
    std::vector<BodyId> bodies;
    for (int i = 0; i < 200; ++i) {
        const BodyKind kind = BodyKind(next() % 3);
        BodyId b = w.createBody({.kind = kind,
                                 .position = {uniform(-20, 20), uniform(-5, 5)},
                                 .velocity = {uniform(-3, 3), uniform(-1, 1)},
                                 .gravityScale = 0.1f,
                                 .user = uint64_t(i)});
        w.addCollider(b, {.size = {uniform(0.5f, 2), uniform(0.5f, 2)}, .isTrigger = next() % 2 == 0});
        bodies.push_back(b);
    }
    uint64_t hash = 1469598103934665603ull;
    // Folds each value into the result of those before it, so the hash depends on their order as
    // well as on the values.
    auto mix = [&hash](uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
    RayHit hits[16];
    for (int s = 0; s < 300; ++s) {
        w.step(kDt);
        for (const ContactEvent& e : w.events()) {
            mix(uint64_t(e.kind));
            mix(e.a.index);
            mix(e.b.generation);
            // User values run from 0 to 199, so the two halves of the word do not overlap.
            mix(e.userA ^ (e.userB << 32));
            // One draw per event, so a single event more or less shifts the numbers for everything
            // after it. The body may already be gone through an earlier event of this step, and
            // the call then meets an id that names no body.
            if (next() % 50 == 0) w.destroyBody(w.colliderBody(e.a)); // changes while dispatching
        }
        BodyId mover = bodies[next() % bodies.size()];
        w.setPosition(mover, {uniform(-20, 20), uniform(-5, 5)});
        const int n = w.raycast({uniform(-20, 20), uniform(-5, 5)}, next() % 2 ? 1.0f : -1.0f, 10, hits, 16);
        for (int i = 0; i < std::min(n, 16); ++i) mix(hits[i].user);
    }
    for (BodyId b : bodies) {
        const Vec2 p = w.position(b);
        // The bits of the two floats are taken as they are, so even the smallest difference in a
        // position goes into the hash.
        uint32_t bits[2];
        std::memcpy(bits, &p, sizeof bits);
        mix(bits[0]);
        mix(bits[1]);
    }
    return hash;
}

TEST_F(PhysicsTest, SameCallsGiveTheSameEventsAndPositions) {
    // Two separate worlds in one process, compared with each other and not with a stored value.
    // Whatever differs between them, such as memory addresses, must not reach the results.
    EXPECT_EQ(runScriptedScene(), runScriptedScene());
}

} // namespace
} // namespace engine
