/*
 * Runs the dash through two separate holds on the fighter: holdsNoHit_ for being unhittable, taken
 * in StartPoltSkill1, and isSkillMoving for the dash, taken in StartMove2. Update steers and
 * strikes while the second is set. FinishMove2 gives back whichever holds are still taken, and
 * releaseOnDefeat drops both when the fighter falls.
 */
#include "skills/polt_skill1.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/detector_collision.h"
#include "player/player_controller.h"
#include "skills/directional_strike.h"
#include "skills/lasting_skill.h"

namespace game {

namespace {
constexpr const char* kSkill = "PoltSkill1";
}

void PoltSkill1::describe(engine::TypeBuilder<PoltSkill1>& t) {
    t.base<Skill1>()
        .field("skillMoveSpeed", &PoltSkill1::skillMoveSpeed)
        .field("skillAttackLength", &PoltSkill1::skillAttackLength)
        .field("skillTime", &PoltSkill1::skillTime)
        .field("playerController", &PoltSkill1::playerController)
        .field("trail", &PoltSkill1::trail)
        .op("StartPoltSkill1", &PoltSkill1::StartPoltSkill1)
        .op("StartMove2", &PoltSkill1::StartMove2)
        .op("FinishMove2", &PoltSkill1::FinishMove2)
        .op("FinishDoubleHead", &PoltSkill1::FinishDoubleHead);
}

void PoltSkill1::Awake() {
    Skill1::Awake();
    detector = gameObject().GetComponent<DetectorCollision>();
}

void PoltSkill1::Start() {
    if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
    checkedSkillObject(*this, trail, "PoltSkill1.trail");
}

void PoltSkill1::Update() {
    // Comes before the return below, so a fall is also noticed while the fighter is unhittable but
    // not yet dashing.
    releaseOnDefeat();
    PlayerController* p = standingFighter();
    if (!isSkillMoving || !p) return;
    steerByTap(*p);
    hits = dashAndStrike(*this, skillMoveSpeed, skillAttackLength, DirectionalBlow::RandomHit);
}

void PoltSkill1::OnCollisionEnter(const engine::Collision2D& collision) {
    if (isSkillMoving) bumpEnemy(collision);
}

void PoltSkill1::StartPoltSkill1() {
    PlayerController* p = playerController.get();
    if (!p || p->isDie) return;
    p->canGetHit = false;
    // Records that this skill switched canGetHit off, so FinishMove2 switches it back on just when
    // this skill did so.
    holdsNoHit_ = true;
    if (engine().tracing()) engine().traceLine("skillGuard").text("skill", kSkill).flag("on", true);
}

void PoltSkill1::StartMove2() {
    PlayerController* p = standingFighter();
    // A repeated call during the dash is ignored, so beginLastingSkill runs once for each dash.
    if (!p || isSkillMoving) return;
    isSkillMoving = true;
    showSkillObject(trail, true);
    beginLastingSkill(*p, kSkill, true);
}

void PoltSkill1::FinishDoubleHead() {
    // Calling again restarts the wait instead of adding a second ending: with skillTime 0.6, a
    // second call after 0.4 seconds ends the dash 1.0 second after the first.
    stopRoutine("PoltSecondPhase");
    startRoutine(secondPhase(), "PoltSecondPhase");
}

engine::Routine PoltSkill1::secondPhase() {
    co_await engine::WaitSeconds{skillTime};
    if (!standingFighter()) co_return;
    FinishMove2();
    play("Skill2End");
}

void PoltSkill1::FinishMove2() {
    // Kept before the flag is cleared, so endLastingSkill is called just when a dash was running;
    // a second call finds both holds gone and only hides the trail again.
    const bool wasMoving = isSkillMoving;
    isSkillMoving = false;
    showSkillObject(trail, false);
    PlayerController* p = playerController.get();
    if (!p) return;
    if (wasMoving) endLastingSkill(*p, kSkill);
    if (holdsNoHit_) {
        holdsNoHit_ = false;
        p->canGetHit = true;
        if (engine().tracing()) engine().traceLine("skillGuard").text("skill", kSkill).flag("on", false);
    }
}

// The defeat ends the match; the dash stops where it is and hides its streak.
void PoltSkill1::releaseOnDefeat() {
    PlayerController* p = playerController.get();
    // Returns once both flags are clear, so the release happens once per fall and not every frame.
    if (!p || !p->isDie || (!isSkillMoving && !holdsNoHit_)) return;
    isSkillMoving = false;
    holdsNoHit_ = false;
    showSkillObject(trail, false);
}

} // namespace game
