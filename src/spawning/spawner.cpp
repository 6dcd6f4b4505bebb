#include "spawning/spawner.h"

#include "platform/game_object.h"

namespace game {

void Spawner::describe(engine::TypeBuilder<Spawner>& t) {
    t.base<engine::Component>().op("KillEnemy", &Spawner::KillEnemy);
}

void Spawner::Awake() { instance = this; }

void Spawner::Start() { currentLevel = LevelSpawnDataControler(1, 5); }

void Spawner::KillEnemy() { numberEnemyKilled += 1; }

int Spawner::GetCurrentLevel() { return currentLevel.numLevel; }

} // namespace game
