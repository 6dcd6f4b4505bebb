/*
 * Ties colliders and rigid bodies to the physics world, carrying positions both ways between it
 * and the transforms. A collider joins the nearest enabled body at or above its object, or else
 * makes a static body of its own, and keeps copies of what it last pushed so that a refresh sends
 * only what changed. A rigid body makes its world body in Awake, which must run before its other
 * calls can use the id. Coming up or going away, it moves or detaches the colliders below it.
 * Around a step, noteStepStart comes first and pullBack after, because pullBack measures a
 * kinematic body's motion from the noted place.
 */
#include "platform/physics_components.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

namespace {
// Matches exactly, case included. An unknown name still yields Dynamic, with ok false, so the
// caller can report it and carry on.
BodyKind kindFromName(const std::string& n, bool& ok) {
    ok = true;
    if (n == "dynamic") return BodyKind::Dynamic;
    if (n == "kinematic") return BodyKind::Kinematic;
    if (n == "static") return BodyKind::Static;
    ok = false;
    return BodyKind::Dynamic;
}
// Indexed by the numeric value of Layer, so the order must follow the enumerators. A count raised
// without a name added here would leave a null entry, which the comparison in layerFromName cannot
// take.
constexpr const char* kLayerNames[kLayerCount] = {"world",       "fighter", "enemy",
                                                  "skillObject", "pickup",  "edgeMarker"};

std::string knownLayers() {
    std::string all;
    for (const char* n : kLayerNames) all += std::string(all.empty() ? "" : ", ") + n;
    return all;
}
} // namespace

// ---- layers in data ----

bool layerFromName(const std::string& name, Layer& out) {
    for (int i = 0; i < kLayerCount; ++i)
        if (name == kLayerNames[i]) {
            out = Layer(i);
            return true;
        }
    return false;
}
// There is no range check: the layer must be one of the values below kLayerCount.
const char* layerName(Layer layer) { return kLayerNames[static_cast<int>(layer)]; }

bool FieldCodec<Layer>::read(const nlohmann::json& j, Layer& out, FieldContext&, std::string& error) {
    if (!j.is_string()) {
        error = "expected a layer name, got " + detail::jsonKind(j);
        return false;
    }
    if (layerFromName(j.get<std::string>(), out)) return true;
    error = "unknown layer \"" + j.get<std::string>() + "\"; the layers are " + knownLayers();
    return false;
}

bool FieldCodec<Layers>::read(const nlohmann::json& j, Layers& out, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) {
        error = "expected a list of layer names, got " + detail::jsonKind(j);
        return false;
    }
    // Gathered apart from out, so a bad item leaves the old mask whole. An empty list gives 0, a
    // mask with no layer in it, while an absent field keeps the default of every layer.
    LayerMask bits = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        Layer l{};
        if (!FieldCodec<Layer>::read(j[i], l, ctx, error)) {
            // The index counts from 0: ["enemy", "boss"] fails with "item 1: unknown layer
            // "boss"", followed by the known names.
            error = "item " + std::to_string(i) + ": " + error;
            return false;
        }
        bits |= layerBit(l);
    }
    out.bits = bits;
    return true;
}

// ---- Collider2D ----

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.base<Component>()
        .field("isTrigger", &Collider2D::isTrigger)
        .field("layer", &Collider2D::layer)
        .field("mask", &Collider2D::mask);
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.base<Collider2D>().field("offset", &BoxCollider2D::offset).field("size", &BoxCollider2D::size);
}

// Registration lasts from Awake to OnDestroy, whereas the collider is in the physics world only
// between attach and detach.
void Collider2D::Awake() { engine().registerCollider(this); }

void Collider2D::OnEnable() { attach(); }
void Collider2D::OnDisable() { detach(); }

void Collider2D::OnDestroy() {
    detach();
    engine().unregisterCollider(this);
}

void Collider2D::attach() {
    if (inWorld_) return;
    PhysicsWorld& world = engine().physics();
    body_ = nullptr;
    // The search starts at this object and climbs. A body that is disabled, or has no valid world
    // id yet, is passed over and the next one up is tried.
    for (GameObject* o = &gameObject(); o && !body_; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>();
            rb && rb->isActiveAndEnabled() && world.isValid(rb->id_))
            body_ = rb;
    BodyId bodyId;
    if (body_) {
        bodyId = body_->id_;
    } else {
        Vec3 p = transform().position();
        ownBody_ = world.createBody(
            {.kind = BodyKind::Static, .position = {p.x, p.y}, .user = Ref<Collider2D>(this).key()});
        bodyId = ownBody_;
    }
    // Both this mark and staysHeard() look at body_, so they must come after the search above has
    // settled it.
    hearers_ = hearersMark();
    id_ = world.addCollider(bodyId, {.isTrigger = isTrigger,
                                     .layer = layer,
                                     .mask = mask.bits,
                                     .staysHeard = staysHeard(),
                                     .user = Ref<Collider2D>(this).key()});
    // The values just handed over, noted so that the next refreshIfChanged finds no difference.
    pushedTrigger_ = isTrigger;
    pushedLayer_ = layer;
    pushedMask_ = mask;
    inWorld_ = true;
    // addCollider was given no box; sync supplies it, and would return at once if inWorld_ were
    // not set by now.
    sync();
}

void Collider2D::detach() {
    if (!inWorld_) return;
    PhysicsWorld& world = engine().physics();
    world.removeCollider(id_);
    // Only a collider that found no rigid body has a body of its own. Clearing the id afterwards
    // matters, because sync compares against it to choose how to place the box.
    if (world.isValid(ownBody_)) world.destroyBody(ownBody_);
    ownBody_ = {};
    id_ = {};
    body_ = nullptr;
    inWorld_ = false;
}

// Outside the world the refresh does nothing, and the next attach reads the field instead.
void Collider2D::setTrigger(bool on) {
    isTrigger = on;
    refreshIfChanged();
}

void BoxCollider2D::setOffset(Vec2 o) {
    offset = o;
    refreshIfChanged();
}

void BoxCollider2D::setSize(Vec2 s) {
    size = s;
    refreshIfChanged();
}

// The contacts of this collider reach its own object and its body's (see Engine::dispatchContacts).
bool Collider2D::staysHeard() const {
    // Asks the component's type rather than the instance, so the answer changes only when
    // components come or go or the body changes; hearersMark watches for just that.
    auto hears = [](const GameObject& o) {
        for (const auto& c : o.components())
            if (c->type().hears.triggerStay) return true;
        return false;
    };
    return hears(gameObject()) || (body_ && hears(body_->gameObject()));
}

Collider2D::HearersMark Collider2D::hearersMark() const {
    HearersMark m{gameObject().componentsVersion(), 0, nullptr};
    // When the body sits on this same object, its version is already in the first number, and the
    // body half stays empty.
    if (body_ && &body_->gameObject() != &gameObject()) {
        m.bodyObject = &body_->gameObject();
        m.body = m.bodyObject->componentsVersion();
    }
    return m;
}

void Collider2D::refreshIfChanged() {
    if (!inWorld_) return;
    if (const HearersMark m = hearersMark(); !(m == hearers_)) {
        hearers_ = m;
        engine().physics().setColliderStaysHeard(id_, staysHeard());
    }
    // A changed trigger flag is applied by taking the collider out and adding it again. attach
    // pushes layer, mask and box too, so nothing is left to compare; id_ is assigned anew.
    if (isTrigger != pushedTrigger_) {
        detach();
        attach();
        return;
    }
    if (layer != pushedLayer_ || !(mask == pushedMask_)) {
        engine().physics().setColliderLayer(id_, layer, mask.bits);
        pushedLayer_ = layer;
        pushedMask_ = mask;
    }
    // Compares only the local offset and size. A moved or rescaled transform goes unnoticed here
    // and needs sync().
    if (!(localOffset() == pushedOffset_) || !(localSize() == pushedSize_)) {
        sync();
    }
}

void Collider2D::sync() {
    if (!inWorld_) return;
    PhysicsWorld& world = engine().physics();
    Transform& t = transform();
    Vec2 off = localOffset();
    pushedOffset_ = off;
    pushedSize_ = localSize();
    Vec3 center = t.transformPoint({off.x, off.y, 0});
    Vec3 scale = t.lossyScale();
    Vec2 sz = localSize();
    // A mirrored object has a negative scale, but a box needs a positive size: width 2 at scale
    // -1.5 gives 3.
    Vec2 size{std::fabs(sz.x * scale.x), std::fabs(sz.y * scale.y)};
    BodyId bodyId = world.colliderBody(id_);
    // A body of its own follows the transform, and the box is placed relative to it. Unrotated at
    // x = 5 with scale 2 and offset 0.5, the centre is at 6 and the box sits at 1.
    if (bodyId == ownBody_) {
        Vec3 p = t.position();
        world.setPosition(ownBody_, {p.x, p.y});
        world.setColliderBox(id_, {center.x - p.x, center.y - p.y}, size);
        return;
    }
    // Measured from where the world has the body, not from its transform, so a moved body must be
    // synced before its colliders or the difference ends up in the box's offset.
    Vec2 bodyPos = world.position(bodyId);
    world.setColliderBox(id_, {center.x - bodyPos.x, center.y - bodyPos.y}, size);
}

Box Collider2D::bounds() const {
    if (!inWorld_) {
        Vec3 p = transform().position();
        return {{p.x, p.y}, {0, 0}};
    }
    // Transform changes may still be waiting, so they are pushed before the world is asked.
    engine().syncPhysics();
    return engine().physics().colliderBounds(id_);
}

// ---- Rigidbody2D ----

void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.base<Component>()
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass);
}

void Rigidbody2D::Awake() {
    bool ok = true;
    kind_ = kindFromName(bodyType, ok);
    if (!ok)
        engine().log(gameObject().path() + ": Rigidbody2D.bodyType \"" + bodyType +
                     "\" is not dynamic, kinematic or static; taken as dynamic");
    Vec3 p = transform().position();
    // A mass of zero or less goes to the world as 1, while the field keeps what the data said.
    id_ = engine().physics().createBody({.kind = kind_,
                                         .position = {p.x, p.y},
                                         .gravityScale = gravityScale,
                                         .mass = mass > 0 ? mass : 1,
                                         .user = Ref<Rigidbody2D>(this).key()});
    // The body stays out of play until OnEnable switches it on.
    engine().physics().setBodyEnabled(id_, false);
    engine().registerBody(this);
}

namespace {
// The colliders on an object and below it, listed first (the calls may move them between bodies)
// into a list kept from call to call, so enemies coming and going allocate nothing for it; a call
// made while another is under way lists into one of its own.
template <class Fn> void forEachColliderBelow(GameObject& object, bool includeInactive, Fn&& fn) {
    static std::vector<Collider2D*> kept;
    std::vector<Collider2D*> list;
    // Taking the buffer leaves kept empty, which is what gives a nested call a list of its own.
    list.swap(kept);
    list.clear();
    object.appendComponentsInChildren<Collider2D>(list, includeInactive);
    for (Collider2D* c : list) fn(c);
    list.clear();
    // A nested call may have put its buffer in kept meanwhile; the larger one stays. The list is
    // cleared first, so no collider pointers linger between calls.
    if (list.capacity() > kept.capacity()) list.swap(kept);
}
} // namespace

void Rigidbody2D::OnEnable() {
    engine().physics().setBodyEnabled(id_, true);
    // Must come before the colliders are brought over, as their boxes are measured from the body's
    // position.
    sync();
    // Colliders that came up before this body stood on static bodies of their own: bring them over.
    forEachColliderBelow(gameObject(), false, [this](Collider2D* c) {
        if (c->inWorld_ && c->body_.get() != this) {
            Rigidbody2D* nearest = nullptr;
            for (GameObject* o = &c->gameObject(); o && !nearest; o = o->parent())
                if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) nearest = rb;
            // A collider under a closer enabled body stays with that one. One held by a body
            // further up moves here, since this body now stands between them.
            if (nearest == this) {
                c->detach();
                c->attach();
            }
        }
    });
}

void Rigidbody2D::OnDisable() { engine().physics().setBodyEnabled(id_, false); }

void Rigidbody2D::OnDestroy() {
    // Inactive objects are included so that no collider keeps this body. They detach before the
    // body is destroyed, while their ids still belong to it.
    forEachColliderBelow(gameObject(), true, [this](Collider2D* c) {
        if (c->body_.get() == this) c->detach();
    });
    engine().physics().destroyBody(id_);
    engine().unregisterBody(this);
}

BodyKind Rigidbody2D::kind() const { return kind_; }

// A body that stops being dynamic also loses its velocity. bodyType keeps its text; kind() answers
// from kind_.
void Rigidbody2D::setKind(BodyKind k) {
    kind_ = k;
    engine().physics().setKind(id_, k);
    if (k != BodyKind::Dynamic) engine().physics().setVelocity(id_, {0, 0});
}

Vec2 Rigidbody2D::velocity() const { return engine().physics().velocity(id_); }
void Rigidbody2D::setVelocity(Vec2 v) { engine().physics().setVelocity(id_, v); }
void Rigidbody2D::setGravityScale(float s) {
    gravityScale = s;
    engine().physics().setGravityScale(id_, s);
}
void Rigidbody2D::addForce(Vec2 f) { engine().physics().addForce(id_, f); }

void Rigidbody2D::sync() {
    Vec3 p = transform().position();
    engine().physics().setPosition(id_, {p.x, p.y});
}

void Rigidbody2D::noteStepStart() { stepStart_ = engine().physics().position(id_); }

// A kinematic body goes where script and what carries it take it: when something above it moved
// it during the step (its parent's own body falling), it keeps that move and takes only what the
// step did to the body (its velocity); put back where the step found the body, it would stay
// behind its parent. A dynamic body is the world's, and an untouched transform takes the body's
// place exactly.
void Rigidbody2D::pullBack() {
    if (kind_ == BodyKind::Static || !isActiveAndEnabled()) return;
    const Vec2 p = engine().physics().position(id_);
    const Vec3 cur = transform().position();
    // Say the step began at x = 2, the parent took the transform to 3 and velocity took the body
    // to 2.5: the result is 3 + (2.5 - 2) = 3.5.
    const bool carried = kind_ == BodyKind::Kinematic && (cur.x != stepStart_.x || cur.y != stepStart_.y);
    const Vec2 to = carried ? Vec2{cur.x + (p.x - stepStart_.x), cur.y + (p.y - stepStart_.y)} : p;
    // A body that did not move leaves its transform unwritten. Otherwise only x and y change and z
    // is kept.
    if (to.x == cur.x && to.y == cur.y) return;
    transform().setPosition({to.x, to.y, cur.z});
}

} // namespace engine
