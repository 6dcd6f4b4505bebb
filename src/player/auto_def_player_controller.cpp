/*
 * Gives a fighter a chance to answer a blow with its centre skill instead of taking it. Die tries
 * the skill first and hands the blow to PlayerController::Die when no cast results. A successful
 * cast shows the flash and stores its time in flashSince_, from which Update works out the fade.
 */
#include "player/auto_def_player_controller.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "skills/skill_button.h"
#include "skills/skill_object_kinds.h"

namespace game {

void AutoDefPlayerController::describe(engine::TypeBuilder<AutoDefPlayerController>& t) {
    t.base<PlayerController>()
        .field("percentUseSpecialSkill", &AutoDefPlayerController::percentUseSpecialSkill)
        .field("defenceFlash", &AutoDefPlayerController::defenceFlash)
        .field("flashSeconds", &AutoDefPlayerController::flashSeconds);
}

void AutoDefPlayerController::Start() {
    // The chance can come from template data, so a bad value is reported and pulled into range:
    // 1.5 becomes 1.
    if (percentUseSpecialSkill < 0 || percentUseSpecialSkill > 1) {
        engine().reportDataError({templateFileOf(gameObject()), gameObject().path(),
                                  "AutoDefPlayerController.percentUseSpecialSkill",
                                  "must lie between 0 and 1; clamped"});
        percentUseSpecialSkill = std::clamp(percentUseSpecialSkill, 0.0f, 1.0f);
    }
}

void AutoDefPlayerController::Update() {
    PlayerController::Update();
    if (flashSince_ < 0) return;
    engine::GameObject* flash = defenceFlash.get();
    const float age = float(engine().time.time - flashSince_);
    // A flash object that no longer exists ends the fade too, so the pointer is valid below this
    // block.
    if (!flash || age >= flashSeconds) {
        if (flash) flash->setActive(false);
        flashSince_ = -1;
        return;
    }
    // Alpha falls in a straight line: with flashSeconds 0.45, an age of 0.09 gives 0.8. The age is
    // below flashSeconds here, so a zero duration never reaches the division.
    if (auto* r = flash->GetComponent<engine::Renderer>()) r->color.a = 1 - age / flashSeconds;
}

void AutoDefPlayerController::Die(const std::string& directionOfAttack) {
    // Leaves before the draw, so a blow that cannot hurt does not spend the skill.
    if (!canGetHit || isVanished) return;
    if (!isDie && defendWithTheCentreSkill()) {
        engine().traceLine("autoDefence").text("from", directionOfAttack).integer("health", currentHealth);
        showFlash();
        return;
    }
    PlayerController::Die(directionOfAttack);
}

// The press goes through the button as a tap would, so its rules hold; the button holds itself
// only when the skill really starts, and that is what is read back.
bool AutoDefPlayerController::defendWithTheCentreSkill() {
    SkillCenterButton* button = SkillCenterButton::instance.get();
    // Readiness must be known before the press: only then does a false canUseSkill afterwards
    // prove that this press started the skill.
    if (!button || !button->canUseSkill) return false;
    // The draw must fall below the chance: at 0.5 a draw of 0.3 presses the button, while 0.7 lets
    // the blow land.
    if (engine().services().random->value() >= percentUseSpecialSkill) return false;
    button->UseSkill();
    return !button->canUseSkill;
}

void AutoDefPlayerController::showFlash() {
    engine::GameObject* flash = defenceFlash.get();
    if (!flash) return;
    flash->setActive(true);
    if (auto* r = flash->GetComponent<engine::Renderer>()) r->color.a = 1;
    // A new defence during a fade starts it over at full alpha.
    flashSince_ = engine().time.time;
}

} // namespace game
