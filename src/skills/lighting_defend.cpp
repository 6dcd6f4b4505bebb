/*
 * Checks the wall once in Start and keeps the verdict, so a refused wall makes every later
 * SumonLighting call return early. A cast that passes goes through showSummonedObject, then
 * sounds.
 */
#include "skills/lighting_defend.h"

#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/summoned_object.h"

namespace game {

void LightingDefend::describe(engine::TypeBuilder<LightingDefend>& t) {
    t.base<SkillCenter>()
        .field("lighting", &LightingDefend::lighting)
        .field("skillTransform", &LightingDefend::skillTransform)
        .op("SumonLighting", &LightingDefend::SumonLighting);
}

void LightingDefend::Start() {
    refused_ = !checkSummonedObject(*this, lighting.get(), "LightingDefend.lighting");
}

void LightingDefend::SumonLighting() {
    PlayerController* p = PlayerController::Instance.get();
    engine::GameObject* wall = lighting.get();
    if (refused_ || !wall || !p || p->isDie) return;
    // The facing is read at each cast: "left" gives 180 degrees, any other value 0.
    showSummonedObject(*this, *wall, skillTransform.get(), p->currentDirection == "left" ? 180.0f : 0.0f);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeLightingSound();
}

} // namespace game
