#include "skills/zanth_explosion_bomb.h"

#include <array>

#include "enemies/abstract_enemy_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_contact.h"

namespace game {

void ZanthExplosionBomb::describe(engine::TypeBuilder<ZanthExplosionBomb>& t) {
    t.base<engine::Component>()
        .field("hasExplosion", &ZanthExplosionBomb::hasExplosion)
        .field("rayOrigion", &ZanthExplosionBomb::rayOrigion)
        .field("length", &ZanthExplosionBomb::length)
        .op("Explosion", &ZanthExplosionBomb::Explosion)
        .op("FinishExplosion", &ZanthExplosionBomb::FinishExplosion)
        .op("Destroy", &ZanthExplosionBomb::Destroy);
}

// Shown again for the next cast: a blast cut short last time must not start on.
void ZanthExplosionBomb::OnEnable() { hasExplosion = false; }

void ZanthExplosionBomb::Update() {
    if (!hasExplosion || !lastingSkillMayStrike()) return;
    engine::GameObject* at = rayOrigion.get();
    const engine::Vec3 o = at ? at->transform.position() : transform().position();
    const float direction = transform().right().x < 0 ? -1.0f : 1.0f;
    const int n = engine().raycast({o.x, o.y}, direction, length, hits, kMaxHits,
                                   engine::layerBit(engine::Layer::Enemy));
    // Gathered first and struck after: a death may change the world the hits point into.
    std::array<engine::Ref<AbstractEnemyScript>, kMaxHits> found;
    int count = 0;
    for (int i = 0; i < n && i < kMaxHits; ++i) {
        engine::Collider2D* c = engine().colliderOf(hits[i]);
        if (!c || c->gameObject().tag != "Enemy") continue;
        auto* enemy = c->gameObject().GetComponent<AbstractEnemyScript>();
        if (enemy && !enemy->deathReported()) found[size_t(count++)] = enemy;
    }
    for (int i = 0; i < count; ++i) {
        AbstractEnemyScript* enemy = found[size_t(i)].get();
        if (!enemy || enemy->deathReported()) continue;
        engine()
            .traceLine("skillObject")
            .text("what", "hit")
            .text("object", gameObject().name)
            .text("enemy", enemy->gameObject().name);
        enemy->DieBySkill();
        if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
            fx->GenRandomEffect(&enemy->gameObject());
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeRandomHitSound();
    }
}

void ZanthExplosionBomb::Explosion() { hasExplosion = true; }
void ZanthExplosionBomb::FinishExplosion() { hasExplosion = false; }

void ZanthExplosionBomb::Destroy() {
    hasExplosion = false;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
