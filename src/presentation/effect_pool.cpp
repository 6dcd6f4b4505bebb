/*
 * Cycles effect copies between playing and resting. A copy enters through add as playing with a
 * set end time, putAsideFinished deactivates it once that time has come, and reuse starts it again
 * with a new end time; release hands everything back to the engine and empties the list. Others
 * may destroy a copy meanwhile, so its reference is checked through alive before the object is
 * touched.
 */
#include "presentation/effect_pool.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

namespace {
// The engine's own tolerance for delayed destruction, so a copy rests in the frame it would have gone.
constexpr double kTimeTolerance = 1e-9;

void traceEffect(engine::Engine& engine, const char* what, const GameObject& copy) {
    if (engine.tracing())
        engine.traceLine("effect")
            .text("what", what)
            .text("template", copy.templateName())
            .number("x", copy.transform.position().x);
}
} // namespace

// Null also for an object already on its way out, which must not be handed to a new effect.
GameObject* EffectPool::alive(size_t index) {
    GameObject* obj = copies_[index].object.get();
    return obj && !obj->isDestroying() ? obj : nullptr;
}

// Erasing moves the later entries down, so callers must keep their index as it is and not touch
// their reference to the entry again.
void EffectPool::forget(size_t index) { copies_.erase(copies_.begin() + long(index)); }

GameObject* EffectPool::reuse(engine::Engine& engine, const std::string& templateName, Vec3 position,
                              Vec3 rotation) {
    for (size_t i = 0; i < copies_.size();) {
        Copy& c = copies_[i];
        if (c.playing || c.templateName != templateName) {
            ++i;
            continue;
        }
        GameObject* obj = alive(i);
        if (!obj) {
            forget(i);
            continue;
        }
        // Placed and turned while still inactive, so the effect does not restart at its old spot.
        obj->transform.setPosition(Vec3{position.x, position.y, 0});
        obj->transform.setEulerAngles(rotation);
        c.playing = true;
        // The lifetime given to add counts anew: 0.5 s reused at 12.0 ends at 12.5.
        c.restsAt = engine.time.time + c.lifetime;
        // Reactivation restarts what the copy shows: its particles' clock and its animator's first state.
        obj->setActive(true);
        traceEffect(engine, "reused", *obj);
        return obj;
    }
    return nullptr;
}

void EffectPool::add(engine::Engine& engine, GameObject& copy, const std::string& templateName,
                     float lifetime) {
    // The playing flag keeps its default of true, so the copy must already be showing.
    copies_.push_back(
        Copy{engine::Ref<GameObject>(&copy), templateName, lifetime, engine.time.time + lifetime});
}

void EffectPool::putAsideFinished(engine::Engine& engine) {
    const double now = engine.time.time + kTimeTolerance;
    for (size_t i = 0; i < copies_.size();) {
        Copy& c = copies_[i];
        if (!c.playing || now < c.restsAt) {
            ++i;
            continue;
        }
        GameObject* obj = alive(i);
        if (!obj) {
            forget(i);
            continue;
        }
        c.playing = false;
        obj->setActive(false);
        traceEffect(engine, "putAside", *obj);
        ++i;
    }
}

// A playing copy gets only the time it has left: ending at 12.5 and released at 12.2, it goes
// after 0.3 s. The max covers one that is overdue but not yet put aside. A second call finds the
// list empty and does nothing.
void EffectPool::release(engine::Engine& engine) {
    for (size_t i = 0; i < copies_.size(); ++i) {
        GameObject* obj = alive(i);
        if (!obj) continue;
        const Copy& c = copies_[i];
        engine.destroy(obj, c.playing ? float(std::max(0.0, c.restsAt - engine.time.time)) : 0.0f);
    }
    copies_.clear();
}

// Entries whose object is gone may still be in the list, so they are left out of the count.
int EffectPool::resting() const {
    return int(
        std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return !c.playing && c.object; }));
}

int EffectPool::inPlay() const {
    return int(
        std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return c.playing && c.object; }));
}

} // namespace game
