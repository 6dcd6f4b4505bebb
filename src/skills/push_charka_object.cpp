/*
 * Adds forward movement and a sound operation to the reusable skill object it derives from, which
 * supplies the rest.
 */
#include "skills/push_charka_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

void PushCharkaObject::describe(engine::TypeBuilder<PushCharkaObject>& t) {
    t.base<SkillObjectDontDestroy>()
        .field("speed", &PushCharkaObject::speed)
        .op("MakeArvoPushSkillSound", &PushCharkaObject::MakeArvoPushSkillSound);
}

// Scaled by the frame's length, so the pace doesn't depend on the frame rate: at speed 5, a frame
// of 0.02 seconds moves it 0.1.
void PushCharkaObject::Update() { transform().translate({speed * engine().time.deltaTime, 0, 0}); }

void PushCharkaObject::MakeArvoPushSkillSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeArvoPushSkillSound();
}

} // namespace game
