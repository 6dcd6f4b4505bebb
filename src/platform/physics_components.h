// Scene-side physics: a Rigidbody2D makes its object a body of the physics world, a BoxCollider2D
// gives it (or, without a body of its own or above it, a static body of its own) an axis-aligned box.
// The engine keeps the world in step with the transforms; game code moves objects by transform.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace engine {

class Rigidbody2D;
class GameObject;

// Layer names as data writes them: "world", "fighter", "enemy", "skillObject", "pickup",
// "edgeMarker". False for any other name.
bool layerFromName(const std::string& name, Layer& out);
const char* layerName(Layer layer);

// The layers a collider meets, in data a list of layer names (absent: every layer).
struct Layers {
    LayerMask bits = kEveryLayer;
    bool operator==(const Layers&) const = default;
};

template <> struct FieldCodec<Layer> {
    static constexpr const char* kind = "layer name";
    static bool read(const nlohmann::json& j, Layer& out, FieldContext&, std::string& error);
};
template <> struct FieldCodec<Layers> {
    static constexpr const char* kind = "list of layer names";
    static bool read(const nlohmann::json& j, Layers& out, FieldContext&, std::string& error);
};
void syncSubtree(GameObject& o); // the engine's: pushes a moved subtree to the physics world

class Collider2D : public Component {
    GAME_COMPONENT(Collider2D)
public:
    bool isTrigger = false;
    // Contacts happen only between colliders whose masks name each other's layer (probes see all).
    Layer layer = Layer::World;
    Layers mask;

    // Changes to isTrigger, offset or size reach the physics world by the next fixed step, or at
    // once through these.
    void setTrigger(bool on);
    void refreshIfChanged(); // picks up field changes made since the last push (the engine calls it)

    // World box as the physics world sees it now.
    Box bounds() const;
    Rigidbody2D* attachedRigidbody() const { return body_.get(); }
    ColliderId id() const { return id_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    virtual Vec2 localOffset() const = 0;
    virtual Vec2 localSize() const = 0;

private:
    friend class Engine;
    friend class Rigidbody2D;
    friend void syncSubtree(GameObject& o);
    void attach(); // joins the nearest body at or above this object, or makes a static one
    void detach();
    void sync(); // pushes the box from the transform
    bool staysHeard() const;
    // What tells a change of the components that could hear this collider's contacts: the
    // component versions of its own object and of its body's.
    struct HearersMark {
        uint64_t own = 0, body = 0;
        const GameObject* bodyObject = nullptr;
        bool operator==(const HearersMark&) const = default;
    };
    HearersMark hearersMark() const;
    Ref<Rigidbody2D> body_;
    bool pushedTrigger_ = false;
    Layer pushedLayer_ = Layer::World;
    Layers pushedMask_;
    Vec2 pushedOffset_, pushedSize_;
    BodyId ownBody_;
    ColliderId id_;
    bool inWorld_ = false;
    // The components of this object and of its body's when it was last asked whether one hears
    // stays: a change of components asks again.
    HearersMark hearers_;
};

class BoxCollider2D : public Collider2D {
    GAME_COMPONENT(BoxCollider2D)
public:
    Vec2 offset;
    Vec2 size{1, 1};
    void setOffset(Vec2 o);
    void setSize(Vec2 s);

protected:
    Vec2 localOffset() const override { return offset; }
    Vec2 localSize() const override { return size; }
};

class Rigidbody2D : public Component {
    GAME_COMPONENT(Rigidbody2D)
public:
    // "dynamic", "kinematic" or "static" in data.
    std::string bodyType = "dynamic";
    float gravityScale = 1;
    float mass = 1;

    BodyKind kind() const;
    void setKind(BodyKind kind);
    bool isKinematic() const { return kind() == BodyKind::Kinematic; }
    void setKinematic(bool on) { setKind(on ? BodyKind::Kinematic : BodyKind::Dynamic); }
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void setGravityScale(float scale);
    // Acts for one fixed step.
    void addForce(Vec2 force);
    BodyId id() const { return id_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Engine;
    friend class Collider2D;
    friend void syncSubtree(GameObject& o);
    void sync();          // transform → body
    void noteStepStart(); // where the body stands as a step begins
    void pullBack();      // body → transform, after a step: what the step moved it
    BodyId id_;
    Vec2 stepStart_;
    BodyKind kind_ = BodyKind::Dynamic;
};

struct Collision2D {
    Collider2D* collider = nullptr; // the other object's collider
    GameObject* gameObject = nullptr;
};

} // namespace engine
