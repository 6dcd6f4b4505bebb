/*
 * Runs a dash skill in two phases. UseSkill plays the state, stops game time and shows the seal;
 * StartMove hides the seal and opens the dash, which Update then carries out frame by frame until
 * FinishMove. isSkillMoving is the switch between them: strikes and bumps happen only while it is
 * set.
 */
#include "skills/hakkel_skill2.h"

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
constexpr const char* kSkill = "HakkelSkill2";
}

void HakkelSkill2::describe(engine::TypeBuilder<HakkelSkill2>& t) {
    t.base<AbstractSkill2>()
        .field("name", &HakkelSkill2::name)
        .field("skillMoveSpeed", &HakkelSkill2::skillMoveSpeed)
        .field("skillAttackLength", &HakkelSkill2::skillAttackLength)
        .field("dustTransform", &HakkelSkill2::dustTransform)
        .field("effect", &HakkelSkill2::effect)
        .op("GenDust", &HakkelSkill2::GenDust)
        .op("StartMove", &HakkelSkill2::StartMove)
        .op("FinishMove", &HakkelSkill2::FinishMove);
}

void HakkelSkill2::Awake() {
    AbstractSkill2::Awake();
    detector = gameObject().GetComponent<DetectorCollision>();
}

void HakkelSkill2::Start() {
    // The results are not needed: a missing object is reported here once, and the later uses cope
    // with null.
    checkedSkillObject(*this, effect, "HakkelSkill2.effect");
    checkedSkillObject(*this, dustTransform, "HakkelSkill2.dustTransform");
}

void HakkelSkill2::Update() {
    // Must come before the early return, because the real-time animation is already running while
    // the seal shows and the dash has not begun.
    realTime_.follow(animator.get());
    if (!isSkillMoving) return;
    if (!standingFighter()) {
        FinishMove();
        return;
    }
    // At speed 15 a frame of 0.02 s moves the fighter 0.3, then the probe reaches 1.4 further.
    // `hits` is overwritten each frame, not summed.
    hits = dashAndStrike(*this, skillMoveSpeed, skillAttackLength, DirectionalBlow::RandomHit);
}

void HakkelSkill2::OnCollisionEnter(const engine::Collision2D& collision) {
    if (isSkillMoving) bumpEnemy(collision);
}

void HakkelSkill2::UseSkill() {
    // Tested before anything changes, so a press by a fallen fighter cannot leave the world
    // stopped.
    PlayerController* p = standingFighter();
    if (!p) return;
    StopOtherSkillThread();
    play(withSuper(name));
    // On game time the state would stand still with the world and never start it again.
    realTime_.switchOn(animator.get());
    setSkillTimeScale(engine(), 0);
    showSkillObject(effect, true);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->sealSound);
    p->UseSkill();
}

void HakkelSkill2::GenDust() {
    SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get();
    engine::GameObject* at = dustTransform.get();
    if (!fx || !at) return;
    fx->DustEffect(at->transform.position(), at->transform.eulerAngles());
}

void HakkelSkill2::StartMove() {
    PlayerController* p = standingFighter();
    // A second StartMove during the dash is ignored, so beginLastingSkill is called once per dash.
    if (!p || isSkillMoving) return;
    isSkillMoving = true;
    showSkillObject(effect, false);
    beginLastingSkill(*p, kSkill, false);
}

void HakkelSkill2::FinishMove() {
    const bool was = isSkillMoving;
    isSkillMoving = false;
    showSkillObject(effect, false);
    // Uses skillFighter and not standingFighter, since Update also comes here when the fighter has
    // fallen and the lasting skill must still be ended. `was` keeps a repeated FinishMove from
    // ending it twice.
    if (PlayerController* p = skillFighter(); p && was) endLastingSkill(*p, kSkill);
}

} // namespace game
