/*
 * Keeps the game's objects and components and drives them through the frame. An object is made
 * outside the world, given components by attach, and becomes live in enterWorld, which leads to
 * Awake and OnEnable; Start waits in a queue for a later frame. The frame walks lists of raw
 * component pointers, so destruction has two stages: destroy marks and queues, and flushDestroyed
 * runs the last hooks, takes the pointers out of the lists and then frees the memory. Scene loads
 * are queued too and happen at the end of the frame. Hooks may create, disable or destroy things,
 * so most loops that call them go by index and recheck state before a call.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/physics_components.h"
#include "platform/resources.h"
#include "platform/scene_builder.h"
#include "platform/ui.h"

namespace engine {

namespace {
// Raised for a scope; `on` false leaves it as it was (a nested user of a fresh builder).
struct BusyFlag {
    bool& flag;
    bool on;
    BusyFlag(bool& f, bool o) : flag(f), on(o) {
        if (on) flag = true;
    }
    ~BusyFlag() {
        // A nested user must not clear the flag here, as the outer build still relies on it.
        if (on) flag = false;
    }
};
// Frames longer than this (a debugger stop, a suspended laptop) are cut, so the game does not leap.
constexpr double kMaxFrameSeconds = 0.25;
// Fixed steps one frame may run before it gives up the backlog.
constexpr int kMaxFixedStepsPerFrame = 8;

void registerEngineTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<BoxCollider2D>();
    r.add<Rigidbody2D>();
    r.add<Camera>();
    r.add<Renderer>();
    r.add<ParticleSystem>();
    r.add<Animator>();
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<Toggle>();
    r.add<AudioSource>();
}

// AssetLibrary is given a reference, so the stand-by must outlive the engine; a function-local
// static does. Engines made without resources share it.
MemoryResources& noResources() {
    static MemoryResources none;
    return none;
}
} // namespace

Engine::Engine(Services& services)
    : services_(services),
      assets_(std::make_unique<AssetLibrary>(services.resources ? *services.resources : noResources())),
      templateBuilder_(std::make_unique<SceneBuilder>(*this)) {
    registerEngineTypes();
    time.onTimeScaleChanged = [this](float v) {
        if (tracing()) trace("timeScale", {{"value", v}});
    };
}

Engine::~Engine() {
    // Tear down like a scene unload, without tracing: every hook still sees a whole world.
    std::vector<GameObject*> roots = roots_;
    // The walk uses the copy because a hook may create a new root, and growing roots_ would break
    // an iteration over it.
    for (GameObject* r : roots) destroyNow(r, false);
    compactComponents();
    releaseFreed();
    // Objects under none of the copied roots, such as one from newObject that was not entered into
    // the world, are freed here without hooks.
    objects_.clear();
}

// ---- objects ----

GameObject* Engine::newObject(const std::string& name, GameObject* parent) {
    // The object is linked to its parent but not yet in the world. Until enterWorld marks it,
    // attach adds components without running their hooks, which lets a builder fill in fields
    // before Awake.
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this));
    GameObject* raw = obj.get();
    raw->name = name;
    raw->transform.owner_ = raw;
    raw->createdFrame_ = time.frameCount;
    raw->serial_ = ++objectsMade_;
    objects_.push_back(std::move(obj));
    // An object is on the moved list at most once: room for every object keeps a frame that
    // moves more of them than ever before from growing it.
    if (physicsDirty_.capacity() < objects_.size()) physicsDirty_.reserve(objects_.capacity());
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

// The object enters the world still empty, so components attached to it later get Awake inside
// attach if it is active.
GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
    GameObject* obj = newObject(name, parent);
    enterWorld(*obj);
    return obj;
}

// The object owns the component, while the engine's lists hold bare pointers that must be dropped
// before it is freed. On a live object Awake and OnEnable run before attach returns, so fields the
// caller sets afterwards come too late for those hooks.
Component* Engine::attach(GameObject& obj, std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* raw = c.get();
    raw->owner_ = &obj;
    raw->type_ = &type;
    raw->createdFrame_ = time.frameCount;
    obj.components_.push_back(std::move(c));
    obj.componentsChanged();
    components_.push_back(raw);
    // runStep walks these lists and nothing else, so a component whose type lacks the flag for a
    // step does not get that hook called.
    if (type.steps.update) updaters_.push_back(raw);
    if (type.steps.fixedUpdate) fixedUpdaters_.push_back(raw);
    if (type.steps.lateUpdate) lateUpdaters_.push_back(raw);
    if (auto* a = dynamic_cast<Animator*>(raw)) animators_.push_back(a);
    // The visibility pass keeps up the renderers of objects that hear OnBecameInvisible (and those
    // asked about, Renderer::isVisible): whichever of the two comes second enrols the renderer.
    if (type.hears.becameInvisible) {
        // The new component is already in components_, so one that is itself a renderer and hears
        // the hook is enrolled by this loop too.
        for (auto& other : obj.components_)
            if (auto* r = dynamic_cast<Renderer*>(other.get())) watchVisibility(*r);
    } else if (auto* r = dynamic_cast<Renderer*>(raw)) {
        for (auto& other : obj.components_)
            if (other->type_ && other->type_->hears.becameInvisible) {
                watchVisibility(*r);
                break;
            }
    }
    pendingStart_.push_back(raw);
    startsMayBeReady();
    if (obj.inWorld_ && obj.activeInHierarchy_) {
        // Raised before the call: if Awake leads to another activation, activateComponents finds
        // the flag set and does not run Awake twice.
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled the component, switched off its object or destroyed it, so all
        // three are read again.
        if (raw->enabled_ && obj.activeInHierarchy_ && !raw->destroying_) raw->OnEnable();
    }
    return raw;
}

void Engine::enterWorld(GameObject& root) {
    // Mark the whole subtree first, so hooks run below see every object in place.
    {
        KeptBuffer<GameObject*> stack(enterWalk_);
        stack->push_back(&root);
        while (!stack->empty()) {
            GameObject* o = stack->back();
            stack->pop_back();
            o->inWorld_ = true;
            for (GameObject* c : o->children_) stack->push_back(c);
        }
    }
    if (!root.parent_) roots_.push_back(&root);
    // Starting from false, an active root counts as newly activated. A root without a parent takes
    // the state above it as active.
    root.activeInHierarchy_ = false;
    root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

void Engine::activateComponents(GameObject& obj) {
    startsMayBeReady();
    // By index, since Awake or OnEnable may attach to this object and move the vector's storage
    // under an iterator.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (!obj.activeInHierarchy_) return; // a hook turned the object off again
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && obj.activeInHierarchy_ && !c->destroying_) c->OnEnable();
    }
}

void Engine::deactivateComponents(GameObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        // Deactivation stops the routines of disabled components as well, unlike
        // setEnabled(false), which leaves routines running.
        routines_.stopAll(*c);
        // Pairs with OnEnable: a component that was not awake or was disabled had no OnEnable to
        // answer, so it gets no OnDisable.
        if (c->awoken_ && c->enabled_ && !c->destroying_) c->OnDisable();
    }
}

GameObject* Engine::instantiate(const TemplateRef& t, Vec3 position, Vec3 rotation) {
    return instantiate(t, InstantiateOptions{.position = position, .rotation = rotation});
}

// Returns null when the template is unknown or its root cannot be built. Faults in single fields
// are logged and kept in dataErrors_, but the object is still made and enters the world.
GameObject* Engine::instantiate(const TemplateRef& t, const InstantiateOptions& options) {
    DataError error;
    const TemplateDesc* desc = assets_->findTemplate(t.name, &error);
    if (!desc) {
        log("Instantiate: " + error.toString());
        dataErrors_.push_back(error);
        return nullptr;
    }
    // The kept builder, unless a build is under way already (then a fresh one, as ever).
    std::unique_ptr<SceneBuilder> fresh;
    SceneBuilder* builder = templateBuilder_.get();
    if (templateBuilderBusy_) {
        fresh = std::make_unique<SceneBuilder>(*this);
        builder = fresh.get();
    }
    GameObject* root = nullptr;
    {
        // Covers building and field setting but not enterWorld. An Awake that instantiates
        // something therefore finds the kept builder free again, while a build nested inside this
        // scope takes a fresh one and leaves the flag alone.
        BusyFlag busy(templateBuilderBusy_, !fresh);
        builder->reset();
        root = builder->buildTemplate(*desc, options.parent);
        if (!root) return nullptr;
        // Placed before enterWorld, so Awake and OnEnable already see the requested position and
        // rotation.
        root->transform.setPosition(options.position);
        root->transform.setEulerAngles(options.rotation);
        if (!builder->applyFields()) {
            for (const DataError& e : builder->errors()) log(e.toString());
            dataErrors_.insert(dataErrors_.end(), builder->errors().begin(), builder->errors().end());
        }
        builder->reset();
    }
    enterWorld(*root);
    if (tracing())
        traceLine("spawn")
            .text("name", root->name)
            .text("template", t.name)
            .text("tag", root->tag)
            .number("x", root->transform.position().x);
    // A hook run by enterWorld may have destroyed the object already. That marks and queues it, so
    // the pointer stays readable until the next flush.
    return root;
}

void Engine::destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (delay > 0) {
        // The deadline is in game time and stands still while the time scale is 0. The Ref lets
        // the entry lapse if the object goes sooner by another way.
        delayedDestroy_.push_back({Ref<GameObject>(obj), time.time + delay});
        return;
    }
    KeptBuffer<GameObject*> stack(destroyWalk_);
    stack->push_back(obj);
    while (!stack->empty()) {
        GameObject* o = stack->back();
        stack->pop_back();
        // The whole subtree is marked at once, so its components get no more steps this frame
        // although their memory lives until the flush.
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            routines_.stopAll(*c);
        }
        for (GameObject* ch : o->children_) stack->push_back(ch);
    }
    // The top object alone is queued, because destroyNow walks the subtree itself. A child
    // destroyed earlier stands earlier in the queue and is unlinked from its parent before the
    // parent's turn, so it is not torn down twice.
    pendingDestroy_.push_back(obj);
}

void Engine::destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    routines_.stopAll(*c);
    // The component stays in its object's list until flushDestroyed; meanwhile the destroying_
    // mark keeps the frame's steps away from it.
    pendingComponentDestroy_.push_back(c);
}

void Engine::destroyWhenInvisible(GameObject* obj) {
    // An object may be listed twice: after one entry destroys it, checkVisibility drops the other
    // because the object is gone or marked.
    if (obj) destroyWhenInvisible_.push_back(Ref<GameObject>(obj));
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The mark goes on the root because unloadScene looks at roots alone, so the whole tree
    // survives along with the object asked for.
    GameObject* r = obj->root();
    r->dontDestroyOnLoad_ = true;
}

// Takes a path such as "Level/Door/Handle": "Level" is matched against the roots and "Door/Handle"
// is searched below the match. Without a slash the whole text is a root name. If several roots
// share the name, a failed search below one goes on to the next. Inactive roots are found too.
GameObject* Engine::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != first || r->destroying_) continue;
        if (slash == std::string::npos) return r;
        if (GameObject* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// Scans in creation order, so the oldest active match wins. The cost grows with the number of
// objects, whether or not they carry the tag.
GameObject* Engine::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->inWorld_ && o->activeInHierarchy_ && !o->destroying_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void Engine::findAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    // Clearing keeps the caller's capacity, so a vector passed in again and again soon stops
    // allocating.
    out.clear();
    for (auto& o : objects_)
        if (o->inWorld_ && o->activeInHierarchy_ && !o->destroying_ && o->tag == tag) out.push_back(o.get());
}

// Returns how many components took the message. A disabled component still receives it, since
// enabled_ is not consulted; an inactive or dying object receives nothing.
int Engine::sendMessage(GameObject& obj, const std::string& op, const Arg& arg) {
    if (!obj.activeInHierarchy_ || obj.destroying_) return 0;
    Ref<GameObject> self(&obj);
    int taken = 0;
    // Components attached by an operation are past n and are not asked. The live size is checked
    // too in case the list shrinks, and the Ref ends the loop if the object itself is freed.
    size_t n = obj.components_.size();
    for (size_t i = 0; i < n && self && i < obj.components_.size(); ++i) {
        Component* c = obj.components_[i].get();
        if (c->destroying_) continue;
        if (const OpInfo* info = c->type_->findOp(op)) {
            info->call(*c, arg);
            ++taken;
        }
    }
    return taken;
}

// ---- scenes ----

void Engine::registerScene(int number, const std::string& assetName) { sceneAssets_[number] = assetName; }

// Takes effect at the end of the frame, so the last request made in a frame wins. A negative
// number means no request is pending.
void Engine::loadScene(int number) { pendingScene_ = number; }

// currentScene_ changes once a scene's description has been found, so after a failed load this
// asks for the last scene that was found.
void Engine::reloadScene() { pendingScene_ = currentScene_; }

bool Engine::loadSceneNow(int number) {
    // The old scene goes before the new one is looked up. If the lookup fails, what remains is the
    // objects that survive unloading.
    unloadScene();
    // Counted after the unload and before the build, so the new scene's own objects are not in
    // these figures.
    long long kept = 0, pooled = 0;
    if (tracing())
        for (const auto& o : objects_) ++(o->pooled_ ? pooled : kept);
    const bool ok = buildScene(number);
    // What outlived the unload is what lives across scenes (the managers): a count that grows from
    // one load to the next is a leak of objects no scene ever takes back.
    if (ok && tracing())
        traceLine("sceneObjects")
            .integer("n", number)
            .integer("kept", kept)
            .integer("pooled", pooled)
            .integer("objects", (long long)objects_.size());
    return ok;
}

void Engine::unloadScene() {
    std::vector<GameObject*> roots = roots_;
    for (GameObject* r : roots)
        if (!r->dontDestroyOnLoad_ && !r->destroying_) destroy(r);
    // Flushed here and not at the frame's end, so the next scene's hooks do not meet the old
    // scene's objects.
    flushDestroyed();
}

// False has two meanings: an unknown number or a missing scene builds nothing, while a field fault
// is reported and leaves the scene built and running.
bool Engine::buildScene(int number) {
    auto it = sceneAssets_.find(number);
    if (it == sceneAssets_.end()) {
        DataError e{"", "", "", "no scene number " + std::to_string(number) + " is registered"};
        log(e.toString());
        dataErrors_.push_back(e);
        return false;
    }
    DataError error;
    const SceneDesc* desc = assets_->findScene(it->second, &error);
    if (!desc) {
        log("LoadScene: " + error.toString());
        dataErrors_.push_back(error);
        return false;
    }
    // Set before the roots enter, so their Awake already finds the new scene as the current one.
    currentScene_ = number;
    trace("scene", {{"n", number}});
    SceneBuilder builder(*this);
    std::vector<GameObject*> roots = builder.buildScene(*desc);
    bool ok = builder.applyFields();
    if (!ok) {
        for (const DataError& e : builder.errors()) log(e.toString());
        dataErrors_.insert(dataErrors_.end(), builder.errors().begin(), builder.errors().end());
    }
    // Fields of the whole scene are set by now, but roots enter one at a time. An Awake in the
    // first root cannot find later roots by name or tag, as find and findWithTag see only what has
    // entered; such lookups belong in Start.
    for (GameObject* r : roots) enterWorld(*r);
    return ok;
}

// ---- the frame ----

void Engine::hearPad() {
    if (tracing())
        for (int b = 0; b < kPadButtonCount; ++b)
            if (input.padPressed(PadButton(b))) traceLine("pad").text("button", padButtonName(PadButton(b)));
    // A handler replaces the built-in focus navigation altogether; one that still wants it must
    // call padFocus.navigate itself.
    if (onPadInput)
        onPadInput(*this);
    else
        padFocus.navigate(*this);
}

void Engine::frame(double realDelta) {
    // The cut applies to unscaled time as well: a stall of 2 seconds advances both clocks by at
    // most 0.25 before scaling. A negative delta counts as 0.
    realDelta = std::clamp(realDelta, 0.0, kMaxFrameSeconds);
    ++time.frameCount;
    time.unscaledDeltaTime = float(realDelta);
    time.deltaTime = float(realDelta * time.timeScale());
    // Adds the rounded float, not the exact product, so game time equals the sum of the deltas
    // that components were given.
    time.time += double(time.deltaTime);
    time.unscaledTime += realDelta;
    // Set this early because hooks that run before step 5 may start routines, which should count
    // from this frame's time.
    routines_.setClock(time.frameCount, time.time, time.unscaledTime);

    // 1. platform events are in; ads events arrive here, on the main thread
    if (onFrameStart) onFrameStart(*this);
    hearFocus();
    // What the player saw last frame decides: a key pressed over an advertisement is its own.
    if (adCoversScreen()) input.dropKeys();
    hearPad();
    dispatchPointerToUi(*this);
    if (services_.ads) {
        // Advertisements get real time, so they go on while the time scale is 0.
        services_.ads->tick(realDelta);
        services_.ads->dispatchEvents();
    }

    // 2. fixed steps on game time
    fixedAccumulator_ += double(time.deltaTime);
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried to the next
    // frame. The tiny allowance keeps rounding from putting off a step that is due by a hair. At
    // time scale 0 nothing is added and no new step falls due.
    while (fixedAccumulator_ + 1e-9 >= double(time.fixedDeltaTime)) {
        fixedAccumulator_ -= double(time.fixedDeltaTime);
        if (++steps > kMaxFixedStepsPerFrame) {
            // A frame of 0.25 with a step of 0.02 owes twelve steps: eight run, the ninth pass
            // lands here and the remaining time is dropped. Without this a slow frame would leave
            // more work for the next one and the game could not catch up.
            fixedAccumulator_ = 0;
            break;
        }
        runFixedStep();
    }

    // 3. Start
    runStarts();

    // 4. Update, in creation order; objects made during this loop wait for the next frame
    runStep<&Component::Update>(updaters_);

    // 5. routines
    routines_.setClock(time.frameCount, time.time, time.unscaledTime);
    routines_.resumeDue();

    // 6. animators
    advanceAnimators();

    // 7. LateUpdate
    runStep<&Component::LateUpdate>(lateUpdaters_);

    // 8. drawing and visibility
    if (onDraw) onDraw(*this);
    checkVisibility();

    // 9. deferred work
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (!delayedDestroy_[i].obj) {
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
        } else if (time.time + 1e-9 >= delayedDestroy_[i].at) {
            // Taken out before the erase, which moves another entry into this slot. The index
            // stays put so that entry is looked at next.
            GameObject* o = delayedDestroy_[i].obj.get();
            delayedDestroy_.erase(delayedDestroy_.begin() + long(i));
            destroy(o);
        } else {
            ++i;
        }
    }
    flushDestroyed();
    if (pendingScene_ >= 0) {
        int n = pendingScene_;
        // Cleared before loading: if a hook of the new scene asks for another load, the request is
        // kept for the next frame.
        pendingScene_ = -1;
        loadSceneNow(n);
    }
    input.endFrame();
}

void Engine::setApplicationFocus(bool focused) {
    input.setFocus(focused);
    hearFocus();
}

void Engine::hearFocus() {
    // Both setApplicationFocus and the frame come through here. Comparing with the last state
    // reported gives one call per change, whichever of them notices it first.
    if (input.hasFocus() == focusHeard_) return;
    focusHeard_ = input.hasFocus();
    // Components made by a hook are past n and are not told. Entries can be null where
    // forgetComponent has cleared them.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && c->enabled_ && !c->destroying_ && c->owner_->activeInHierarchy_)
            c->OnApplicationFocus(focusHeard_);
    }
}

bool Engine::adCoversScreen() const {
    if (!services_.ads) return false;
    AdsOnScreen shown = services_.ads->onScreen();
    return shown.promotion || shown.video;
}

// Those made during the walk are past its end: they wait for the next frame.
template <void (Component::*Step)()> void Engine::runStep(const std::vector<Component*>& takers) {
    // A component needs started_ before it gets any step. Fixed steps come before runStarts in the
    // frame, so a new component has its first Update in the frame of its Start but its first
    // FixedUpdate no sooner than the next frame.
    for (size_t i = 0, n = takers.size(); i < n; ++i) {
        Component* c = takers[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->owner_->activeInHierarchy_) (c->*Step)();
    }
}

void Engine::runFixedStep() {
    time.inFixedStep = true;
    float frameDelta = time.deltaTime;
    // Hooks that read deltaTime during a fixed step get the step's length. The frame's own value
    // is put back below, since Update and the animators need it.
    time.deltaTime = time.fixedDeltaTime;
    time.fixedTime += double(time.fixedDeltaTime);
    runStep<&Component::FixedUpdate>(fixedUpdaters_);
    // The order matters: changes made by FixedUpdate must reach the physics world before it steps,
    // and the bodies take their results back before the contact hooks run, so those hooks see the
    // objects where the step left them.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->refreshIfChanged();
    syncPhysics();
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->noteStepStart();
    physics_.step(time.fixedDeltaTime);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->pullBack();
    dispatchContacts();
    time.deltaTime = frameDelta;
    time.inFixedStep = false;
}

namespace {
bool takesContacts(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroying(); }

template <class Fn> void deliver(GameObject& obj, Fn&& fn) {
    Ref<GameObject> self(&obj);
    // The size is read afresh, so a component attached by a hook is served in the same delivery.
    // The Ref ends the loop if a hook gets the object freed.
    for (size_t i = 0; self && i < obj.components().size(); ++i) {
        Component* c = obj.components()[i].get();
        if (c->isActiveAndEnabled()) fn(*c);
    }
}
} // namespace

void Engine::dispatchContacts() {
    const std::vector<ContactEvent>& events = physics_.events();
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent e = events[i];
        // Events carry keys instead of pointers, because a hook for an earlier event may have
        // removed a collider named in a later one.
        Collider2D* a = Ref<Collider2D>::fromKey(e.userA).get();
        Collider2D* b = Ref<Collider2D>::fromKey(e.userB).get();
        // This passes over exits too: a component that counts enters against exits hears no exit
        // from here for a collider that is being destroyed.
        if (!a || !b || a->destroying_ || b->destroying_) continue;
        Ref<Collider2D> ra(a), rb(b);
        auto both = [&](auto&& hook) {
            // Both Refs are resolved again for the second side, since hooks of the first may have
            // freed either collider.
            for (int side = 0; side < 2; ++side) {
                Collider2D* self = (side == 0 ? ra : rb).get();
                Collider2D* other = (side == 0 ? rb : ra).get();
                if (!self || !other) return;
                GameObject& obj = self->gameObject();
                if (takesContacts(obj)) deliver(obj, [&](Component& c) { hook(c, *other); });
                // A body's own object hears about contacts of colliders on its children too.
                Rigidbody2D* body = self->attachedRigidbody();
                // For a collider on a sword under a fighter that holds the body, the sword's
                // components hear first and then the fighter's. The comparison keeps an object
                // holding both from hearing twice.
                if (body && &body->gameObject() != &obj && takesContacts(body->gameObject()))
                    deliver(body->gameObject(), [&](Component& c) { hook(c, *other); });
            }
        };
        // Components without the hook are passed over: most contacts (a crowd's stays) reach no one.
        switch (e.kind) {
        case ContactKind::TriggerEnter:
            both([](Component& c, Collider2D& o) {
                if (c.type().hears.triggerEnter) c.OnTriggerEnter(o);
            });
            break;
        case ContactKind::TriggerStay:
            both([](Component& c, Collider2D& o) {
                if (c.type().hears.triggerStay) c.OnTriggerStay(o);
            });
            break;
        case ContactKind::TriggerExit:
            both([](Component& c, Collider2D& o) {
                if (c.type().hears.triggerExit) c.OnTriggerExit(o);
            });
            break;
        case ContactKind::CollisionEnter:
            both([](Component& c, Collider2D& o) {
                if (c.type().hears.collisionEnter) c.OnCollisionEnter(Collision2D{&o, &o.gameObject()});
            });
            break;
        }
    }
}

void Engine::runStarts() {
    // Nothing made, enabled or activated lately: nobody can have become ready.
    if (time.frameCount > scanStartsUntil_) return;
    // Only those waiting now; components made by a Start wait for the next frame.
    size_t n = pendingStart_.size();
    // Entries still waiting are packed to the front in their order. With four entries of which the
    // second and fourth wait, these move to places 0 and 1 and places 2 and 3 are erased.
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: Start may attach components, and growing pendingStart_ would
        // move its storage.
        Ref<Component> ref = pendingStart_[i];
        Component* c = ref.get();
        if (!c || c->destroying_ || c->started_) continue;
        // A component made in frame 10 starts in frame 11 at the earliest, even if it was made
        // before this step of frame 10. One that is disabled or inactive stays in the queue until
        // it is ready.
        bool ready =
            c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->createdFrame_ < time.frameCount;
        if (!ready) {
            pendingStart_[kept++] = ref;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Entries appended while Starts ran go after the kept ones.
    pendingStart_.erase(pendingStart_.begin() + long(kept), pendingStart_.begin() + long(n));
}

void Engine::advanceAnimators() {
    for (size_t i = 0, n = animators_.size(); i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->started_ || !a->enabled_ || a->destroying_ || !a->owner_->activeInHierarchy_) continue;
        // An animator on unscaled time keeps moving while the time scale is 0, as a pause menu
        // needs.
        a->advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
}

Camera* Engine::mainCamera() const {
    // The answer rarely changes: keep it while that camera is still on and still tagged so.
    if (Camera* cached = mainCamera_.get();
        cached && cached->isActiveAndEnabled() && cached->gameObject().tag == "MainCamera")
        return cached;
    Camera* first = nullptr;
    for (Component* c : components_) {
        if (!c || c->destroying_ || !c->isActiveAndEnabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->gameObject().tag == "MainCamera") {
                mainCamera_ = cam;
                return cam;
            }
            if (!first) first = cam;
        }
    }
    // With no active camera tagged MainCamera, the oldest active one serves. This answer is not
    // cached, so a tagged camera that appears later is picked up at the next call.
    return first;
}

// Worked out at the moment of asking, while visible_ holds the result of the last visibility pass.
// Without a camera any active and enabled renderer counts as showing.
bool Engine::showsNow(const Renderer& r) {
    Camera* cam = mainCamera();
    return r.isActiveAndEnabled() && (!cam || r.bounds().overlaps(cam->viewBox()));
}

void Engine::watchVisibility(Renderer& r) {
    // Keeps a renderer from being listed twice, which lets attach and checkVisibility enrol it
    // freely.
    if (r.watched_) return;
    r.watched_ = true;
    renderers_.push_back(&r);
}

void Engine::checkVisibility() {
    if (renderers_.empty() && destroyWhenInvisible_.empty()) return;
    Camera* cam = mainCamera();
    // The empty box is not consulted: without a camera the test below is settled before it
    // compares bounds.
    Box view = cam ? cam->viewBox() : Box{};
    for (size_t i = 0, n = renderers_.size(); i < n; ++i) {
        Renderer* r = renderers_[i];
        if (!r || r->destroying_) continue;
        bool was = r->visible_;
        bool now = r->isActiveAndEnabled() && (!cam || r->bounds().overlaps(view));
        r->visible_ = now;
        if (now) r->everSeen_ = true;
        // A renderer whose object was switched off becomes invisible without this call. Its state
        // is updated all the same, so the call does not come late when the object is switched on
        // again.
        if (was && !now && r->gameObject().activeInHierarchy())
            deliver(r->gameObject(), [](Component& c) { c.OnBecameInvisible(); });
    }
    for (size_t i = 0; i < destroyWhenInvisible_.size();) {
        GameObject* o = destroyWhenInvisible_[i].get();
        if (!o || o->destroying_) {
            destroyWhenInvisible_.erase(destroyWhenInvisible_.begin() + long(i));
            continue;
        }
        bool seen = false, visible = false;
        watchedRenderers_.clear();
        o->appendComponentsInChildren<Renderer>(watchedRenderers_, true);
        for (Renderer* r : watchedRenderers_) {
            watchVisibility(*r); // kept up to date from the next pass on
            seen = seen || r->everSeen_;
            visible = visible || r->visible_;
        }
        // An object spawned off screen is left alone until it has been seen, and goes once none of
        // its renderers is visible. One without renderers is not seen and so is not destroyed from
        // here.
        if (seen && !visible) {
            destroyWhenInvisible_.erase(destroyWhenInvisible_.begin() + long(i));
            destroy(o);
            continue;
        }
        ++i;
    }
}

void Engine::flushDestroyed() {
    // OnDestroy hooks may destroy more: keep going until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The lists trade places with kept buffers, so a frame that destroys allocates nothing
        // (a flush met inside an OnDestroy finds them taken and works in fresh ones).
        std::vector<Component*> comps;
        comps.swap(flushingComponents_);
        comps.clear();
        // Leaves the pending list empty, so a component destroyed by a hook joins the next round
        // and does not disturb the list being walked.
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            GameObject& obj = *c->owner_;
            // destroyNow runs the hooks of a dying object's components; handling this one here as
            // well would call its OnDestroy twice.
            if (obj.destroying_) continue; // goes with its object
            if (c->awoken_ && c->enabled_ && obj.activeInHierarchy_) c->OnDisable();
            if (c->awoken_) c->OnDestroy();
            routines_.stopAll(*c);
            // Must come before the erase below, which frees the component. The lists get null in
            // its place rather than shrinking, so the indices of a walk in progress do not shift.
            forgetComponent(c);
            auto& list = obj.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
            obj.componentsChanged();
        }
        comps.clear();
        flushingComponents_.swap(comps);
        std::vector<GameObject*> objs;
        objs.swap(flushingObjects_);
        objs.clear();
        objs.swap(pendingDestroy_);
        for (GameObject* o : objs) destroyNow(o, true);
        objs.clear();
        flushingObjects_.swap(objs);
    }
    if (haveFreed_) stopRoutinesLeftOnFreed();
    compactComponents(); // before the objects (and their components) are freed
    releaseFreed();
}

void Engine::stopRoutinesLeftOnFreed() {
    // The teardown stops every routine of a destroyed component; one still listed here would resume
    // on freed memory. Said in the trace so a soak finds the hook that started it, then stopped.
    routines_.forEachLive([this](const Component& owner, const std::string& name) {
        if (!owner.forgotten_) return;
        if (tracing()) traceLine("routineLeft").text("object", owner.owner_->name).text("routine", name);
        // Collected first and stopped after the walk, so that the set of live routines does not
        // change while it is being gone through.
        leftRoutineOwners_.push_back(&owner);
    });
    for (const Component* c : leftRoutineOwners_) routines_.stopAll(*c);
    leftRoutineOwners_.clear();
}

void Engine::compactComponents() {
    if (!componentsHaveHoles_) return;
    componentsHaveHoles_ = false;
    // Covers both ways out: places cleared by forgetComponent and components that destroyNow
    // merely marked. The mark is read through the pointer, so this must run while those components
    // are still in memory.
    auto gone = [](Component* c) { return !c || c->forgotten_; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), gone), animators_.end());
    renderers_.erase(std::remove_if(renderers_.begin(), renderers_.end(), gone), renderers_.end());
}

void Engine::forgetComponent(Component* c) {
    // Used for a component freed on its own, where no mark could be read later, so its entries are
    // cleared at once. The cast brings animator and renderer pointers to the common base so that
    // the addresses can be compared.
    auto clear = [c](auto& list) {
        for (auto& p : list)
            if (static_cast<Component*>(p) == c) p = nullptr;
    };
    clear(components_);
    clear(updaters_);
    clear(fixedUpdaters_);
    clear(lateUpdaters_);
    clear(animators_);
    clear(renderers_);
    componentsHaveHoles_ = true;
}

// Runs the last hooks and marks the subtree as freed, but releases no memory: releaseFreed does
// that. The parameter hides the method of the same name, hence this->tracing() below; the engine's
// destructor passes false.
void Engine::destroyNow(GameObject* obj, bool tracing) {
    // Subtree in pre-order: OnDisable for all, then OnDestroy for all, then free children first.
    KeptBuffer<GameObject*> kept(teardownSubtree_);
    std::vector<GameObject*>& subtree = *kept;
    {
        KeptBuffer<GameObject*> stack(teardownWalk_);
        stack->push_back(obj);
        while (!stack->empty()) {
            GameObject* o = stack->back();
            stack->pop_back();
            subtree.push_back(o);
            o->destroying_ = true;
            // Pushed in reverse so they come off the stack in order: for children A and B, A and
            // all below it are visited before B.
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack->push_back(*it);
        }
    }
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            routines_.stopAll(*c);
            if (c->awoken_ && c->enabled_ && o->activeInHierarchy_) c->OnDisable();
        }
    // A separate pass, so that when the first OnDestroy runs the whole subtree has had its
    // OnDisable. Components that were not awoken get no OnDestroy.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_) c->OnDestroy();
    if (tracing && this->tracing() && obj->inWorld_ && !obj->templateName_.empty())
        traceLine("destroy")
            .text("name", obj->name)
            .text("template", obj->templateName_)
            .text("tag", obj->tag)
            .number("x", obj->transform.position().x);
    // Without unlinking, a surviving parent would keep a pointer to freed memory. A parent already
    // torn down goes in the same release, so its list no longer matters.
    if (obj->parent_ && !obj->parent_->freed_) {
        auto& siblings = obj->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), obj), siblings.end());
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Stopped a second time because the OnDisable and OnDestroy hooks above may have
            // started new routines.
            routines_.stopAll(*c);
            c->forgotten_ = true; // dropped from the engine's lists in one pass, before it is freed
        }
        componentsHaveHoles_ = true;
        // The moved list holds bare pointers, and syncPhysics would follow this one after the
        // object is gone. The flag spares the search for objects not on the list.
        if (o->physicsDirty_)
            physicsDirty_.erase(std::remove(physicsDirty_.begin(), physicsDirty_.end(), o),
                                physicsDirty_.end());
        o->freed_ = true;
    }
    haveFreed_ = true;
}

void Engine::releaseFreed() {
    // One pass for everything torn down this flush, so a scene of thousands goes in linear time.
    if (!haveFreed_) return;
    haveFreed_ = false;
    // Roots first: the test reads freed_ through the pointer, and erasing from objects_ is what
    // frees the object.
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](GameObject* o) { return o->freed_; }),
                 roots_.end());
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& p) { return p->freed_; }),
                   objects_.end());
}

// ---- physics ----

void Engine::registerCollider(Collider2D* c) {
    colliders_.push_back(c);
    // Marks the ancestors too, so syncSubtree can reach this collider from any of them and skip
    // branches without physics. Unregistering does not lower the mark, so it means that a branch
    // has held physics, not that it still does.
    for (GameObject* o = &c->gameObject(); o; o = o->parent_) o->hasPhysics_ = true;
}

void Engine::unregisterCollider(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void Engine::registerBody(Rigidbody2D* b) {
    bodies_.push_back(b);
    for (GameObject* o = &b->gameObject(); o; o = o->parent_) o->hasPhysics_ = true;
}

void Engine::unregisterBody(Rigidbody2D* b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end());
}

void Engine::markPhysicsDirty(GameObject* obj) {
    // The flag keeps an object on the list once however often it moves, which the room reserved in
    // newObject counts on.
    if (obj->physicsDirty_) return;
    obj->physicsDirty_ = true;
    physicsDirty_.push_back(obj);
}

// Runs for every moved object every frame: the kinds are told apart by their registered type, not
// by a cast.
void syncSubtree(GameObject& o) {
    static const TypeInfo& colliderType = TypeRegistry::global().add<Collider2D>();
    if (auto* rb = o.GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) rb->sync();
    // Colliders are synced even when disabled, whereas the body above must be active and enabled.
    for (auto& c : o.components())
        if (c->type().isA(colliderType)) static_cast<Collider2D*>(c.get())->sync();
    // A moved fighter or enemy carries its figure's parts along: those hold nothing to push.
    for (GameObject* ch : o.children())
        if (ch->activeInHierarchy() && ch->hasPhysics()) syncSubtree(*ch);
}

void Engine::syncPhysics() {
    for (size_t i = 0; i < physicsDirty_.size(); ++i) {
        GameObject* o = physicsDirty_[i];
        // Lowered before the sync, so a later move can list the object again. An inactive object
        // leaves the list without being synced.
        o->physicsDirty_ = false;
        if (o->activeInHierarchy_) syncSubtree(*o);
    }
    physicsDirty_.clear();
}

int Engine::raycast(Vec2 origin, float direction, float length, RayHit* hits, int capacity, LayerMask mask) {
    // Movement since the last fixed step is pushed first, so a ray cast from Update meets objects
    // where they stand now.
    syncPhysics();
    return physics_.raycast(origin, direction, length, hits, capacity, mask);
}

// Null when the collider has been freed since the cast, because the hit carries a key and not a
// pointer.
Collider2D* Engine::colliderOf(const RayHit& hit) const { return Ref<Collider2D>::fromKey(hit.user).get(); }

// ---- trace and log ----

TraceLine Engine::traceLine(const char* kind) {
    if (!tracing()) return {};
    // Time is rounded to whole microseconds: 1.23456789 is written as 1.234568.
    return {traceText_, *services_.trace, std::round(time.unscaledTime * 1e6) / 1e6, time.frameCount, kind};
}

void Engine::trace(const char* kind, nlohmann::json fields) {
    if (!tracing()) return;
    TraceLine line = traceLine(kind);
    // The JSON object keeps its keys sorted, so fields come out in alphabetical order and not in
    // the order the caller wrote them.
    for (auto it = fields.begin(); it != fields.end(); ++it) line.json(it.key().c_str(), it.value().dump());
}

void Engine::reportDataError(const DataError& error) {
    log(error.toString());
    dataErrors_.push_back(error);
}

void Engine::log(const std::string& text) {
    if (services_.log) services_.log->write(text);
    if (tracing()) traceLine("log").text("text", text);
}

} // namespace engine
