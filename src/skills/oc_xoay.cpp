/*
 * Overrides two sounds of HadroBigbangBall with the sound manager's, staying silent without a
 * manager; everything else is inherited.
 */
#include "skills/oc_xoay.h"

#include "presentation/sound_manager.h"

namespace game {

void OcXoay::describe(engine::TypeBuilder<OcXoay>& t) { t.base<HadroBigbangBall>(); }

void OcXoay::MakeExplosionSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
}

void OcXoay::MakeBlastSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
}

} // namespace game
