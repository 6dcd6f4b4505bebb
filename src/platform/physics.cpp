// The physics world's workings. The broad phase is one array of boxes sorted by minX, kept sorted
// by insertion sort (boxes move little between steps): the trigger sweep, the solid resolution and
// the ray probe all read it. Contacts are sorted pair lists, merged with the previous step's.
#include "platform/physics.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <utility>

#include "platform/check.h"

namespace engine {
namespace {

uint32_t nextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

bool idLess(ColliderId x, ColliderId y) {
    return x.index != y.index ? x.index < y.index : x.generation < y.generation;
}

// Pairs sort by collider slots first: within one step a slot pair is unique, so the sweep can sort
// bare slot keys; generations only part an old pair from a new one on reused slots.
constexpr auto pairLess = [](const auto& x, const auto& y) {
    if (x.a.index != y.a.index) return x.a.index < y.a.index;
    if (x.b.index != y.b.index) return x.b.index < y.b.index;
    return x.a.generation != y.a.generation ? x.a.generation < y.a.generation
                                            : x.b.generation < y.b.generation;
};

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Walks two sorted pair lists together: what only `previous` has has ended, what only `current`
// has has begun, what both have lasts.
template <class Pair, class OnEnter, class OnStay, class OnExit>
void mergePairs(const std::vector<Pair>& previous, const std::vector<Pair>& current, OnEnter onEnter,
                OnStay onStay, OnExit onExit) {
    size_t p = 0, c = 0;
    while (p < previous.size() || c < current.size()) {
        if (c == current.size() || (p < previous.size() && pairLess(previous[p], current[c]))) {
            onExit(previous[p++]);
        } else if (p == previous.size() || pairLess(current[c], previous[p])) {
            onEnter(current[c++]);
        } else {
            onStay(current[c++]);
            ++p;
        }
    }
}

} // namespace

// ---- handles --------------------------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::live(BodyId id) { return const_cast<Body*>(std::as_const(*this).live(id)); }
const PhysicsWorld::Body* PhysicsWorld::live(BodyId id) const {
    if (id.index >= bodies_.size()) return nullptr;
    const Body& b = bodies_[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
PhysicsWorld::Collider* PhysicsWorld::live(ColliderId id) {
    return const_cast<Collider*>(std::as_const(*this).live(id));
}
const PhysicsWorld::Collider* PhysicsWorld::live(ColliderId id) const {
    if (id.index >= colliders_.size()) return nullptr;
    const Collider& c = colliders_[id.index];
    return c.alive && c.generation == id.generation ? &c : nullptr;
}
bool PhysicsWorld::isValid(BodyId body) const { return live(body) != nullptr; }
bool PhysicsWorld::isValid(ColliderId collider) const { return live(collider) != nullptr; }

// ---- bodies ---------------------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDef& def) {
    GAME_CHECK(finite(def.position) && finite(def.velocity), "BodyDef needs a finite position and velocity");
    GAME_CHECK(def.mass > 0, "BodyDef.mass must be > 0; leave it at 1 unless the body is heavier");
    uint32_t index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<uint32_t>(bodies_.size());
        bodies_.emplace_back();
        // One dirty mark per slot at most, so this capacity keeps markDirty allocation-free.
        if (dirtyBodies_.capacity() < bodies_.capacity()) dirtyBodies_.reserve(bodies_.capacity());
    }
    Body& b = bodies_[index];
    b.position = def.position;
    b.velocity = def.velocity;
    b.force = {};
    b.gravityScale = def.gravityScale;
    b.inverseMass = def.mass > 0 ? 1 / def.mass : 1;
    b.user = def.user;
    b.kind = def.kind;
    b.firstCollider = kNone;
    b.alive = true;
    b.enabled = true;
    return {index, b.generation};
}

bool PhysicsWorld::destroyBody(BodyId id) {
    Body* b = live(id);
    if (!b) return false;
    while (b->firstCollider != kNone) removeCollider(colliderId(b->firstCollider));
    b->alive = false;
    b->generation = nextGeneration(b->generation);
    // A pending dirty mark stays: refreshBroadPhase skips dead bodies and a reused slot keeps it.
    freeBodies_.push_back(id.index);
    return true;
}

bool PhysicsWorld::setBodyEnabled(BodyId id, bool enabled) {
    Body* b = live(id);
    if (!b) return false;
    b->enabled = enabled;
    refreshFlags(id.index);
    return true;
}
bool PhysicsWorld::isBodyEnabled(BodyId id) const {
    const Body* b = live(id);
    return b && b->enabled;
}

bool PhysicsWorld::setKind(BodyId id, BodyKind kind) {
    Body* b = live(id);
    if (!b) return false;
    b->kind = kind;
    refreshFlags(id.index);
    return true;
}
BodyKind PhysicsWorld::kind(BodyId id) const {
    const Body* b = live(id);
    return b ? b->kind : BodyKind::Static;
}

bool PhysicsWorld::setPosition(BodyId id, Vec2 position) {
    Body* b = live(id);
    if (!b || !GAME_CHECK(finite(position), "setPosition needs a finite position")) return false;
    b->position = position;
    markDirty(id.index);
    return true;
}
Vec2 PhysicsWorld::position(BodyId id) const {
    const Body* b = live(id);
    return b ? b->position : Vec2{};
}

bool PhysicsWorld::setVelocity(BodyId id, Vec2 velocity) {
    Body* b = live(id);
    if (!b || !GAME_CHECK(finite(velocity), "setVelocity needs a finite velocity")) return false;
    b->velocity = velocity;
    return true;
}
Vec2 PhysicsWorld::velocity(BodyId id) const {
    const Body* b = live(id);
    return b ? b->velocity : Vec2{};
}

bool PhysicsWorld::setGravityScale(BodyId id, float scale) {
    Body* b = live(id);
    if (!b) return false;
    b->gravityScale = scale;
    return true;
}

bool PhysicsWorld::addForce(BodyId id, Vec2 force) {
    Body* b = live(id);
    if (!b || !GAME_CHECK(finite(force), "addForce needs a finite force")) return false;
    b->force = b->force + force;
    return true;
}

uint64_t PhysicsWorld::bodyUser(BodyId id) const {
    const Body* b = live(id);
    return b ? b->user : 0;
}

// ---- colliders ------------------------------------------------------------------------------------

ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDef& def) {
    Body* b = live(bodyId);
    if (!b) return {};
    if (!GAME_CHECK(finite(def.offset) && def.size.x >= 0 && def.size.y >= 0,
                    "ColliderDef.size is the full width and height: give both >= 0, and a finite offset"))
        return {};
    uint32_t index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<uint32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    Collider& c = colliders_[index];
    c.offset = def.offset;
    c.half = def.size * 0.5f;
    c.user = def.user;
    c.trigger = def.isTrigger;
    c.staysHeard = def.staysHeard;
    c.layer = def.layer;
    c.mask = def.mask & kEveryLayer;
    c.alive = true;
    c.body = bodyId.index;
    c.prev = kNone;
    c.next = b->firstCollider;
    if (c.next != kNone) colliders_[c.next].prev = index;
    b->firstCollider = index;
    joinLayer(index);

    c.sortedPos = static_cast<uint32_t>(entries_.size());
    entries_.push_back({0, 0, 0, 0, index, bodyId.index, 0, 0, 0});
    refreshFlags(bodyId.index);
    writeEntryBox(c, *b);
    return {index, c.generation};
}

bool PhysicsWorld::removeCollider(ColliderId id) {
    Collider* c = live(id);
    if (!c) return false;
    // Unlink from the body's list.
    if (c->prev != kNone)
        colliders_[c->prev].next = c->next;
    else
        bodies_[c->body].firstCollider = c->next;
    if (c->next != kNone) colliders_[c->next].prev = c->prev;
    leaveLayer(id.index);
    // The entry dies in place; the next refresh compacts it away. Pairs with it end at the next step.
    Entry& e = entries_[c->sortedPos];
    e.collider = kNone;
    e.flags = 0;
    hasDeadEntries_ = true;
    c->alive = false;
    c->generation = nextGeneration(c->generation);
    c->sortedPos = kNone;
    c->body = kNone;
    freeColliders_.push_back(id.index);
    return true;
}

bool PhysicsWorld::setColliderBox(ColliderId id, Vec2 offset, Vec2 size) {
    Collider* c = live(id);
    if (!c || !GAME_CHECK(finite(offset) && size.x >= 0 && size.y >= 0,
                          "setColliderBox takes the full size: give both >= 0, and a finite offset"))
        return false;
    c->offset = offset;
    c->half = size * 0.5f;
    markDirty(c->body);
    return true;
}

bool PhysicsWorld::setColliderLayer(ColliderId id, Layer layer, LayerMask mask) {
    Collider* c = live(id);
    if (!c) return false;
    leaveLayer(id.index);
    c->layer = layer;
    joinLayer(id.index);
    c->mask = mask & kEveryLayer;
    refreshFlags(c->body);
    return true;
}

bool PhysicsWorld::setColliderStaysHeard(ColliderId id, bool heard) {
    Collider* c = live(id);
    if (!c) return false;
    c->staysHeard = heard;
    return true;
}

Box PhysicsWorld::colliderBounds(ColliderId id) const {
    const Collider* c = live(id);
    if (!c) return {};
    return {bodies_[c->body].position + c->offset, c->half};
}
uint64_t PhysicsWorld::colliderUser(ColliderId id) const {
    const Collider* c = live(id);
    return c ? c->user : 0;
}
BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const Collider* c = live(id);
    return c ? BodyId{c->body, bodies_[c->body].generation} : BodyId{};
}

void PhysicsWorld::joinLayer(uint32_t collider) {
    Collider& c = colliders_[collider];
    std::vector<uint32_t>& members = layerMembers_[static_cast<int>(c.layer)];
    c.layerPos = static_cast<uint32_t>(members.size());
    members.push_back(collider);
}

void PhysicsWorld::leaveLayer(uint32_t collider) {
    Collider& c = colliders_[collider];
    std::vector<uint32_t>& members = layerMembers_[static_cast<int>(c.layer)];
    // The last member takes the leaver's place: order does not matter, probes sort what they meet.
    const uint32_t last = members.back();
    members[c.layerPos] = last;
    colliders_[last].layerPos = c.layerPos;
    members.pop_back();
    c.layerPos = kNone;
}

// ---- broad phase ----------------------------------------------------------------------------------

void PhysicsWorld::markDirty(uint32_t body) {
    quietProbes_ = 0;
    const Body& b = bodies_[body];
    if (b.dirty) return;
    b.dirty = true;
    dirtyBodies_.push_back(body); // capacity reserved in createBody
}

void PhysicsWorld::refreshFlags(uint32_t body) {
    quietProbes_ = 0;
    const Body& b = bodies_[body];
    for (uint32_t i = b.firstCollider; i != kNone; i = colliders_[i].next) {
        const Collider& c = colliders_[i];
        uint8_t flags = b.enabled ? Active : 0;
        if (c.trigger) flags |= Trigger;
        if (b.kind == BodyKind::Static) flags |= StaticBody;
        if (b.kind == BodyKind::Dynamic) flags |= DynamicBody;
        markUnindexed(i);
        Entry& e = entries_[c.sortedPos];
        e.flags = flags;
        e.layer = static_cast<uint8_t>(c.layer);
        e.mask = static_cast<uint16_t>(c.mask);
    }
}

void PhysicsWorld::writeEntryBox(const Collider& c, const Body& b) const {
    markUnindexed(static_cast<uint32_t>(&c - colliders_.data()));
    Entry& e = entries_[c.sortedPos];
    // The same arithmetic as Box::minX() and friends, so probes and colliderBounds agree exactly.
    const Box box{b.position + c.offset, c.half};
    e.minX = box.minX();
    e.maxX = box.maxX();
    e.minY = box.minY();
    e.maxY = box.maxY();
    maxWidth_ = std::max(maxWidth_, e.maxX - e.minX);
    // Most moves keep a box between its neighbours (bobbing, short steps): then the array is
    // still sorted and no pass over it is needed. A pair of neighbours is looked at when the later
    // of the two is written, so no disorder goes unseen.
    const size_t pos = c.sortedPos;
    auto before = [](const Entry& x, const Entry& y) {
        return x.minX != y.minX ? x.minX < y.minX : x.collider < y.collider;
    };
    if ((pos > 0 && before(e, entries_[pos - 1])) ||
        (pos + 1 < entries_.size() && before(entries_[pos + 1], e)))
        orderDirty_ = true;
}

void PhysicsWorld::refreshBroadPhase() const {
    for (uint32_t index : dirtyBodies_) {
        const Body& b = bodies_[index];
        b.dirty = false;
        if (!b.alive) continue;
        for (uint32_t i = b.firstCollider; i != kNone; i = colliders_[i].next)
            writeEntryBox(colliders_[i], b);
    }
    dirtyBodies_.clear();
    if (hasDeadEntries_) {
        size_t kept = 0;
        maxWidth_ = 0;
        for (const Entry& e : entries_) {
            if (e.collider == kNone) continue;
            entries_[kept] = e;
            colliders_[e.collider].sortedPos = static_cast<uint32_t>(kept++);
            maxWidth_ = std::max(maxWidth_, e.maxX - e.minX);
        }
        entries_.resize(kept);
        hasDeadEntries_ = false;
    }
    if (orderDirty_) sortEntries();
    orderDirty_ = false;
}

void PhysicsWorld::sortEntries() const {
    // A total order, so insertion sort and the std::sort fallback give the same array.
    auto less = [](const Entry& x, const Entry& y) {
        return x.minX != y.minX ? x.minX < y.minX : x.collider < y.collider;
    };
    const size_t n = entries_.size();
    // Insertion sort is linear on nearly sorted data; many new or teleported boxes exhaust the
    // budget and the rest is left to std::sort.
    size_t budget = 8 * n + 64;
    for (size_t i = 1; i < n; ++i) {
        if (!less(entries_[i], entries_[i - 1])) continue;
        const Entry moving = entries_[i];
        size_t j = i;
        for (; j > 0 && less(moving, entries_[j - 1]); --j) {
            entries_[j] = entries_[j - 1];
            colliders_[entries_[j].collider].sortedPos = static_cast<uint32_t>(j);
            if (--budget == 0) break;
        }
        entries_[j] = moving;
        colliders_[moving.collider].sortedPos = static_cast<uint32_t>(j);
        if (budget == 0) {
            std::sort(entries_.begin(), entries_.end(), less);
            for (size_t k = 0; k < n; ++k)
                colliders_[entries_[k].collider].sortedPos = static_cast<uint32_t>(k);
            return;
        }
    }
}

float PhysicsWorld::reachFrom(float x) const {
    // No entry is wider than maxWidth_, so one that reaches x starts at or after x - maxWidth_;
    // the slack covers the rounding of the subtractions.
    return x - maxWidth_ - 4 * FLT_EPSILON * (std::abs(x) + maxWidth_);
}

size_t PhysicsWorld::firstEntryFrom(float x) const {
    const float from = reachFrom(x);
    auto it = std::partition_point(entries_.begin(), entries_.end(),
                                   [from](const Entry& e) { return e.minX < from; });
    return static_cast<size_t>(it - entries_.begin());
}

// ---- the step -------------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    events_.clear();
    if (!GAME_CHECK(std::isfinite(dt) && dt > 0, "PhysicsWorld::step needs a positive time step")) return;
    integrate(dt);
    refreshBroadPhase();
    resolveSolids();
    refreshBroadPhase();
    findTriggers();
}

void PhysicsWorld::integrate(float dt) {
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        Body& b = bodies_[i];
        const Vec2 force = b.force;
        b.force = {};
        if (!b.alive || !b.enabled) continue;
        if (b.kind == BodyKind::Dynamic) {
            b.velocity = b.velocity + (gravity * b.gravityScale + force * b.inverseMass) * dt;
        } else if (b.kind == BodyKind::Static || (b.velocity.x == 0 && b.velocity.y == 0)) {
            continue;
        }
        b.position = b.position + b.velocity * dt;
        markDirty(i);
    }
}

void PhysicsWorld::resolveSolids() {
    contactsNow_.clear();
    for (uint32_t bi = 0; bi < bodies_.size(); ++bi) {
        Body& b = bodies_[bi];
        if (!b.alive || !b.enabled || b.kind != BodyKind::Dynamic) continue;
        bool moved = false;
        for (uint32_t ci = b.firstCollider; ci != kNone; ci = colliders_[ci].next) {
            const Collider& c = colliders_[ci];
            if (c.trigger) continue;
            Box box{b.position + c.offset, c.half};
            for (size_t k = firstEntryFrom(box.minX()); k < entries_.size() && entries_[k].minX <= box.maxX();
                 ++k) {
                const Entry& e = entries_[k];
                if ((e.flags & (Active | Trigger | DynamicBody)) != Active)
                    continue; // static/kinematic solids
                if (e.maxX < box.minX() || e.minY > box.maxY() || e.maxY < box.minY()) continue;
                if (!((e.mask >> static_cast<int>(c.layer)) & 1) || !((c.mask >> e.layer) & 1)) continue;
                contactsNow_.push_back(
                    {colliderId(ci), colliderId(e.collider), c.user, colliders_[e.collider].user});
                // Out along the axis of least penetration; velocity into the other box is dropped.
                const float left = box.maxX() - e.minX, right = e.maxX - box.minX();
                const float down = box.maxY() - e.minY, up = e.maxY - box.minY();
                if (std::min(up, down) <= std::min(left, right)) {
                    const float dy = up <= down ? up : -down;
                    b.position.y += dy;
                    box.center.y += dy;
                    if ((dy > 0 && b.velocity.y < 0) || (dy < 0 && b.velocity.y > 0)) b.velocity.y = 0;
                } else {
                    const float dx = right <= left ? right : -left;
                    b.position.x += dx;
                    box.center.x += dx;
                    if ((dx > 0 && b.velocity.x < 0) || (dx < 0 && b.velocity.x > 0)) b.velocity.x = 0;
                }
                moved = true;
            }
        }
        if (moved) markDirty(bi);
    }
    std::sort(contactsNow_.begin(), contactsNow_.end(), pairLess);
    auto none = [](const Pair&) {};
    mergePairs(
        contacts_, contactsNow_,
        [this](const Pair& p) {
            events_.push_back({ContactKind::CollisionEnter, p.a, p.b, p.userA, p.userB});
        },
        none, none);
    contacts_.swap(contactsNow_);
}

// Which active entries sit on which layer, and what each layer reaches: one pass over the sorted
// array, so every list comes out in sweep order.
void PhysicsWorld::collectLayers() {
    for (int l = 0; l < kLayerCount; ++l) {
        byLayer_[l].clear();
        layerMeets_[l] = 0;
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!(e.flags & Active)) continue;
        byLayer_[e.layer].push_back(static_cast<uint32_t>(i));
        layerMeets_[e.layer] |= e.mask;
    }
}

// Entries i and j (positions) overlap in x already: kept when they make a trigger contact.
void PhysicsWorld::keepIfTouching(uint32_t i, uint32_t j, size_t& found) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    const bool counts = (((a.flags | b.flags) & Trigger) != 0) & ((a.flags & b.flags & StaticBody) == 0) &
                        (a.body != b.body) & (b.maxY >= a.minY) & (b.minY <= a.maxY) &
                        (((a.mask >> b.layer) & 1) != 0) & (((b.mask >> a.layer) & 1) != 0);
    if (found == overlaps_.size()) overlaps_.resize(2 * found + 64);
    // Written always, kept when it counts: no unpredictable branch in the hot loop.
    overlaps_[found] = uint64_t(i) << 32 | j;
    found += counts;
}

// Sort and sweep within one layer: the boxes after one that start before it ends overlap it in x.
size_t PhysicsWorld::sweepLayer(const std::vector<uint32_t>& list, size_t found) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const float maxX = entries_[list[i]].maxX;
        for (size_t j = i + 1; j < n && entries_[list[j]].minX <= maxX; ++j)
            keepIfTouching(list[i], list[j], found);
    }
    return found;
}

// The same between two layers: walked together in minX order, each box is paired with the other
// layer's boxes that start between its own start and end, so each overlap is met once.
size_t PhysicsWorld::sweepLayers(const std::vector<uint32_t>& first, const std::vector<uint32_t>& second,
                                 size_t found) {
    size_t i = 0, j = 0;
    while (i < first.size() && j < second.size()) {
        const Entry& a = entries_[first[i]];
        const Entry& b = entries_[second[j]];
        if (a.minX <= b.minX) {
            for (size_t k = j; k < second.size() && entries_[second[k]].minX <= a.maxX; ++k)
                keepIfTouching(first[i], second[k], found);
            ++i;
        } else {
            for (size_t k = i; k < first.size() && entries_[first[k]].minX <= b.maxX; ++k)
                keepIfTouching(first[k], second[j], found);
            ++j;
        }
    }
    return found;
}

void PhysicsWorld::findTriggers() {
    // Swept per pair of layers that can meet: a layer that meets no one of its own (a crowd of
    // enemies) is never paired with itself. Finds are kept as entry positions, then turned into
    // slot keys (lower slot first) and sorted: the order the pair lists keep, whatever the sweep's.
    collectLayers();
    size_t found = 0;
    for (int x = 0; x < kLayerCount; ++x) {
        if (byLayer_[x].empty()) continue;
        for (int y = x; y < kLayerCount; ++y) {
            if (byLayer_[y].empty() || !((layerMeets_[x] >> y) & 1) || !((layerMeets_[y] >> x) & 1)) continue;
            found = x == y ? sweepLayer(byLayer_[x], found) : sweepLayers(byLayer_[x], byLayer_[y], found);
        }
    }
    for (size_t k = 0; k < found; ++k) {
        const uint32_t x = entries_[overlaps_[k] >> 32].collider,
                       y = entries_[uint32_t(overlaps_[k])].collider;
        overlaps_[k] = uint64_t(std::min(x, y)) << 32 | std::max(x, y);
    }
    std::sort(overlaps_.begin(), overlaps_.begin() + static_cast<std::ptrdiff_t>(found));
    triggersNow_.clear();
    for (size_t k = 0; k < found; ++k) {
        const auto lo = static_cast<uint32_t>(overlaps_[k] >> 32), hi = static_cast<uint32_t>(overlaps_[k]);
        triggersNow_.push_back({colliderId(lo), colliderId(hi), colliders_[lo].user, colliders_[hi].user});
    }

    // Counted first so enters, stays and exits land in their order without sorting the events. A
    // lasting pair is reported only where one side listens; both ids are live (the pair is current).
    auto heard = [this](const Pair& p) {
        return colliders_[p.a.index].staysHeard || colliders_[p.b.index].staysHeard;
    };
    size_t enters = 0, stays = 0, exits = 0;
    mergePairs(
        triggers_, triggersNow_, [&](const Pair&) { ++enters; }, [&](const Pair& p) { stays += heard(p); },
        [&](const Pair&) { ++exits; });
    size_t enter = events_.size(), stay = enter + enters, exit = stay + stays;
    events_.resize(exit + exits);
    auto write = [this](size_t& at, ContactKind kind, const Pair& p) {
        events_[at++] = {kind, p.a, p.b, p.userA, p.userB};
    };
    mergePairs(
        triggers_, triggersNow_, [&](const Pair& p) { write(enter, ContactKind::TriggerEnter, p); },
        [&](const Pair& p) {
            if (heard(p)) write(stay, ContactKind::TriggerStay, p);
        },
        [&](const Pair& p) { write(exit, ContactKind::TriggerExit, p); });
    triggers_.swap(triggersNow_);
}

// ---- the ray probe --------------------------------------------------------------------------------

int PhysicsWorld::raycast(Vec2 origin, float direction, float length, RayHit* hits, int capacity,
                          LayerMask mask) const {
    if (!GAME_CHECK(finite(origin) && std::isfinite(length) && length >= 0,
                    "raycast needs a finite origin and a length >= 0"))
        return 0;
    if (!hits) capacity = 0;
    mask &= kEveryLayer;
    const bool forward = direction >= 0;
    const float lo = forward ? origin.x : origin.x - length;
    const float hi = forward ? origin.x + length : origin.x;
    // A probe for the fighter in a crowd of enemies: the fighter's few boxes are read as they are
    // now, and neither the sorted array nor the index is touched (a crowd moves every frame).
    size_t onLayers = 0;
    for (int l = 0; l < kLayerCount; ++l)
        if ((mask >> l) & 1) onLayers += layerMembers_[l].size();
    if (onLayers <= kFewOnLayers) return probeLayers(origin, forward, lo, hi, mask, hits, capacity);
    refreshBroadPhase();
    // Rebuilt once half the boxes changed (a step moves them all), so its cost is a constant per
    // change, and only for a run of probes with no move between them: where moves and probes
    // alternate (each enemy moves, then probes) a rebuild would serve a few probes only. Once the
    // changed boxes outnumber what a walk along entries_ would read, that walk is taken instead.
    ++quietProbes_;
    const size_t changed = unindexed_.size();
    bool indexed = entries_.size() >= kIndexFrom;
    if (indexed && (!indexBuilt_ || changed > entries_.size() / 2) && quietProbes_ >= kQuietProbes)
        buildProbeIndex();
    if (!indexBuilt_ || unindexed_.size() * unindexed_.size() > 2 * entries_.size() + 256) indexed = false;
    int count = 0, written = 0;
    auto visit = [&](uint32_t collider, float minX, float maxX, float minY, float maxY) {
        const bool met = (maxX >= lo) & (minX <= hi) & (minY <= origin.y) & (maxY >= origin.y) &
                         (((mask >> static_cast<int>(colliders_[collider].layer)) & 1) != 0);
        if (!met) return;
        ++count;
        const float distance = std::max(0.0f, forward ? minX - origin.x : origin.x - maxX);
        keepNearest({colliderId(collider),
                     colliders_[collider].user,
                     distance,
                     {origin.x + (forward ? distance : -distance), origin.y}},
                    hits, capacity, written);
    };
    if (!indexed) {
        // A few boxes, or many changed: one walk along entries_. A small world keeps no index.
        if (entries_.size() < kIndexFrom) indexBuilt_ = false;
        for (size_t k = firstEntryFrom(lo); k < entries_.size() && entries_[k].minX <= hi; ++k) {
            const Entry& e = entries_[k];
            if (e.flags & Active) visit(e.collider, e.minX, e.maxX, e.minY, e.maxY);
        }
        return count;
    }
    // The row holding the origin's height has every box that can be met, as it was at the build;
    // boxes changed since are skipped there and seen as they are now.
    const int row = probeRow(origin.y);
    const RowEntry* first = rowEntries_.data() + rowStart_[size_t(row)];
    const RowEntry* last = rowEntries_.data() + rowStart_[size_t(row) + 1];
    const float from = lo - rowMaxWidth_ - 4 * FLT_EPSILON * (std::abs(lo) + rowMaxWidth_);
    for (const RowEntry* e =
             std::partition_point(first, last, [from](const RowEntry& r) { return r.minX < from; });
         e != last && e->minX <= hi; ++e) {
        const Collider& c = colliders_[e->collider];
        if (c.unindexed || !c.alive) continue;
        visit(e->collider, e->minX, e->maxX, e->minY, e->maxY);
    }
    for (uint32_t ci : unindexed_) {
        const Collider& c = colliders_[ci];
        if (!c.alive) continue;
        const Entry& e = entries_[c.sortedPos];
        if (e.flags & Active) visit(ci, e.minX, e.maxX, e.minY, e.maxY);
    }
    return count;
}

// The boxes of the probe's layers, computed from their bodies as writeEntryBox does, so either
// way of probing meets the same boxes at the same distances.
int PhysicsWorld::probeLayers(Vec2 origin, bool forward, float lo, float hi, LayerMask mask, RayHit* hits,
                              int capacity) const {
    int count = 0, written = 0;
    for (int l = 0; l < kLayerCount; ++l) {
        if (!((mask >> l) & 1)) continue;
        for (uint32_t ci : layerMembers_[l]) {
            const Collider& c = colliders_[ci];
            const Body& b = bodies_[c.body];
            if (!b.enabled) continue;
            const Box box{b.position + c.offset, c.half};
            const float minX = box.minX(), maxX = box.maxX();
            // One test without branches, on purpose: the four compare as integers.
            if (!(int(maxX >= lo) & int(minX <= hi) & int(box.minY() <= origin.y) &
                  int(box.maxY() >= origin.y)))
                continue;
            ++count;
            const float distance = std::max(0.0f, forward ? minX - origin.x : origin.x - maxX);
            keepNearest(
                {colliderId(ci), c.user, distance, {origin.x + (forward ? distance : -distance), origin.y}},
                hits, capacity, written);
        }
    }
    return count;
}

void PhysicsWorld::markUnindexed(uint32_t collider) const {
    // Nothing to track while no index stands: the next build reads every box.
    const Collider& c = colliders_[collider];
    if (!indexBuilt_ || c.unindexed) return;
    c.unindexed = true;
    unindexed_.push_back(collider);
}

// Floor of the scaled height, clamped: monotonic in y, so a box spanning y has y's row among the
// rows from its minY's to its maxY's, whatever the rounding.
int PhysicsWorld::probeRow(float y) const {
    const int rows = static_cast<int>(rowStart_.size()) - 1;
    const float r = std::floor((y - rowY0_) * rowScale_);
    if (!(r > 0)) return 0;
    return r >= float(rows - 1) ? rows - 1 : static_cast<int>(r);
}

void PhysicsWorld::buildProbeIndex() const {
    for (uint32_t ci : unindexed_) colliders_[ci].unindexed = false;
    unindexed_.clear();
    indexBuilt_ = true;
    // Rows about as high as the boxes are: most boxes sit in one or two rows, and a row holds
    // about as many as a box's height of the field does.
    float y0 = FLT_MAX, y1 = -FLT_MAX, heights = 0, active = 0;
    rowMaxWidth_ = 0;
    for (const Entry& e : entries_) {
        if (!(e.flags & Active)) continue;
        y0 = std::min(y0, e.minY);
        y1 = std::max(y1, e.maxY);
        heights += e.maxY - e.minY;
        rowMaxWidth_ = std::max(rowMaxWidth_, e.maxX - e.minX);
        ++active;
    }
    constexpr int kMaxRows = 4096;
    int rows = 1;
    rowY0_ = active > 0 ? y0 : 0;
    rowScale_ = 0;
    const float span = active > 0 ? y1 - y0 : 0;
    if (span > 0 && std::isfinite(span)) {
        const float rowHeight = std::max(heights / active, span / kMaxRows);
        if (rowHeight > 0) {
            rows = std::min(kMaxRows, static_cast<int>(span / rowHeight) + 1);
            rowScale_ = float(rows) / span;
        }
    }
    // Counted, then placed in entries_'s order: each row comes out sorted by minX.
    rowStart_.assign(size_t(rows) + 1, 0);
    for (const Entry& e : entries_)
        if (e.flags & Active)
            for (int r = probeRow(e.minY), end = probeRow(e.maxY); r <= end; ++r) ++rowStart_[size_t(r) + 1];
    for (int r = 0; r < rows; ++r) rowStart_[size_t(r) + 1] += rowStart_[size_t(r)];
    rowEntries_.resize(rowStart_[size_t(rows)]);
    for (const Entry& e : entries_)
        if (e.flags & Active)
            for (int r = probeRow(e.minY), end = probeRow(e.maxY); r <= end; ++r)
                rowEntries_[rowStart_[size_t(r)]++] = {e.minX, e.maxX, e.minY, e.maxY, e.collider};
    // The placing moved each start to its row's end, which is the next row's start.
    for (int r = rows; r > 0; --r) rowStart_[size_t(r)] = rowStart_[size_t(r) - 1];
    rowStart_[0] = 0;
}

// Keeps `hits` sorted (distance, then id) and holding the nearest: a full buffer drops its farthest.
void PhysicsWorld::keepNearest(const RayHit& hit, RayHit* hits, int capacity, int& written) {
    auto nearer = [&hit](const RayHit& h) {
        return hit.distance != h.distance ? hit.distance < h.distance : idLess(hit.collider, h.collider);
    };
    int at;
    if (written < capacity) {
        at = written++;
    } else {
        if (capacity == 0 || !nearer(hits[capacity - 1])) return;
        at = capacity - 1;
    }
    for (; at > 0 && nearer(hits[at - 1]); --at) hits[at] = hits[at - 1];
    hits[at] = hit;
}

} // namespace engine
