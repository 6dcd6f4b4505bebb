// The engine's 2D physics world: axis-aligned boxes only, static/kinematic/dynamic bodies, trigger
// and solid contacts, and a ray probe along the world x axis. It knows nothing of scene objects:
// the engine maps back through the opaque `user` values. Single-threaded; not for rotating shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

enum class BodyKind : uint8_t { Static, Kinematic, Dynamic };

// Handles are values: slot index plus generation. A destroyed slot is reused with a bumped
// generation, so an old handle never reaches the new body; generation 0 is never handed out,
// which makes a default-constructed handle invalid.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const BodyId&) const = default;
};
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ColliderId&) const = default;
};

struct BodyDef {
    BodyKind kind = BodyKind::Static;
    Vec2 position{};
    Vec2 velocity{};
    float gravityScale = 1;
    float mass = 1;
    uint64_t user = 0;
};

// Contact layers: a collider is on one layer and meets the layers its mask names. Two colliders
// touch only when each is in the other's mask, so one side can opt out alone. Whole layers that can
// never meet are never paired, which keeps a crowd of one layer (enemies) from costing its square.
// A probe names the layers it looks for; a probe for a layer of a few boxes (the fighter's) reads
// those boxes only, however big the crowd on the other layers.
enum class Layer : uint8_t { World, Fighter, Enemy, SkillObject, Pickup, EdgeMarker };
constexpr int kLayerCount = 6;
using LayerMask = uint32_t;
constexpr LayerMask layerBit(Layer l) { return LayerMask(1) << static_cast<int>(l); }
constexpr LayerMask kEveryLayer = (LayerMask(1) << kLayerCount) - 1;

struct ColliderDef {
    Vec2 offset{};   // centre of the box relative to the body's position
    Vec2 size{1, 1}; // full width and height
    bool isTrigger = false;
    Layer layer = Layer::World;
    LayerMask mask = kEveryLayer;
    // Whether anyone listens to this collider's stays: a pair whose two sides both say no gives
    // no TriggerStay (its enter and exit still come), so a crowd's lasting overlaps cost no event.
    bool staysHeard = true;
    uint64_t user = 0;
};

// Events of one step come sorted by kind in this order, then by the pair's ids.
enum class ContactKind : uint8_t { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit };

// For CollisionEnter `a` is the dynamic body's collider. The ids may be stale by the time the
// event is read (a TriggerExit after a destroy always has one): `userA`/`userB` stay readable.
struct ContactEvent {
    ContactKind kind;
    ColliderId a, b;
    uint64_t userA, userB;
};

struct RayHit {
    ColliderId collider;
    uint64_t user;
    float distance; // 0 for a box that contains the origin
    Vec2 point;
};

class PhysicsWorld {
public:
    static constexpr Vec2 gravity{0, -9.81f};

    // ---- bodies: every call with a stale id does nothing and returns false / a zero value ----
    BodyId createBody(const BodyDef& def);
    bool destroyBody(BodyId body); // removes its colliders; their pairs exit at the next step
    bool isValid(BodyId body) const;
    // A disabled body does not move and takes no part in contacts or probes.
    bool setBodyEnabled(BodyId body, bool enabled);
    bool isBodyEnabled(BodyId body) const;
    bool setKind(BodyId body, BodyKind kind);
    BodyKind kind(BodyId body) const;
    bool setPosition(BodyId body, Vec2 position); // O(1): boxes are refreshed lazily
    Vec2 position(BodyId body) const;
    bool setVelocity(BodyId body, Vec2 velocity);
    Vec2 velocity(BodyId body) const;
    bool setGravityScale(BodyId body, float scale);
    // Acts during the next step only (velocity += force / mass * dt), and only if the body is
    // dynamic at that step. Forces added before one step add up.
    bool addForce(BodyId body, Vec2 force);
    uint64_t bodyUser(BodyId body) const;

    // ---- colliders ----
    ColliderId addCollider(BodyId body, const ColliderDef& def);
    bool removeCollider(ColliderId collider);
    bool isValid(ColliderId collider) const;
    bool setColliderBox(ColliderId collider, Vec2 offset, Vec2 size);
    bool setColliderLayer(ColliderId collider, Layer layer, LayerMask mask); // takes effect at the next step
    bool setColliderStaysHeard(ColliderId collider, bool heard);
    Box colliderBounds(ColliderId collider) const; // world box, current even between steps
    uint64_t colliderUser(ColliderId collider) const;
    BodyId colliderBody(ColliderId collider) const;

    // ---- simulation ----
    // Integrates, pushes dynamic bodies out of static and kinematic solids, then finds triggers.
    void step(float dt);
    // What the last step found. Valid until the next step; safe to read while creating, moving
    // and destroying bodies and colliders.
    const std::vector<ContactEvent>& events() const { return events_; }

    // Ray along +x (direction >= 0) or -x from `origin`, `length` long. Every enabled collider met
    // whose layer is in `mask`, triggers included, nearest first (ties by id), the one the ray
    // starts in at distance 0; edges count as met. Writes the nearest `capacity` hits and returns
    // how many there are in all. Sees positions set since the last step; does not allocate.
    int raycast(Vec2 origin, float direction, float length, RayHit* hits, int capacity,
                LayerMask mask = kEveryLayer) const;

private:
    static constexpr uint32_t kNone = 0xffffffffu;

    struct Body {
        Vec2 position, velocity, force;
        float gravityScale = 1, inverseMass = 1;
        uint64_t user = 0;
        uint32_t generation = 1;
        uint32_t firstCollider = kNone;
        BodyKind kind = BodyKind::Static;
        bool alive = false, enabled = true;
        mutable bool dirty = false; // listed in dirtyBodies_
    };
    struct Collider {
        Vec2 offset, half;
        uint64_t user = 0;
        uint32_t generation = 1;
        uint32_t body = kNone;
        uint32_t next = kNone, prev = kNone; // the body's collider list
        mutable uint32_t sortedPos = kNone;  // its entry in entries_
        uint32_t layerPos = kNone;           // its place in layerMembers_[layer]
        mutable bool unindexed = false;      // changed since the probe index was built
        bool trigger = false, alive = false, staysHeard = true;
        Layer layer = Layer::World;
        LayerMask mask = kEveryLayer;
    };
    // The broad phase: one entry per collider, sorted by (minX, collider). Flags and the body
    // index are copied in so the sweep and the probe read one array.
    enum EntryFlag : uint8_t { Active = 1, Trigger = 2, StaticBody = 4, DynamicBody = 8 };
    struct Entry {
        float minX, maxX, minY, maxY;
        uint32_t collider; // kNone once the collider is removed; compacted away later
        uint32_t body;
        uint8_t flags;
        uint8_t layer; // the Layer's number
        uint16_t mask; // LayerMask, narrowed: there are few layers
    };
    // A contact between two colliders as the persistent sets keep it.
    struct Pair {
        ColliderId a, b;
        uint64_t userA, userB;
    };

    Body* live(BodyId id);
    const Body* live(BodyId id) const;
    Collider* live(ColliderId id);
    const Collider* live(ColliderId id) const;
    ColliderId colliderId(uint32_t index) const { return {index, colliders_[index].generation}; }
    void markDirty(uint32_t body);
    void refreshFlags(uint32_t body);
    void writeEntryBox(const Collider& c, const Body& b) const;
    void refreshBroadPhase() const;
    void sortEntries() const;
    float reachFrom(float x) const;
    size_t firstEntryFrom(float x) const;
    void integrate(float dt);
    void resolveSolids();
    void findTriggers();
    void collectLayers();
    size_t sweepLayer(const std::vector<uint32_t>& list, size_t found);
    size_t sweepLayers(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second, size_t found);
    void keepIfTouching(uint32_t i, uint32_t j, size_t& found);
    void joinLayer(uint32_t collider);
    void leaveLayer(uint32_t collider);
    int probeLayers(Vec2 origin, bool forward, float lo, float hi, LayerMask mask, RayHit* hits,
                    int capacity) const;
    void markUnindexed(uint32_t collider) const;
    void buildProbeIndex() const;
    int probeRow(float y) const;
    static void keepNearest(const RayHit& hit, RayHit* hits, int capacity, int& written);

    std::vector<Body> bodies_;
    std::vector<Collider> colliders_;
    std::vector<uint32_t> freeBodies_, freeColliders_;

    // Mutable: the probe is const but refreshes what setPosition left dirty.
    mutable std::vector<Entry> entries_;
    mutable std::vector<uint32_t> dirtyBodies_;
    mutable float maxWidth_ = 0; // no entry is wider: how far before x a box reaching x starts
    mutable bool orderDirty_ = false;
    mutable bool hasDeadEntries_ = false;

    std::vector<Pair> triggers_, triggersNow_;   // persistent trigger set, this step's overlaps
    std::vector<Pair> contacts_, contactsNow_;   // the same for solid contacts
    std::vector<uint64_t> overlaps_;             // the sweep's scratch: pairs of entry positions
    std::vector<uint32_t> byLayer_[kLayerCount]; // active entries' positions per layer, in sweep order
    LayerMask layerMeets_[kLayerCount] = {};     // what any active collider of a layer meets
    // Every live collider per layer, in no order: kept on add, remove and change of layer only, so
    // moving costs it nothing. A probe whose layers hold few boxes reads these boxes alone.
    std::vector<uint32_t> layerMembers_[kLayerCount];
    static constexpr size_t kFewOnLayers = 64; // up to this many are read directly by a probe
    std::vector<ContactEvent> events_;

    // The probe index: the active boxes in rows of y, each row sorted by minX as entries_ is, so a
    // probe walks only the boxes near its own height. Colliders changed since it was built are
    // listed in unindexed_ and looked at directly; it is rebuilt once they are many, which keeps
    // its upkeep a constant per change however probes and moves interleave.
    struct RowEntry {
        float minX, maxX, minY, maxY;
        uint32_t collider;
    };
    mutable std::vector<RowEntry> rowEntries_;
    mutable std::vector<uint32_t> rowStart_; // row r is rowEntries_[rowStart_[r], rowStart_[r + 1])
    mutable std::vector<uint32_t> unindexed_;
    mutable float rowY0_ = 0, rowScale_ = 0, rowMaxWidth_ = 0;
    mutable bool indexBuilt_ = false;
    mutable uint32_t quietProbes_ = 0;          // probes since the last move or change of a body
    static constexpr uint32_t kQuietProbes = 4; // a run this long is worth an index
    static constexpr size_t kIndexFrom = 192;   // fewer boxes are walked along entries_ alone
};

} // namespace engine
