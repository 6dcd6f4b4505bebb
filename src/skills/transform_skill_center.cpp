/*
 * Moves a PlayerController into and out of its super state through small steps published by name.
 * The state they share lives on the fighter: `isDie` blocks the entry steps, and `isInSuperState`
 * decides whether there is anything to leave. `FinishTransform` splits in two: a living fighter is
 * marked as using a skill and plays a closing state, while a defeated one is taken out of the
 * super state directly.
 */
#include "skills/transform_skill_center.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"

namespace game {

void TransformSkillCenter::describe(engine::TypeBuilder<TransformSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("playerController", &TransformSkillCenter::playerController)
        .field("counter", &TransformSkillCenter::counter)
        .field("lightingEffect", &TransformSkillCenter::lightingEffect)
        .op("ShowLightingEffect", &TransformSkillCenter::ShowLightingEffect)
        .op("HideLightingEffect", &TransformSkillCenter::HideLightingEffect)
        .op("Transform", &TransformSkillCenter::Transform)
        .op("BuffAtk", &TransformSkillCenter::BuffAtk)
        .op("ShowCounter", &TransformSkillCenter::ShowCounter)
        .op("DumbReturnIdleAfterSkillCenter", &TransformSkillCenter::DumbReturnIdleAfterSkillCenter)
        .op("FinishTransform", &TransformSkillCenter::FinishTransform)
        .op("RealFinishTransform", &TransformSkillCenter::RealFinishTransform);
}

void TransformSkillCenter::Awake() {
    SkillCenter::Awake();
    // The fallback lookup runs only for an unset field, so a fighter assigned in the scene data is
    // kept.
    if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
}

void TransformSkillCenter::ShowLightingEffect() {
    if (engine::GameObject* o = lightingEffect.get()) o->setActive(true);
}

void TransformSkillCenter::HideLightingEffect() {
    if (engine::GameObject* o = lightingEffect.get()) o->setActive(false);
}

void TransformSkillCenter::Transform() {
    PlayerController* p = playerController.get();
    if (!p || p->isDie) return;
    p->TransformToSuperState();
    engine::Engine& e = engine();
    e.traceLine("superStart").text("fighter", p->gameObject().name);
}

void TransformSkillCenter::BuffAtk() {
    PlayerController* p = playerController.get();
    // Only defeat is tested, not `isInSuperState`, so this step does not rely on `Transform`
    // having run before it.
    if (p && !p->isDie) p->BuffAttack();
}

void TransformSkillCenter::ShowCounter() {
    if (engine::GameObject* o = counter.get()) o->setActive(true);
}

void TransformSkillCenter::DumbReturnIdleAfterSkillCenter() {
    PlayerController* p = playerController.get();
    if (!p) return;
    // Both flags are released before the return to idle is scheduled, so the fighter can act and
    // be hit again during `delayToReturnIdle`.
    p->isUsingSkill = false;
    p->canGetHit = true;
    p->AutoReturn(delayToReturnIdle);
}

void TransformSkillCenter::FinishTransform() {
    PlayerController* p = playerController.get();
    if (!p) return;
    if (p->isDie) {
        // No closing state is played on this path, so none of its events can do the clean-up; the
        // super state and the aura are both ended here by hand.
        RealFinishTransform();
        HideLightingEffect();
        return;
    }
    p->UseSkill();
    play("FinishTransform");
}

void TransformSkillCenter::RealFinishTransform() {
    PlayerController* p = playerController.get();
    // A fighter outside the super state is left alone, which also keeps a "superEnd" line from
    // being traced without a super state to end.
    if (!p || !p->isInSuperState) return;
    p->FinishSuperState();
    p->NormalAttack();
    engine::Engine& e = engine();
    // `defeated` tells an end forced by the fighter's death from one reached while it was alive.
    e.traceLine("superEnd").text("fighter", p->gameObject().name).flag("defeated", p->isDie);
}

} // namespace game
