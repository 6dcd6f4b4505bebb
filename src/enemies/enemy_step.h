// One behaviour step of an enemy, told to the outside: the `enemyStep` trace event, and the
// sound a player hears it by (one table: step name to SoundManager call). Steps whose sound is
// already made elsewhere (an entrance's own animation event, a bomb's burst) have none here.
#pragma once

namespace engine {
class Component;
}

namespace game {

void tellEnemyStep(engine::Component& enemy, const char* step);

} // namespace game
