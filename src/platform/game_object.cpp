/*
 * Turns local position, Euler angles and scale into world matrices and back, and keeps the object
 * tree with its active states. World reads climb the parent chain through world(), which reuses a
 * cached matrix while the local values and the parent's version still match. World writes undo the
 * parent's matrix or rotation and store local values, and every setter ends in changed(), so the
 * owning object can report the move to physics. setParent joins both halves: it reads world
 * values, relinks, writes them back, then brings the active state into line with the new parent.
 */
#include "platform/game_object.h"

#include <cmath>
#include <cstring>

#include "platform/check.h"
#include "platform/engine.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Rotation for Euler angles applied z, then x, then y: R = Ry * Rx * Rz.
void rotationMatrix(Vec3 e, float r[3][3]) {
    // Nearly everything faces right (no turn) or left (a half turn about y): no trigonometry then.
    if (e.x == 0 && e.z == 0 && (e.y == 0 || e.y == 180 || e.y == -180)) {
        // The cosine of y: a half turn negates the x and z axes and leaves y alone, so (1, 2, 0)
        // becomes (-1, 2, 0).
        float c = e.y == 0 ? 1.0f : -1.0f;
        r[0][0] = c, r[0][1] = 0, r[0][2] = 0;
        r[1][0] = 0, r[1][1] = 1, r[1][2] = 0;
        r[2][0] = 0, r[2][1] = 0, r[2][2] = c;
        return;
    }
    float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // Exact half and quarter turns keep mirrored positions exact (no 1e-8 drift after a flip).
    auto snap = [](float& v) {
        // In floats the cosine of 90 degrees comes out near -4e-8; this makes it 0.
        if (std::fabs(v) < 1e-7f) v = 0;
        if (std::fabs(v - 1) < 1e-7f) v = 1;
        if (std::fabs(v + 1) < 1e-7f) v = -1;
    };
    for (float* v : {&cx, &sx, &cy, &sy, &cz, &sz}) snap(*v);
    r[0][0] = cy * cz + sy * sx * sz;
    r[0][1] = -cy * sz + sy * sx * cz;
    r[0][2] = sy * cx;
    r[1][0] = cx * sz;
    r[1][1] = cx * cz;
    r[1][2] = -sx;
    r[2][0] = -sy * cz + cy * sx * sz;
    r[2][1] = sy * sz + cy * sx * cz;
    r[2][2] = cy * cx;
}

float normalizeDegrees(float d) {
    // fmod keeps the sign, so -90 stays -90 here and the next line makes it 270.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // Snap round-off so a half turn reads 180, not 179.99998.
    float r = std::round(d * 1000.0f) / 1000.0f;
    if (std::fabs(r - d) < 1e-3f) d = r;
    // Rounding can reach the top of the range: 359.9999 becomes 360, which must read 0 to stay
    // within [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// Reads the angles back out of the products rotationMatrix writes: m[1][2] is -sin x, and the cos
// x shared by the other pairs cancels in atan2. x is taken between -90 and 90 before normalizing,
// so (180, 0, 0) comes back as the equal rotation (0, 180, 180).
Vec3 eulerFromRotation(const float m[3][3]) {
    // Round-off can push the sine just past 1, where asin would give NaN.
    float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // With x at a quarter turn, y and z turn about the same axis and only their combination
        // can be read. z is set to 0 and y takes it all: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    return {normalizeDegrees(x / kDegToRad), normalizeDegrees(y / kDegToRad),
            normalizeDegrees(z / kDegToRad)};
}

// Written out, as every moved child's matrix is made again with it: each sum is added in the same
// order as the plain loop over k would (from 0, or from a's translation), so it gives the same bits.
Transform::Matrix multiply(const Transform::Matrix& a, const Transform::Matrix& b) {
    Transform::Matrix r;
    for (int i = 0; i < 3; ++i) {
        const float* ai = a.m[i];
        auto sum = [&](int j, float start) {
            return start + ai[0] * b.m[0][j] + ai[1] * b.m[1][j] + ai[2] * b.m[2][j];
        };
        r.m[i][0] = sum(0, 0.0f);
        r.m[i][1] = sum(1, 0.0f);
        r.m[i][2] = sum(2, 0.0f);
        // The unstored bottom row counts as 0 0 0 1, so b's translation is turned and scaled by a,
        // then a's own is added.
        r.m[i][3] = sum(3, ai[3]);
    }
    return r;
}

// Inverts the 3x3 part by cofactors over the determinant. A flattened matrix, such as one with a
// scale of 0 on an axis, returns false and leaves `out` untouched, so callers must test the
// result.
bool invert(const Transform::Matrix& a, Transform::Matrix& out) {
    const float(*m)[4] = a.m;
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    float r[3][3];
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out.m[i][j] = r[i][j];
        // Undoes the translation after the inverse turn and scale: scale 2 with offset 6 inverts
        // to scale 0.5 with offset -3, so 10 goes back to 2.
        out.m[i][3] = -(r[i][0] * m[0][3] + r[i][1] * m[1][3] + r[i][2] * m[2][3]);
    }
    return true;
}
} // namespace

Vec3 Transform::Matrix::apply(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation but still applies scale, so the result's length can differ from d's.
Vec3 Transform::Matrix::applyDirection(Vec3 d) const {
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

// Lengths carry no sign: an axis mirrored by a scale of -1 reads as 1.
Vec3 Transform::Matrix::scale() const {
    auto col = [&](int i) { return std::sqrt(m[0][i] * m[0][i] + m[1][i] * m[1][i] + m[2][i] * m[2][i]); };
    return {col(0), col(1), col(2)};
}

Transform* Transform::parent() const { return owner_->parent() ? &owner_->parent()->transform : nullptr; }

namespace {
uint32_t bitsOf(float f) {
    uint32_t u;
    // Copied, as reading a float through an integer pointer is undefined behaviour in C++.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Bitwise, so a sign of zero or a NaN that would make a different matrix is a change too.
bool sameBits(Vec3 a, Vec3 b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z);
}

// Starts at 1, which leaves 0 to mean "never made". One counter serves all transforms, so two
// matrices never share a version. It is not synchronised, so world matrices must be made on one
// thread.
uint64_t nextWorldVersion() {
    static uint64_t last = 0;
    return ++last;
}
} // namespace

// Asked for many times a frame and mostly unchanged: the check stays short, the making apart.
const Transform::Matrix& Transform::world() const {
    const Transform* p = parent();
    const Matrix* parentWorld = p ? &p->world() : nullptr; // brings the parent's up to date first
    // Read only after p->world() above, which may have just given the parent a new version.
    const uint64_t parentVersion = p ? p->cache_.version : 0;
    const WorldCache& c = cache_;
    // A change anywhere above reaches this test, since each remade ancestor takes a new version
    // and so forces its child to remake. The version starts at 0, so a first call always makes the
    // matrix.
    if (c.version != 0 && c.parent == p && c.parentVersion == parentVersion &&
        sameBits(c.position, localPosition_) && sameBits(c.euler, localEuler_) &&
        sameBits(c.scale, localScale_))
        return c.matrix;
    return remakeWorld(parentWorld, parentVersion);
}

const Transform::Matrix& Transform::remakeWorld(const Matrix* parentWorld, uint64_t parentVersion) const {
    float r[3][3];
    rotationMatrix(localEuler_, r);
    Matrix local{};
    const float s[3] = {localScale_.x, localScale_.y, localScale_.z};
    // Scales column j by the scale of axis j, so a point is scaled first, then turned, then moved.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) local.m[i][j] = r[i][j] * s[j];
    local.m[0][3] = localPosition_.x;
    local.m[1][3] = localPosition_.y;
    local.m[2][3] = localPosition_.z;
    WorldCache& c = cache_;
    c.matrix = parentWorld ? multiply(*parentWorld, local) : local;
    c.position = localPosition_, c.euler = localEuler_, c.scale = localScale_;
    c.parent = parent();
    c.parentVersion = parentVersion;
    // The new version is what tells the children that their own matrices are out of date.
    c.version = nextWorldVersion();
    c.hasEuler = false;
    return c.matrix;
}

// Only the owner hears of the change; the cached matrix needs no flag, as world() compares the
// values.
void Transform::changed() {
    if (owner_) owner_->transformChanged();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    changed();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
}

Vec3 Transform::position() const {
    if (!parent()) return localPosition_;
    return world().apply({0, 0, 0});
}

// Stores the local position that lands on p: under a parent at x 10 that faces left, world x 7
// becomes local x 3. If the parent's matrix cannot be inverted, the position stays as it was.
void Transform::setPosition(Vec3 p) {
    Transform* par = parent();
    Matrix inv;
    if (!par)
        localPosition_ = p;
    else if (invert(par->world(), inv))
        localPosition_ = inv.apply(p);
    changed();
}

// A root returns its stored angles, only normalized, while a child's are worked out from its
// matrix and may be a different triple for the same rotation.
Vec3 Transform::eulerAngles() const {
    if (!parent())
        return {normalizeDegrees(localEuler_.x), normalizeDegrees(localEuler_.y),
                normalizeDegrees(localEuler_.z)};
    // Must come before the hasEuler test, because remaking the matrix clears that flag.
    const Matrix& w = world();
    if (cache_.hasEuler) return cache_.eulerAngles;
    float r[3][3];
    for (int i = 0; i < 3; ++i) {
        // Dividing each column by its length takes the scale out and leaves the rotation; a column
        // flattened to zero stays zero rather than dividing by zero.
        float len = std::sqrt(w.m[0][i] * w.m[0][i] + w.m[1][i] * w.m[1][i] + w.m[2][i] * w.m[2][i]);
        for (int j = 0; j < 3; ++j) r[j][i] = len > 0 ? w.m[j][i] / len : 0;
    }
    cache_.eulerAngles = eulerFromRotation(r);
    cache_.hasEuler = true;
    return cache_.eulerAngles;
}

void Transform::setEulerAngles(Vec3 e) {
    Transform* par = parent();
    if (!par) {
        localEuler_ = e;
    } else {
        // Local rotation = inverse(parent rotation) * wanted rotation.
        Vec3 pe = par->eulerAngles();
        float pr[3][3], wr[3][3], lr[3][3];
        rotationMatrix(pe, pr);
        rotationMatrix(e, wr);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                lr[i][j] = 0;
                // The swapped indices pr[k][i] read the parent's rotation transposed, which for a
                // pure rotation is its inverse. Under a parent turned 180 about y, a wanted y of 0
                // gives a local y of 180.
                for (int k = 0; k < 3; ++k) lr[i][j] += pr[k][i] * wr[k][j];
            }
        localEuler_ = eulerFromRotation(lr);
    }
    changed();
}

// A root keeps the sign of its scale; under a parent the values are axis lengths.
Vec3 Transform::lossyScale() const { return parent() ? world().scale() : localScale_; }

// Rebuilds the rotation from the world angles instead of using the matrix, so scale does not
// stretch the result.
Vec3 Transform::transformDirection(Vec3 local) const {
    Vec3 e = eulerAngles();
    float r[3][3];
    rotationMatrix(e, r);
    return {r[0][0] * local.x + r[0][1] * local.y + r[0][2] * local.z,
            r[1][0] * local.x + r[1][1] * local.y + r[1][2] * local.z,
            r[2][0] * local.x + r[2][1] * local.y + r[2][2] * local.z};
}

Vec3 Transform::right() const { return transformDirection({1, 0, 0}); }
Vec3 Transform::up() const { return transformDirection({0, 1, 0}); }

// In Self space the delta follows the object's facing: (1, 0, 0) on an object facing left moves it
// by -1 in world x.
void Transform::translate(Vec3 delta, Space space) {
    Vec3 d = space == Space::Self ? transformDirection(delta) : delta;
    setPosition(position() + d);
}

// Multiplying the delta on the right turns about the object's own axes. The angles are read back
// from the product, so z 350 turned by 20 is stored as 10.
void Transform::rotate(Vec3 eulerDelta) {
    float a[3][3], b[3][3], c[3][3];
    rotationMatrix(localEuler_, a);
    rotationMatrix(eulerDelta, b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            c[i][j] = 0;
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
        }
    localEuler_ = eulerFromRotation(c);
    changed();
}

Vec3 Transform::transformPoint(Vec3 local) const { return world().apply(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Matrix inv;
    // A flattened matrix has no inverse, and the answer is then the zero vector. The name is
    // qualified because the parameter `world` hides the method.
    if (!invert(Transform::world(), inv)) return {};
    return inv.apply(world);
}

// ---- GameObject ----

GameObject::~GameObject() = default;

void GameObject::transformChanged() {
    // hasPhysics_ also covers descendants, so moving a plain parent reports the colliders carried
    // below it.
    if (hasPhysics_ && inWorld_) engine_->markPhysicsDirty(this);
}

void GameObject::setActive(bool on) {
    if (on == activeSelf_) return;
    activeSelf_ = on;
    // Outside the world only the flag is kept; no component is activated or deactivated.
    if (!inWorld_) return;
    // Passes the parent's effective state, so switching on a child of an inactive parent activates
    // nothing yet.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    if (now == activeInHierarchy_) {
        // Nothing changes here, but children may still follow a change of their own flag.
        return;
    }
    // Set before the components are told, so code run from there already sees the new state; this
    // object's components go before its children's.
    activeInHierarchy_ = now;
    if (now)
        engine_->activateComponents(*this);
    else
        engine_->deactivateComponents(*this);
    for (GameObject* child : children_) child->refreshActive(now);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return; // never under its own subtree
    // Read before relinking, as all three depend on the old parent chain.
    Vec3 worldPos = transform.position();
    Vec3 worldEuler = transform.eulerAngles();
    Vec3 worldScale = transform.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (inWorld_) {
        // The engine's root list holds only objects in the world without a parent, so relinking
        // must keep it in step on both sides of the move.
        auto& roots = engine_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (inWorld_)
        engine_->roots_.push_back(this);
    if (worldPositionStays) {
        transform.setPosition(worldPos);
        transform.setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5; a parent scale of 0 keeps the
        // world value undivided.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // The new ancestors must carry the flag too, or moving them would not reach physics through
    // transformChanged.
    if (hasPhysics_)
        for (GameObject* p = parent_; p; p = p->parent_) p->hasPhysics_ = true;
    // Needed even when the local values were kept, since the new parent alone moves the object in
    // the world.
    transform.changed();
    // The new parent may be inactive where the old one was not, or the reverse; the whole subtree
    // follows.
    if (inWorld_) refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        // Skips empty parts, so "/Arm//Hand" finds the same object as "Arm/Hand".
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        // Takes the first live child of that name, active or not, and never backtracks: with two
        // children called "Arm", only the first is searched for "Hand".
        for (GameObject* c : cur->children_)
            if (c->name == part && !c->destroying_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

// Starts with the root's own name, which find() on that root does not expect: "Root/Arm" is found
// there as "Arm". Siblings with the same name share a path.
std::string GameObject::path() const {
    std::string p = name;
    for (GameObject* a = parent_; a; a = a->parent_) p = a->name + "/" + p;
    return p;
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

// Matches by registered type, derived kinds included, and the first in the list wins; unlike the
// template GetComponent, it keeps no answer.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_->isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::getComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // Objects outside the world are never active in the hierarchy, so they skip this test and can
    // still be searched.
    if (!includeInactive && inWorld_ && !activeInHierarchy_) return nullptr;
    if (Component* c = getComponent(type)) return c;
    for (GameObject* child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (Component* c = child->getComponentInChildren(type, includeInactive)) return c;
    }
    return nullptr;
}

Component* GameObject::addComponent(const TypeInfo& type) {
    // A type without a create function cannot be instantiated; the caller then gets null.
    if (!GAME_CHECK(bool(type.create), type.name + " is abstract; add one of its concrete kinds"))
        return nullptr;
    return engine_->attach(*this, type.create(), type);
}

} // namespace engine
