/*
 * Runs a storm cast as separate steps that `describe` publishes by name: `UseSkill` starts the
 * state, and the other three act when called. `SetBatTu` and `SetNormal` form a pair joined by
 * `holdsNoHit_`, which records that this skill itself switched the fighter's `canGetHit` off.
 * `SumonEffect` depends on neither of them and reuses a single effect object for all casts.
 */
#include "skills/tobrin_skill3.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/directional_strike.h"

namespace game {

void TobrinSkill3::describe(engine::TypeBuilder<TobrinSkill3>& t) {
    t.base<AbstractSkill3>()
        .field("name", &TobrinSkill3::name)
        .field("effect", &TobrinSkill3::effect)
        .field("skillTransform", &TobrinSkill3::skillTransform)
        .op("SumonEffect", &TobrinSkill3::SumonEffect)
        .op("SetBatTu", &TobrinSkill3::SetBatTu)
        .op("SetNormal", &TobrinSkill3::SetNormal);
}

void TobrinSkill3::Start() {
    checkedSkillObject(*this, effect, "TobrinSkill3.effect");
    checkedSkillObject(*this, skillTransform, "TobrinSkill3.skillTransform");
}

void TobrinSkill3::UseSkill() {
    PlayerController* p = standingFighter();
    if (!p) return;
    p->UseSkill();
    play(withSuper(name));
}

void TobrinSkill3::SumonEffect() {
    engine::GameObject* storm = effect.get();
    if (!storm || !standingFighter()) return;
    // With no spawn point set, the storm is still shown, at the position it already has.
    if (engine::GameObject* at = skillTransform.get()) storm->transform.setPosition(at->transform.position());
    storm->setActive(false); // shown again from its start, even when the last one still plays
    storm->setActive(true);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeLightingSound();
}

void TobrinSkill3::SetBatTu() {
    PlayerController* p = standingFighter();
    if (!p) return;
    p->canGetHit = false;
    holdsNoHit_ = true;
    if (engine().tracing()) engine().traceLine("skillGuard").text("skill", "TobrinSkill3").flag("on", true);
}

void TobrinSkill3::SetNormal() {
    PlayerController* p = skillFighter();
    // Without an earlier `SetBatTu` this does nothing, so a `canGetHit` of false that other code
    // set is not undone here. A second call in a row stops here too, and the trace gets one "off"
    // line for the pair.
    if (!p || !holdsNoHit_) return;
    holdsNoHit_ = false;
    p->canGetHit = true;
    if (engine().tracing()) engine().traceLine("skillGuard").text("skill", "TobrinSkill3").flag("on", false);
}

} // namespace game
