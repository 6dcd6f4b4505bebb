// One wave as the spawner runs it: its number, its size, and the picker that turns a mixed wave's
// code into one kind per enemy. Each kind of the mix has a quota for the wave; while no quota is
// full the kind is drawn, and once one is full the others fill the rest. A new wave gets a new
// picker, so nothing carries over.
#pragma once

namespace engine {
class Random;
}

namespace game {

class LevelSpawnDataControler {
public:
    int numLevel = 1;        // from 1
    int numEnemyInLevel = 0; // the wave's size
    // How many enemies of the mix's first, second and third kind this wave has produced.
    int temp1 = 0, temp2 = 0, temp3 = 0;

    LevelSpawnDataControler(int numLevel_, int numEnemyInLevel_)
        : numLevel(numLevel_), numEnemyInLevel(numEnemyInLevel_) {}

    // type1 up to n1 times in a wave of n, type2 the other n - n1; while neither is full, type1
    // comes 40 % of the time.
    int GetRandomTypeInTwo(int type1, int type2, int n, int n1, engine::Random& random);
    // Quotas n1, n2 and n - n1 - n2. While none is full: 30 % type1, 30 % type2, 40 % type3; once
    // one is full, the earlier of the two others comes 60 % of the time. The first value is drawn
    // on every call, full quotas or not, so the draws stay in step with the wave.
    int GetRandomTypeInThree(int type1, int type2, int type3, int n, int n1, int n2, engine::Random& random);
};

} // namespace game
