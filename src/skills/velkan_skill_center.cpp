/*
 * Checks the summoned object once in `Start` and remembers a failure in `refused_`; `SumonEffect`
 * then shows the object only if it passed and the fighter is not defeated.
 */
#include "skills/velkan_skill_center.h"

#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/summoned_object.h"

namespace game {

void VelkanSkillCenter::describe(engine::TypeBuilder<VelkanSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("effect", &VelkanSkillCenter::effect)
        .field("skillTransform", &VelkanSkillCenter::skillTransform)
        .op("SumonEffect", &VelkanSkillCenter::SumonEffect);
}

void VelkanSkillCenter::Start() {
    refused_ = !checkSummonedObject(*this, effect.get(), "VelkanSkillCenter.effect");
}

void VelkanSkillCenter::SumonEffect() {
    PlayerController* p = PlayerController::Instance.get();
    engine::GameObject* sword = effect.get();
    if (refused_ || !sword || !p || p->isDie) return;
    // `skillTransform` may be null here; it is not a reason to refuse the cast.
    showSummonedObject(*this, *sword, skillTransform.get());
}

} // namespace game
