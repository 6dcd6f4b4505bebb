/*
 * Works in two phases: a wind-up with the skill time scale at 0 and the animator on real time,
 * then a run in which `Update` moves the fighter and strikes each frame. `isSkillMoving` is the
 * gate between them: `StartMove` sets it, `FinishMove` clears it, and without it neither the dash
 * nor the collision bump happens. It also pairs `beginLastingSkill` with `endLastingSkill`.
 */
#include "skills/velkan_dash_skill.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/detector_collision.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/directional_strike.h"
#include "skills/lasting_skill.h"

namespace game {

namespace {
constexpr const char* kSkill = "VelkanDashSkill";
}

void VelkanDashSkill::describe(engine::TypeBuilder<VelkanDashSkill>& t) {
    t.base<Skill2>()
        .field("skillMoveSpeed", &VelkanDashSkill::skillMoveSpeed)
        .field("skillAttackLength", &VelkanDashSkill::skillAttackLength)
        .field("dustTransform", &VelkanDashSkill::dustTransform)
        .field("effect", &VelkanDashSkill::effect)
        .op("EffectBeforeSkill", &VelkanDashSkill::EffectBeforeSkill)
        .op("GenDustEffect", &VelkanDashSkill::GenDustEffect)
        .op("StartMove", &VelkanDashSkill::StartMove)
        .op("FinishMove", &VelkanDashSkill::FinishMove);
}

void VelkanDashSkill::Awake() {
    Skill2::Awake();
    detector = gameObject().GetComponent<DetectorCollision>();
}

void VelkanDashSkill::Start() {
    checkedSkillObject(*this, effect, "VelkanDashSkill.effect");
    checkedSkillObject(*this, dustTransform, "VelkanDashSkill.dustTransform");
}

void VelkanDashSkill::Update() {
    // This comes before the `isSkillMoving` test because the real-time animation starts in the
    // wind-up, when no dash is on yet; below the early return it would be skipped just then.
    realTime_.follow(animator.get());
    if (!isSkillMoving) return;
    if (!standingFighter()) {
        // A fighter that no longer stands ends its dash here, without waiting for the animation to
        // call `FinishMove`.
        FinishMove();
        return;
    }
    // `hits` is overwritten, not summed: two enemies struck in one frame and none in the next
    // leave it at 0.
    hits = dashAndStrike(*this, skillMoveSpeed, skillAttackLength, DirectionalBlow::Sword);
}

void VelkanDashSkill::OnCollisionEnter(const engine::Collision2D& collision) {
    if (isSkillMoving) bumpEnemy(collision);
}

void VelkanDashSkill::EffectBeforeSkill() {
    // Leaving before the time scale is touched means a fighter that cannot cast does not stop the
    // world.
    if (!standingFighter()) return;
    // On game time the state would stand still with the world and never start it again.
    realTime_.switchOn(animator.get());
    setSkillTimeScale(engine(), 0);
    showSkillObject(effect, true);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
}

void VelkanDashSkill::GenDustEffect() {
    SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
    engine::GameObject* at = dustTransform.get();
    if (!fx || !at) return;
    fx->DustEffect(at->transform.position(), at->transform.eulerAngles());
}

void VelkanDashSkill::StartMove() {
    PlayerController* p = standingFighter();
    // A repeated call during a dash is ignored, so `beginLastingSkill` runs once per dash.
    if (!p || isSkillMoving) return;
    isSkillMoving = true;
    showSkillObject(effect, false);
    beginLastingSkill(*p, kSkill, false);
}

void VelkanDashSkill::FinishMove() {
    // The old value is kept because this can be called with no dash under way: the aura is hidden
    // either way, but only a dash that began is ended.
    const bool was = isSkillMoving;
    isSkillMoving = false;
    showSkillObject(effect, false);
    // `skillFighter` is asked here because `Update` calls this right after `standingFighter` gave
    // null; asking that again would skip `endLastingSkill`.
    if (PlayerController* p = skillFighter(); p && was) endLastingSkill(*p, kSkill);
}

} // namespace game
