// The menu's few sounds and its trace line, in one place: every panel clicks, unlocks and heals
// through the one SoundManager, and is silent where a test or scene has none.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "presentation/sound_manager.h"

namespace game::menu {

inline SoundManager* sounds() { return SoundManager::Instance.get(); }
inline void click() {
    if (SoundManager* s = sounds()) s->MakeClickSound();
}
inline void unlockSound() {
    if (SoundManager* s = sounds()) s->MakeUnlockSound();
}
inline void switchSound() {
    if (SoundManager* s = sounds()) s->MakeSwitchSound();
}
inline void healSound() {
    if (SoundManager* s = sounds()) s->MakeHealSound();
}
inline void swordSound() {
    if (SoundManager* s = sounds()) s->MakeSwordSound();
}

// One trace line of the menu (README's trace table); nothing is built without a trace.
inline void note(engine::Engine& e, const char* kind, nlohmann::json fields) {
    if (e.tracing()) e.trace(kind, std::move(fields));
}

} // namespace game::menu
