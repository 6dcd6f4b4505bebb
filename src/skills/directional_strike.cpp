/*
 * Lands blows on the enemies ahead of the fighter. strikeAlongFacing probes and strikes once;
 * dashAndStrike moves the fighter first and then calls it; LongStrike calls it from frame while
 * its window, opened by start and closed by finish, is open. bumpEnemy stands apart: it works from
 * a collision and calls Die instead of DieBySkill.
 */
#include "skills/directional_strike.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_kinds.h"
#include "skills/skill_slots.h"
#include "skills/skill_strike.h"

namespace game {

namespace {
// Sound and effect are chosen separately: Sword gets the sword sound and sword effect, LongHit the
// random hit sound and random effect, and any other blow the random hit sound with the sword
// effect. Either helper may be absent without sparing the enemy.
void land(AbstractEnemyScript& enemy, DirectionalBlow blow) {
    SoundManager* s = SoundManager::Instance.get();
    SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
    if (s) {
        if (blow == DirectionalBlow::Sword)
            s->MakeSwordSound();
        else
            s->MakeRandomHitSound();
    }
    if (fx) {
        if (blow == DirectionalBlow::LongHit)
            fx->GenRandomEffect(&enemy.gameObject());
        else
            fx->GenSwordSkillEffect(&enemy.gameObject());
    }
    // Comes last because the effect above needs the enemy's object.
    enemy.DieBySkill();
}
} // namespace

PlayerController* standingFighter() {
    PlayerController* p = skillFighter();
    return p && !p->isDie ? p : nullptr;
}

int strikeAlongFacing(float length, DirectionalBlow blow) {
    PlayerController* p = standingFighter();
    if (!p || !lastingSkillMayStrike()) return 0;
    // Gathered first: a death may change the world the probe read.
    ProbedEnemies found = probeEnemies(*p, facingOf(*p), length);
    // Counts only enemies still there at their turn, since an earlier blow may have removed one of
    // those gathered.
    int struck = 0;
    for (int i = 0; i < found.count; ++i)
        if (AbstractEnemyScript* enemy = found.enemies[size_t(i)].get()) {
            land(*enemy, blow);
            ++struck;
        }
    return struck;
}

int dashAndStrike(engine::Component& self, float speed, float length, DirectionalBlow blow) {
    PlayerController* p = standingFighter();
    if (!p) return 0;
    engine::Transform& t = p->movingObject().transform;
    // Moves along the object's own right at speed units a second: 10 at a deltaTime of 0.02 is a
    // step of 0.2. The step is made even when lastingSkillMayStrike forbids the blow that follows.
    t.setPosition(t.position() + t.right() * (speed * self.engine().time.deltaTime));
    return strikeAlongFacing(length, blow);
}

void bumpEnemy(const engine::Collision2D& collision) {
    engine::GameObject* o = collision.collider ? &collision.collider->gameObject() : nullptr;
    if (!o || o->tag != "Enemy" || !lastingSkillMayStrike()) return;
    if (AbstractEnemyScript* enemy = o->GetComponent<AbstractEnemyScript>()) enemy->Die();
}

// Reports an unset object but refuses nothing: the caller gets null and can play on.
engine::GameObject* checkedSkillObject(engine::Component& self, engine::Ref<engine::GameObject>& object,
                                       const char* field) {
    if (engine::GameObject* o = object.get()) return o;
    engine::GameObject& owner = self.gameObject();
    self.engine().reportDataError({templateFileOf(owner), owner.path(), field,
                                   "names no object of the fighter: the skill plays without it"});
    return nullptr;
}

void showSkillObject(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->setActive(shown);
}

void LongStrike::start() {
    PlayerController* p = standingFighter();
    // A start while the window is open is ignored, so beginLastingSkill runs once for each window.
    if (!p || open) return;
    open = true;
    showSkillObject(reach, true);
    beginLastingSkill(*p, skill, false);
}

void LongStrike::finish() {
    // Remembered before the flag is cleared, so a finish without an open window hides the object
    // but does not call endLastingSkill.
    const bool was = open;
    open = false;
    showSkillObject(reach, false);
    if (PlayerController* p = skillFighter(); p && was) endLastingSkill(*p, skill);
}

int LongStrike::frame(float length) {
    if (!open) return 0;
    // A defeat closes the window: no strike after it, and the blade goes with it.
    if (!standingFighter()) {
        open = false;
        showSkillObject(reach, false);
        return 0;
    }
    return strikeAlongFacing(length, DirectionalBlow::LongHit);
}

} // namespace game
