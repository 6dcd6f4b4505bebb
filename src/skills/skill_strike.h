// How skills strike: the fighter's ray probe from the centre of its box towards a side; every
// enemy on it (the probe also returns the fighter's own box, so one hit alone strikes nothing) is
// gathered first and then struck, since a death may change the world. No allocation per strike.
#pragma once

#include <array>

#include "enemies/abstract_enemy_script.h"
#include "platform/ref.h"
#include "player/detector_collision.h"

namespace game {

class PlayerController;

// The enemies on the fighter's probe of `length` towards `direction` (+1 right, -1 left).
struct ProbedEnemies {
    std::array<engine::Ref<AbstractEnemyScript>, DetectorCollision::kMaxHits> enemies;
    int count = 0;
};
ProbedEnemies probeEnemies(PlayerController& fighter, float direction, float length);
// The fighter's facing as a probe direction.
float facingOf(const PlayerController& fighter);

// The usual skill blow: sword sound, sword effect, killed outright. Returns the enemies struck.
int strikeBySkill(PlayerController& fighter, float direction, float length);

} // namespace game
