/*
 * Runs a timed barrage: StartMutiBlast opens it and starts the routine that closes it after
 * skillTime, while each call of GenSmallBlast fires one ball. isUsingSkill gates only the
 * steering; the balls depend on lastingSkillMayStrike instead.
 */
#include "skills/brakka_combo_blast.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_kinds.h"

namespace game {

namespace {
// Given to both beginLastingSkill and endLastingSkill, so the start and the end name the same
// skill.
constexpr const char* kSkill = "BrakkaComboBlast";

PlayerController* standingFighter() {
    PlayerController* p = PlayerController::Instance.get();
    return p && !p->isDie ? p : nullptr;
}
} // namespace

void BrakkaComboBlast::describe(engine::TypeBuilder<BrakkaComboBlast>& t) {
    t.base<SkillCenter>()
        .field("smallBlast", &BrakkaComboBlast::smallBlast)
        .field("skillTransform", &BrakkaComboBlast::skillTransform)
        .field("skillTime", &BrakkaComboBlast::skillTime)
        .field("isUsingSkill", &BrakkaComboBlast::isUsingSkill)
        .op("StartMutiBlast", &BrakkaComboBlast::StartMutiBlast)
        .op("GenSmallBlast", &BrakkaComboBlast::GenSmallBlast)
        .routine("FinishSkillComboBlast", &BrakkaComboBlast::FinishSkillComboBlast);
}

void BrakkaComboBlast::Start() {
    // An empty template is not reported and leaves refused_ false; GenSmallBlast tests for it
    // again, so the barrage then plays without balls.
    if (!smallBlast.empty())
        refused_ =
            !checkSpawnedTemplate(engine(), gameObject(), smallBlast.name, "BrakkaComboBlast.smallBlast");
}

void BrakkaComboBlast::Update() {
    if (!isUsingSkill) return;
    // The fighter is looked up each frame, so a defeat stops the steering even while isUsingSkill
    // is still true.
    if (PlayerController* p = standingFighter()) steerByTap(*p);
}

void BrakkaComboBlast::StartMutiBlast() {
    PlayerController* p = standingFighter();
    if (!p) return;
    isUsingSkill = true;
    startRoutine("FinishSkillComboBlast");
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->sealSound);
    beginLastingSkill(*p, kSkill, true);
}

engine::Routine BrakkaComboBlast::FinishSkillComboBlast() {
    // The wait alone sets the length of the skill, whatever the number of balls fired: 2.4 seconds
    // by default.
    co_await engine::WaitSeconds{skillTime};
    isUsingSkill = false;
    play("FinishCombo");
    // Taken without the isDie test, so the skill is ended for a fallen fighter too.
    if (PlayerController* p = PlayerController::Instance.get()) endLastingSkill(*p, kSkill);
}

// A beat of the loop: no ball once the fighter has fallen or the match has stopped.
void BrakkaComboBlast::GenSmallBlast() {
    if (refused_ || smallBlast.empty() || !lastingSkillMayStrike()) return;
    engine::GameObject* at = skillTransform.get();
    engine::Transform& from = at ? at->transform : transform();
    engine().instantiate(smallBlast, from.position(), from.eulerAngles());
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->smallBlast);
}

} // namespace game
