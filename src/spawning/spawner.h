// The match's wave counter as the enemies see it: each enemy reports its death here once, and
// reads the wave's number before its first frame. Releasing the waves' enemies comes with the
// wave tables; until then a wave stays the first.
#pragma once

#include "platform/component.h"

namespace game {

// One wave: its number (from 1), its size and how many of each kind of a mixed wave it has made.
class LevelSpawnDataControler {
public:
    int numLevel = 1;
    int numEnemyInLevel = 0;
    int temp1 = 0, temp2 = 0, temp3 = 0;

    LevelSpawnDataControler(int numLevel_, int numEnemyInLevel_)
        : numLevel(numLevel_), numEnemyInLevel(numEnemyInLevel_) {}
};

class Spawner : public engine::Component {
    GAME_COMPONENT(Spawner)
public:
    static inline engine::Ref<Spawner> instance;

    int numberEnemyKilled = 0; // enemies of the current wave killed so far
    // The first wave always has five enemies, whatever the table's first row says.
    LevelSpawnDataControler currentLevel{1, 5};

    void Awake() override;
    void Start() override;

    void KillEnemy();
    // The current wave's number, from 1.
    int GetCurrentLevel();
};

} // namespace game
