/*
 * Holds the contact path shared by skill objects and ray blasts: liveEnemyOf filters a collider,
 * and strikeEnemy traces the hit and then plays mark, blow and sound in the order SkillContact
 * gives. OutOfPlayWatch is separate: its owner calls start when the object comes into play and
 * over each frame, and acts on the cause itself.
 */
#include "skills/skill_object_contact.h"

#include "enemies/abstract_enemy_script.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {

// Without an effects helper the mark is skipped and the blow still lands; sound treats a missing
// manager the same way.
void leaveMark(SkillMark mark, engine::GameObject& enemy) {
    SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
    if (!fx) return;
    switch (mark) {
    case SkillMark::Sword: fx->GenSwordSkillEffect(&enemy); break;
    case SkillMark::RandomSkill: fx->GenRandomSkillEffect(&enemy); break;
    case SkillMark::Random: fx->GenRandomEffect(&enemy); break;
    case SkillMark::None: break;
    }
}

void strike(SkillBlow blow, AbstractEnemyScript& enemy) {
    switch (blow) {
    case SkillBlow::Kill: enemy.DieBySkill(); break;
    case SkillBlow::One: enemy.Die(); break;
    case SkillBlow::Two: enemy.Die(2); break;
    }
}

void sound(SkillSound s) {
    SoundManager* m = SoundManager::Instance.get();
    if (!m) return;
    switch (s) {
    case SkillSound::RandomHit: m->MakeRandomHitSound(); break;
    case SkillSound::Sword: m->MakeNormalSound(m->sword); break;
    case SkillSound::Hit1: m->MakeHit1Sound(); break;
    case SkillSound::None: break;
    }
}

} // namespace

AbstractEnemyScript* liveEnemyOf(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag != "Enemy") return nullptr;
    auto* enemy = o.GetComponent<AbstractEnemyScript>();
    // An enemy whose death is already reported counts as absent, so a body still on the scene
    // takes no further blows.
    return enemy && !enemy->deathReported() ? enemy : nullptr;
}

void strikeEnemy(engine::Component& self, AbstractEnemyScript& enemy, const SkillContact& how) {
    engine::GameObject& o = enemy.gameObject();
    self.engine()
        .traceLine("skillObject")
        .text("what", "hit")
        .text("object", self.gameObject().name)
        .text("enemy", o.name);
    // Each flag picks one of two places around the blow. The defaults give mark, blow, sound; with
    // soundFirst true and markFirst false it is sound, blow, mark.
    if (how.soundFirst) sound(how.sound);
    if (how.markFirst) leaveMark(how.mark, o);
    strike(how.blow, enemy);
    if (!how.markFirst) leaveMark(how.mark, o);
    if (!how.soundFirst) sound(how.sound);
}

bool strikeOnContact(engine::Component& self, engine::Collider2D& other, const SkillContact& how) {
    AbstractEnemyScript* enemy = liveEnemyOf(other);
    if (!enemy) return false;
    strikeEnemy(self, *enemy, how);
    return true;
}

void traceSkillObject(engine::Component& self, const char* what, const char* cause) {
    engine::TraceLine line = self.engine().traceLine("skillObject");
    line.text("what", what).text("object", self.gameObject().name).number("x", self.transform().position().x);
    if (cause) line.text("cause", cause);
}

// Resets the birth time and the seen flag together, so one watch can serve an object shown many
// times.
void OutOfPlayWatch::start(engine::Component& self) {
    sprite_ = self.gameObject().GetComponentInChildren<engine::Renderer>(true);
    bornAt_ = self.engine().time.time;
    seen_ = false;
}

const char* OutOfPlayWatch::over(engine::Component& self, float lifeTime) {
    // Born at 10 with a lifeTime of 4, it is over from 14 on, even in full view. A lifeTime of 0
    // or less turns this limit off.
    if (lifeTime > 0 && self.engine().time.time - bornAt_ >= lifeTime) return "lifetime";
    const engine::Renderer* r = sprite_.get();
    // With no renderer there is no view to leave, so only the lifetime can end it.
    if (!r) return nullptr;
    if (r->isVisible()) {
        seen_ = true;
        return nullptr;
    }
    // Out of view before ever being seen gives null, so a copy spawned off screen has time to fly
    // in; hidden, visible, hidden gives null, null, "view".
    return seen_ ? "view" : nullptr;
}

} // namespace game
