/*
 * Gives the fighter one health point and runs the slow motion around it. Heal, PauseTime and
 * ResumeTime are separate ops, so the heal itself does not depend on time being slowed. While time
 * is slow, realTime_ looks after the animator, and Update feeds it every frame.
 */
#include "skills/naemor_heal_skill.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/item.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void NaemorHealSkill::describe(engine::TypeBuilder<NaemorHealSkill>& t) {
    t.base<SkillCenter>()
        .op("Heal", &NaemorHealSkill::Heal)
        .op("PauseTime", &NaemorHealSkill::PauseTime)
        .op("ResumeTime", &NaemorHealSkill::ResumeTime);
}

void NaemorHealSkill::Update() { realTime_.follow(animator.get()); }

namespace {
// The glow the health item shows; without the match's item, the fighter's own.
engine::GameObject* healEffect(engine::GameObject& fighter) {
    // The item's effect is preferred; the search among the fighter's direct children runs only
    // when there is no item or it has no effect.
    if (HealthItem* item = HealthItem::instance.get())
        if (engine::GameObject* effect = item->effect.get()) return effect;
    for (engine::GameObject* child : fighter.children())
        if (child->name == "HealEffect") return child;
    return nullptr;
}
} // namespace

void NaemorHealSkill::Heal() {
    PlayerController* p = skillFighter();
    // A defeated fighter gets no health, sound or glow.
    if (!p || p->isDie) return;
    const int before = p->currentHealth;
    // At 3 of 5 health this gives 4 and the trace shows a gain of 1; at 5 of 5 the gain is 0.
    if (p->currentHealth < p->maxHealth) p->currentHealth += 1;
    p->UpdateHealthBar();
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeHealSound();
    if (engine::GameObject* effect = healEffect(p->gameObject())) {
        // Shown again from its start, as the item does.
        effect->setActive(false);
        effect->setActive(true);
    }
    engine::Engine& e = engine();
    if (e.tracing())
        e.traceLine("heal").integer("health", p->currentHealth).integer("gained", p->currentHealth - before);
}

void NaemorHealSkill::PauseTime() {
    // The animator is switched over only if the time scale was accepted; otherwise it would be
    // adjusted for a slow motion that is not there.
    if (setSkillTimeScale(engine(), 0.2f)) realTime_.switchOn(animator.get());
}

void NaemorHealSkill::ResumeTime() { setSkillTimeScale(engine(), 1); }

} // namespace game
