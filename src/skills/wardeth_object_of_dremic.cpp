/*
 * Spawns a copy of the arrow template on each permitted `GenArrow` call, then sends it the
 * fighter's direction and plays the release sound. `Start` checks the template once, and a refused
 * one blocks later shots through `arrowRefused_`.
 */
#include "skills/wardeth_object_of_dremic.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_kinds.h"

namespace game {

void WardethObjectOfDremic::describe(engine::TypeBuilder<WardethObjectOfDremic>& t) {
    t.base<SkillObjectDontDestroy>()
        .field("arrow", &WardethObjectOfDremic::arrow)
        .field("skillTransform", &WardethObjectOfDremic::skillTransform)
        .op("GenArrow", &WardethObjectOfDremic::GenArrow);
}

void WardethObjectOfDremic::Start() {
    // An arrow that only hid would stay behind, hidden, after every shot.
    if (!arrow.empty())
        arrowRefused_ =
            !checkSpawnedTemplate(engine(), gameObject(), arrow.name, "WardethObjectOfDremic.arrow");
}

void WardethObjectOfDremic::GenArrow() {
    if (arrow.empty() || arrowRefused_) return;
    // With no `skillTransform` the arrow leaves from the figure's own position and rotation.
    const engine::GameObject* at = skillTransform ? skillTransform.get() : &gameObject();
    engine::GameObject* copy =
        engine().instantiate(arrow, at->transform.position(), at->transform.eulerAngles());
    // A failed spawn ends the shot silently, with no message and no sound.
    if (!copy) return;
    // The direction goes by message name, so this class need not know the arrow's type. Without a
    // PlayerController the copy still exists but is sent no direction.
    if (PlayerController* p = PlayerController::Instance.get())
        engine().sendMessage(*copy, "SetDirection", p->currentDirection);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->miss);
}

} // namespace game
