// Scene objects and their transforms. Objects are owned by the engine and found again by
// Ref<GameObject>; a transform's position, Euler rotation (degrees) and scale are local to its
// parent, with world read-outs. Facing left is a half turn about y.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Engine;

enum class Space { Self, World };

class Transform {
public:
    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalEulerAngles(Vec3 e);
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    // World rotation as Euler angles in [0, 360).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const;

    Vec3 right() const; // world direction of local +x: (-1,0,0) when facing left
    Vec3 up() const;
    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDelta); // about local axes, degrees
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const; // rotation only

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // A 3x4 affine matrix, rows of [x y z t].
    struct Matrix {
        float m[3][4];
        Vec3 apply(Vec3 p) const;
        Vec3 applyDirection(Vec3 d) const;
        Vec3 scale() const; // the lengths of its axes: what lossyScale reads under a parent
    };
    Matrix localToWorld() const { return world(); }

private:
    friend class GameObject;
    friend class SceneBuilder;
    friend class Engine;
    void changed();
    // The world matrix, made again only when this transform's local values, its parent or the
    // parent's own world matrix changed since it was last made; what it holds is exactly what a
    // fresh computation gives. Checked against the values themselves (not a flag every writer
    // must raise), so a scene builder writing the fields directly cannot leave it stale.
    const Matrix& world() const;
    const Matrix& remakeWorld(const Matrix* parentWorld, uint64_t parentVersion) const;
    struct WorldCache {
        Matrix matrix{};
        Vec3 position, euler, scale; // the local values the matrix was made from
        const Transform* parent = nullptr;
        uint64_t parentVersion = 0;
        uint64_t version = 0; // unique over the program's transforms; 0 before the first
        bool hasEuler = false;
        Vec3 eulerAngles; // the world Euler angles read from `matrix`, once asked for
    };
    mutable WorldCache cache_;
    GameObject* owner_ = nullptr;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1, 1, 1};
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform;

    Engine& engine() const { return *engine_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation calls Awake (first time), OnEnable and queues Start; deactivation calls OnDisable
    // and stops every routine of every component in the subtree.
    void setActive(bool on);
    bool isDestroying() const { return destroying_; }
    // This object or one below it has carried a collider or a body (it is never cleared).
    bool hasPhysics() const { return hasPhysics_; }
    bool compareTag(const std::string& t) const { return tag == t; }
    // The how-manyth object its engine made (from 1): names repeat, this never does in a run.
    uint64_t serial() const { return serial_; }
    // A copy a pool keeps for reuse across scenes (a one-shot sound's source): the pool grows to
    // what is ever needed at once, so the count of what outlives a scene load leaves it out.
    void setPooled(bool on) { pooled_ = on; }
    bool pooled() const { return pooled_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // worldPositionStays keeps the world position (and facing) across the move.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    // "Arm/Hand" relative to this object; empty path is this object.
    GameObject* find(const std::string& path) const;
    // "Root/Child/Grandchild" from the scene root.
    std::string path() const;
    GameObject* root();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or removed (see componentsVersion_).
    uint64_t componentsVersion() const { return componentsVersion_; }
    Component* getComponent(const TypeInfo& type) const;
    Component* getComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;

    // Resolved once per kind and kept until a component is added or removed, so a look every frame
    // costs a short scan of pointers and no cast.
    template <class T> T* GetComponent() const {
        const std::type_info* kind = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.kind == kind) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({kind, found});
        return found;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same appended to the caller's buffer, for a look every frame without allocating.
    template <class T>
    void appendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collectInChildren<T>(out, includeInactive);
    }

    // Adds a component; it is awake at once when the object is active (Start comes next frame).
    template <class T> T* AddComponent() { return static_cast<T*>(addComponent(requireType<T>())); }
    Component* addComponent(const TypeInfo& type);

    // Name of the template this object was made from ("" for scene objects).
    const std::string& templateName() const { return templateName_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    // Room for the first few lookups comes with the object, so the first look at a new object's
    // parts (often from drawing, which must not allocate) takes nothing from the heap.
    explicit GameObject(Engine& engine) : engine_(&engine) { lookups_.reserve(kReservedLookups); }
    static constexpr size_t kReservedLookups = 4;
    template <class T> static const TypeInfo& requireType() { return TypeRegistry::global().add<T>(); }
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_) child->collectInChildren<T>(out, includeInactive);
    }
    void refreshActive(bool parentActive);
    void transformChanged();
    void componentsChanged() {
        lookups_.clear();
        componentsVersion_ = ++lastComponentsVersion_;
    }

    // GetComponent's answers (null ones too) by the C++ type asked for.
    struct Lookup {
        const std::type_info* kind;
        void* found;
    };
    mutable std::vector<Lookup> lookups_;
    // Unique over the program's objects, new at every change of an object's components: whoever
    // keeps something derived from them (the colliders' "does anyone hear stays") asks again.
    uint64_t componentsVersion_ = 0;
    static inline uint64_t lastComponentsVersion_ = 0;

    Engine* engine_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string templateName_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // false until the engine adds it to the world
    bool inWorld_ = false;
    bool destroying_ = false;
    bool freed_ = false; // torn down; the engine lets go of it at the end of the flush
    bool dontDestroyOnLoad_ = false;
    bool hasPhysics_ = false; // this object or a descendant carries a collider or a body
    bool physicsDirty_ = false;
    uint64_t createdFrame_ = 0;
    uint64_t serial_ = 0;
    bool pooled_ = false;
};

} // namespace engine
