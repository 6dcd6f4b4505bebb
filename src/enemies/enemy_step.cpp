#include "enemies/enemy_step.h"

#include <cstring>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {

struct StepSound {
    const char* step;
    void (SoundManager::*sound)();
};

// The crouch charges up, the rush whooshes, a halt rings its steel, bodies that come out of the
// ground or the smoke or out of a teleport crack, a shot fires, the robot's plate rings as it hops.
const StepSound kStepSounds[] = {
    {"crouch", &SoundManager::MakeLightingCharge},
    {"charge", &SoundManager::MakeMissSound},
    {"halt", &SoundManager::MakeSwordSound},
    {"appear", &SoundManager::MakeSmallBlastSound},
    {"reappear", &SoundManager::MakeTeleport2Sound},
    {"teleport", &SoundManager::MakeTeleportSound},
    {"teleportStrike", &SoundManager::MakeTeleportSound},
    {"shoot", &SoundManager::MakeFireSound},
    {"recoil", &SoundManager::MakeBlockSound},
    {"leap", &SoundManager::MakeMassCharge},
};

} // namespace

void tellEnemyStep(engine::Component& enemy, const char* step) {
    engine::Engine& e = enemy.engine();
    e.traceLine("enemyStep").text("name", enemy.gameObject().name).text("step", step);
    SoundManager* sound = SoundManager::Instance.get();
    if (!sound) return;
    for (const StepSound& s : kStepSounds)
        if (std::strcmp(s.step, step) == 0) return (sound->*s.sound)();
}

void tellBlow(engine::Engine& engine, const std::string& attacker) {
    engine.traceLine("blowBy").text("name", attacker);
}

} // namespace game
