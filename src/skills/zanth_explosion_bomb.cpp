/*
 * Strikes along a line every frame while `hasExplosion` is set and `lastingSkillMayStrike` agrees.
 * `Explosion` and `FinishExplosion` only flip that flag; the striking itself happens in `Update`.
 * `OnEnable` and `Destroy` both clear it, so a new showing starts idle.
 */
#include "skills/zanth_explosion_bomb.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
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
    // The facing is read from the object's right axis: turned half round about y, its x is -1 and
    // the blast goes left. An x of exactly 0 counts as right.
    const float direction = transform().right().x < 0 ? -1.0f : 1.0f;
    // With the origin at x = 2 and `length` 8, the probe reaches x = 10 facing right and x = -6
    // facing left.
    blast_.strike(*this, {o.x, o.y}, direction, length,
                  {SkillBlow::Kill, SkillMark::Random, SkillSound::RandomHit, false},
                  engine::layerBit(engine::Layer::Enemy));
}

void ZanthExplosionBomb::Explosion() { hasExplosion = true; }
void ZanthExplosionBomb::FinishExplosion() { hasExplosion = false; }

void ZanthExplosionBomb::Destroy() {
    hasExplosion = false;
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

} // namespace game
