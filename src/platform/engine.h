// The engine: owns every scene object, runs the frame, loads scenes and templates.
//
// One frame, in this order (the game's timing relies on it):
//  1. platform events are already in Input (a focus change not yet heard reaches OnApplicationFocus;
//     while a full-screen advertisement is on screen its keys are dropped; the game pad's presses
//     become the game's input (onPadInput); a press goes to the topmost widget under it, which
//     consumes it); the ads SDK's events are dispatched
//  2. fixed steps, one per 0.02 s of game time accumulated (none at time scale 0): FixedUpdate,
//     physics step, trigger and collision callbacks
//  3. Start for components that have not had it (objects made during a frame start the next one)
//  4. Update of every active, enabled, started component, in creation order
//  5. timed routines whose wait ended resume
//  6. animators advance and fire their events
//  7. LateUpdate
//  8. drawing; the visibility test for objects that go when no longer seen
//  9. deferred work: destruction of objects, then a requested scene load
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/pad_focus.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/scene_data.h"
#include "platform/services.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace engine {

class Animator;
class Camera;
class Collider2D;
class Rigidbody2D;
class Renderer;
class SceneBuilder;

struct InstantiateOptions {
    Vec3 position;
    Vec3 rotation; // Euler degrees
    GameObject* parent = nullptr;
};

class Engine {
public:
    explicit Engine(Services& services);
    ~Engine();
    Engine(const Engine&) = delete;

    Services& services() { return services_; }
    Time time;
    Input input;
    // The pad's focus mark on the screen's buttons (menus and panels); the painter draws it.
    PadFocus padFocus;
    PhysicsWorld& physics() { return physics_; }
    RoutineScheduler& routines() { return routines_; }
    AssetLibrary& assets() { return *assets_; }

    // ---- objects ----
    // A new, active, empty object in the world.
    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // Builds a copy of a template; its components are awake when this returns. Null (and a log
    // line) when the template is missing or broken.
    GameObject* instantiate(const TemplateRef& t, const InstantiateOptions& options = {});
    GameObject* instantiate(const TemplateRef& t, Vec3 position, Vec3 rotation = {});
    // Takes effect at the end of the frame (or after `delay` seconds of game time); from the call
    // on, the object takes no part in updates, routines, contacts or animation events.
    void destroy(GameObject* obj, float delay = 0);
    void destroy(Component* component);
    // Destroyed at the end of the first frame in which no camera sees its renderers.
    void destroyWhenInvisible(GameObject* obj);
    void dontDestroyOnLoad(GameObject* obj);

    GameObject* find(const std::string& path) const; // from a root: "UI/GameOverPanel"
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    // The same into the caller's buffer (emptied first), for a look every frame without allocating.
    void findAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    template <class T> T* findObjectOfType() const {
        for (Component* c : components_)
            if (c && !c->destroying_)
                if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Calls `op` on every component of `obj` that has it (the most derived override runs).
    // Returns how many components took it. Inactive or destroyed objects take nothing.
    int sendMessage(GameObject& obj, const std::string& op, const Arg& arg = {});

    // ---- scenes ----
    void registerScene(int number, const std::string& assetName);
    // Both take effect after the frame, so the rest of the caller's work still runs.
    void loadScene(int number);
    void reloadScene();
    int currentScene() const { return currentScene_; }
    // Loads at once: the start of the application, and tests. False (and a log line) on bad data.
    bool loadSceneNow(int number);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The last data fault met (a broken scene or template), for runners that must fail loudly.
    const std::vector<DataError>& dataErrors() const { return dataErrors_; }
    // Records a data fault found outside scene loading (a controller, a table) and logs it.
    void reportDataError(const DataError& error);

    // ---- the frame ----
    void frame(double realDeltaSeconds);
    // The application lost or regained focus: every live component hears it at once through
    // OnApplicationFocus, once per change. Backends and runners call this; a backend that only
    // tells Input is heard at the start of the next frame.
    void setApplicationFocus(bool focused);
    // A full-screen advertisement or video of the network is on screen (it takes every key).
    bool adCoversScreen() const;
    std::function<void(Engine&)> onDraw;       // step 8; the headless backend counts, others draw
    std::function<void(Engine&)> onFrameStart; // after Input is in, before ads events (step 1)
    // Turns this frame's pad presses into the game's input, before presses reach the widgets
    // (step 1). Without one, the pad moves padFocus over whatever buttons are up.
    std::function<void(Engine&)> onPadInput;

    // ---- physics as the game uses it ----
    // Ray along ±x from `origin`; every collider met on the layers of `mask`, nearest first (see
    // physics.h).
    int raycast(Vec2 origin, float direction, float length, RayHit* hits, int capacity,
                LayerMask mask = kEveryLayer);
    Collider2D* colliderOf(const RayHit& hit) const;

    Camera* mainCamera() const;
    // Whether the main camera shows this renderer now (active, and its box in the view).
    bool showsNow(const Renderer& r);
    // From now on the visibility pass keeps the renderer's isVisible() up to date.
    void watchVisibility(Renderer& r);

    // ---- trace and log ----
    // Lines are built only when someone reads them: callers test tracing() before making fields.
    void trace(const char* kind, nlohmann::json fields = nlohmann::json::object());
    // The same line written field by field into kept buffers, for events of every frame: nothing
    // is allocated. `e.traceLine("anim").path("object", obj).text("state", s);` The line goes
    // out at the end of the statement; without a reader it is never built.
    TraceLine traceLine(const char* kind);
    bool tracing() const { return services_.trace && services_.trace->wantsLines(); }
    // An event a run's summary counts: its line when traced, else only a tally (no line is built).
    // `fields(TraceLine&)` adds the line's fields.
    template <class Fields> void countEvent(const char* kind, Fields&& fields) {
        if (tracing()) {
            TraceLine line = traceLine(kind);
            fields(line);
        } else if (services_.trace) {
            services_.trace->count(kind);
        }
    }
    void log(const std::string& text);

    // Internal to the engine's own components.
    void registerCollider(Collider2D* c);
    void unregisterCollider(Collider2D* c);
    void registerBody(Rigidbody2D* b);
    void unregisterBody(Rigidbody2D* b);
    void markPhysicsDirty(GameObject* obj);
    // Something may be ready for Start by the next frame (made, enabled or activated now).
    void startsMayBeReady() { scanStartsUntil_ = time.frameCount + 1; }
    void syncPhysics();
    size_t objectCount() const { return objects_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneBuilder;

    GameObject* newObject(const std::string& name, GameObject* parent);
    Component* attach(GameObject& obj, std::unique_ptr<Component> c, const TypeInfo& type);
    void enterWorld(GameObject& root);
    void activateComponents(GameObject& obj);
    void deactivateComponents(GameObject& obj);
    void runFixedStep();
    template <void (Component::*Step)()> void runStep(const std::vector<Component*>& takers);
    void dispatchContacts();
    void runStarts();
    void advanceAnimators();
    void checkVisibility();
    void flushDestroyed();
    void stopRoutinesLeftOnFreed();
    void hearFocus();
    void hearPad();
    void destroyNow(GameObject* obj, bool tracing);
    void forgetComponent(Component* c);
    void releaseFreed();
    void compactComponents();
    void unloadScene();
    bool buildScene(int number);

    Services& services_;
    TraceLineText traceText_;
    PhysicsWorld physics_;
    RoutineScheduler routines_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<SceneBuilder> templateBuilder_; // every instantiate's, kept warm
    bool templateBuilderBusy_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_; // every object, creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_; // creation order; null once destroyed
    // The same, only those whose type has the step: most components have none of the three.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Animator*> animators_;
    std::vector<Renderer*> renderers_; // the ones the visibility pass keeps up (watchVisibility)
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<GameObject*> physicsDirty_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> flushingComponents_;
    std::vector<GameObject*> flushingObjects_;
    struct Delayed {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<Delayed> delayedDestroy_;
    std::vector<Ref<GameObject>> destroyWhenInvisible_;
    // Lists a walk over a subtree works in, lent out for the walk and handed back after it, so a
    // frame that makes and destroys objects allocates nothing for them; a walk begun inside another
    // (a hook destroying more) finds the buffer lent out and works in a fresh one.
    template <class T> class KeptBuffer {
    public:
        explicit KeptBuffer(std::vector<T>& home) : home_(home) {
            list_.swap(home_);
            list_.clear();
        }
        ~KeptBuffer() {
            list_.clear();
            if (list_.capacity() > home_.capacity()) list_.swap(home_);
        }
        KeptBuffer(const KeptBuffer&) = delete;
        std::vector<T>* operator->() { return &list_; }
        std::vector<T>& operator*() { return list_; }

    private:
        std::vector<T>& home_;
        std::vector<T> list_;
    };
    std::vector<GameObject*> destroyWalk_, enterWalk_, teardownWalk_, teardownSubtree_;
    std::vector<Renderer*> watchedRenderers_;
    std::vector<const Component*> leftRoutineOwners_;
    bool componentsHaveHoles_ = false;
    uint64_t objectsMade_ = 0;
    bool haveFreed_ = false;
    uint64_t scanStartsUntil_ = 1;
    mutable Ref<Camera> mainCamera_;
    double fixedAccumulator_ = 0;
    bool focusHeard_ = true; // the focus components were last told of

    std::map<int, std::string> sceneAssets_;
    int currentScene_ = -1;
    int pendingScene_ = -1;
    bool quitRequested_ = false;
    std::vector<DataError> dataErrors_;
};

// The "static Instance; a later copy destroys its own object" pattern, for managers that live
// across scenes. Call from Awake; returns false when this copy lost and is on its way out.
template <class T> bool claimInstance(Ref<T>& slot, T* self) {
    T* current = slot.get();
    if (current && current != self) {
        self->engine().destroy(&self->gameObject());
        return false;
    }
    slot = self;
    return true;
}

} // namespace engine
