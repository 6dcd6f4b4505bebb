// A component: the unit of game behaviour. The engine calls its hooks in the order of the frame
// (see engine.h); a derived component that defines its own hook replaces the base's wholesale.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "platform/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    static constexpr const char* typeName = "Component";
    static void describe(TypeBuilder<Component>& t);

    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void OnBecameInvisible() {}
    // The application lost or regained focus (a window left, a page hidden); see
    // Engine::setApplicationFocus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    // Calls OnEnable/OnDisable when the object is active. Routines keep running either way.
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // ---- routines (see routine.h) ----
    // By name: the routine registered under that name in describe(); virtual, so the most derived
    // override runs. Returns an empty handle (and logs) on an inactive object or an unknown name.
    RoutineHandle startRoutine(const std::string& name, const Arg& arg = {});
    RoutineHandle startRoutine(Routine routine, const std::string& name = {});
    void stopRoutine(RoutineHandle h);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();
    // Delayed and repeating calls of a named operation of this component, on game time.
    RoutineHandle invoke(const std::string& op, float delay);
    RoutineHandle invokeRepeating(const std::string& op, float delay, float interval);
    void cancelInvoke(const std::string& op);
    void cancelInvoke();
    bool isInvoking(const std::string& op) const;

    // Calls a named operation registered by this component's type. False if it has none.
    bool call(const std::string& op, const Arg& arg = {});

    bool started() const { return started_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool forgotten_ = false;
    uint64_t createdFrame_ = 0;
};

} // namespace engine
