#include "presentation/effects_helper.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"

namespace game {

using engine::GameObject;
using engine::TemplateRef;
using engine::Vec3;

namespace {
constexpr const char* kEffectLayer = "SkillEffect";
// Pickups sit on the ground line whatever height the drop came from (an enemy in mid-air, say).
constexpr float kPickupHeight = 0.4f;
constexpr float kLifetimeWithoutParticles = 1.0f;
// Hits are entries 0..N-5; the four after them are two spare slots, the sword skill and the dust.
constexpr int kEffectsAfterHits = 4;

// The longest particle lifetime in the instance, children included; negative when it has none.
float longestLifetime(GameObject& obj) {
    float longest = -1;
    for (engine::ParticleSystem* ps : obj.GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, ps->startLifetime);
    return longest;
}

int draw(engine::Engine& e, int from, int to) {
    engine::Random* random = e.services().random;
    return random ? random->range(from, to) : from;
}
} // namespace

void SpecialEffectsHelper::describe(engine::TypeBuilder<SpecialEffectsHelper>& t) {
    // The operations take enemies and positions, which no event or button argument carries: code
    // calls them through Instance.
    t.base<engine::Component>()
        .field("effects", &SpecialEffectsHelper::effects)
        .field("skillEffect", &SpecialEffectsHelper::skillEffect)
        .field("coin", &SpecialEffectsHelper::coin)
        .field("health", &SpecialEffectsHelper::health)
        .field("mana", &SpecialEffectsHelper::mana)
        .field("weapon", &SpecialEffectsHelper::weapon);
}

void SpecialEffectsHelper::Awake() {
    // A reloaded match brings a new helper while the old one is still on its way out; the old one
    // must not keep the post, or effects would be made from a dead scene's settings.
    SpecialEffectsHelper* current = Instance.get();
    if (!current || current == this || current->gameObject().isDestroying()) Instance = this;
    readTemplatesAhead();
}

void SpecialEffectsHelper::readTemplatesAhead() {
    // A template is read from its file the first time it is built; reading them all with the scene
    // keeps that work (and its allocations) out of the frame of the match's first kills. A missing
    // one is said when an effect first wants it, as ever.
    auto read = [this](const TemplateRef& t) {
        if (!t.empty()) engine().assets().findTemplate(t.name);
    };
    for (const TemplateRef& t : effects) read(t);
    for (const TemplateRef& t : skillEffect) read(t);
    for (const TemplateRef* t : {&coin, &health, &mana, &weapon}) read(*t);
}

void SpecialEffectsHelper::LateUpdate() { pool_.putAsideFinished(engine()); }

void SpecialEffectsHelper::OnDisable() { pool_.release(engine()); }

void SpecialEffectsHelper::OnDestroy() { pool_.release(engine()); }

GameObject* SpecialEffectsHelper::instantiate(engine::Engine& engine, const TemplateRef& t, Vec3 position,
                                              Vec3 rotation) {
    if (t.empty()) {
        engine.log("SpecialEffectsHelper.instantiate: an empty effect template (an unfilled entry of effects "
                   "or skillEffect?); no effect made");
        return nullptr;
    }
    // Only a helper that runs its LateUpdate can put copies aside; without one they go as ever.
    SpecialEffectsHelper* owner = Instance.get();
    EffectPool* pool = owner && &owner->engine() == &engine && owner->isActiveAndEnabled() &&
                               !owner->gameObject().isDestroying()
                           ? &owner->pool_
                           : nullptr;
    if (pool)
        if (GameObject* reused = pool->reuse(engine, t.name, position, rotation)) return reused;
    // Effects are flat against the playfield; a caller's depth would hide them behind the background.
    GameObject* obj = engine.instantiate(t, Vec3{position.x, position.y, 0}, rotation);
    if (!obj) return nullptr; // the engine has logged why
    for (engine::Renderer* r : obj->GetComponentsInChildren<engine::Renderer>(true)) r->layer = kEffectLayer;
    float lifetime = longestLifetime(*obj);
    if (lifetime < 0) {
        lifetime = kLifetimeWithoutParticles;
        bool first =
            !owner || &owner->engine() != &engine || owner->reportedWithoutLifetime_.insert(t.name).second;
        if (first)
            engine.log("SpecialEffectsHelper: effect template \"" + t.name +
                       "\" has no ParticleSystem to give its lifetime; it goes after 1 s");
    }
    if (pool)
        pool->add(engine, *obj, t.name, lifetime);
    else
        engine.destroy(obj, lifetime);
    return obj;
}

GameObject* SpecialEffectsHelper::effectAt(int index, const char* what, Vec3 position, Vec3 rotation) {
    if (index < 0 || index >= int(effects.size())) {
        engine().log(gameObject().path() + ": SpecialEffectsHelper." + what + " wants effects[" +
                     std::to_string(index) + "], but effects holds " + std::to_string(effects.size()) +
                     "; no effect made");
        return nullptr;
    }
    return instantiate(engine(), effects[size_t(index)], position, rotation);
}

bool SpecialEffectsHelper::placeOnEnemy(GameObject* enemy, const char* what, Vec3& position, Vec3& rotation) {
    if (!enemy) {
        engine().log(gameObject().path() + ": SpecialEffectsHelper." + what +
                     " was given no enemy; no effect made");
        return false;
    }
    rotation = enemy->transform.eulerAngles();
    engine::BoxCollider2D* box = enemy->GetComponent<engine::BoxCollider2D>();
    if (!box) box = enemy->GetComponentInChildren<engine::BoxCollider2D>(true);
    if (box) {
        position = Vec3(box->bounds().center);
        return true;
    }
    engine().log(enemy->path() + ": SpecialEffectsHelper." + what +
                 " finds no BoxCollider2D on the enemy; the effect goes at its position");
    position = enemy->transform.position();
    return true;
}

GameObject* SpecialEffectsHelper::HitEffect(int type, Vec3 position, Vec3 rotation) {
    return effectAt(type, "HitEffect", position, rotation);
}

GameObject* SpecialEffectsHelper::DustEffect(Vec3 position, Vec3 rotation) {
    return effectAt(int(effects.size()) - 1, "DustEffect", position, rotation);
}

void SpecialEffectsHelper::GenRandomEffect(GameObject* enemy) {
    Vec3 position, rotation;
    if (!placeOnEnemy(enemy, "GenRandomEffect", position, rotation)) return;
    int hits = int(effects.size()) - kEffectsAfterHits;
    if (hits <= 0) {
        engine().log(gameObject().path() +
                     ": SpecialEffectsHelper.GenRandomEffect needs at least 5 effects (the "
                     "hits, two spare, sword, dust), has " +
                     std::to_string(effects.size()) + "; no effect made");
        return;
    }
    effectAt(draw(engine(), 0, hits), "GenRandomEffect", position, rotation);
}

void SpecialEffectsHelper::GenRandomSkillEffect(GameObject* enemy) {
    Vec3 position, rotation;
    if (!placeOnEnemy(enemy, "GenRandomSkillEffect", position, rotation)) return;
    if (skillEffect.empty()) {
        engine().log(gameObject().path() +
                     ": SpecialEffectsHelper.skillEffect is empty; no skill effect made");
        return;
    }
    instantiate(engine(), skillEffect[size_t(draw(engine(), 0, int(skillEffect.size())))], position,
                rotation);
}

void SpecialEffectsHelper::GenSwordSkillEffect(GameObject* enemy) {
    Vec3 position, rotation;
    if (!placeOnEnemy(enemy, "GenSwordSkillEffect", position, rotation)) return;
    effectAt(int(effects.size()) - 2, "GenSwordSkillEffect", position, rotation);
}

GameObject* SpecialEffectsHelper::pickup(const TemplateRef& t, const char* field, Vec3 position) {
    if (t.empty()) {
        engine().log(gameObject().path() + ": SpecialEffectsHelper." + field +
                     " names no template; no pickup made");
        return nullptr;
    }
    GameObject* obj = engine().instantiate(t, Vec3{position.x, kPickupHeight, position.z}, Vec3{});
    if (!obj) return nullptr;
    // A pickup that carries a particle sparkle goes with it; without one, its own components
    // decide when it goes.
    if (float lifetime = longestLifetime(*obj); lifetime >= 0) engine().destroy(obj, lifetime);
    return obj;
}

void SpecialEffectsHelper::GenCoin(Vec3 position) { pickup(coin, "coin", position); }
void SpecialEffectsHelper::GenHealth(Vec3 position) { pickup(health, "health", position); }
void SpecialEffectsHelper::GenMana(Vec3 position) { pickup(mana, "mana", position); }
void SpecialEffectsHelper::GenWeapon(Vec3 position) { pickup(weapon, "weapon", position); }

} // namespace game
