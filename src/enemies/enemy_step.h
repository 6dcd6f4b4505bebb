// One behaviour step of an enemy, told to the outside: the `enemyStep` trace event, and the
// sound a player hears it by (one table: step name to SoundManager call). Steps whose sound is
// already made elsewhere (an entrance's own animation event, a bomb's burst) have none here.
#pragma once

#include <string>

namespace engine {
class Component;
class Engine;
} // namespace engine

namespace game {

void tellEnemyStep(engine::Component& enemy, const char* step);
// A blow of `attacker` reaching the fighter (a `blowBy` event, just before the fighter weighs it:
// a `playerHit` in the same frame says it landed).
void tellBlow(engine::Engine& engine, const std::string& attacker);

} // namespace game
