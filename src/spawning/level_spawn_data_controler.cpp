#include "spawning/level_spawn_data_controler.h"

#include "platform/services.h"

namespace game {

namespace {
constexpr float kFirstOfTwo = 0.4f;
constexpr float kFirstOfThree = 0.3f, kSecondOfThree = 0.6f;

// The earlier kind wins above the threshold here, unlike the two-kind pick where it wins below.
int drawBetween(int x, int& countX, int y, int& countY, engine::Random& random) {
    int taken = random.value() > kFirstOfTwo ? x : y;
    // By kind, not by which side won: a mix such as 112 names one kind twice.
    if (taken == x)
        countX += 1;
    else
        countY += 1;
    return taken;
}
} // namespace

int LevelSpawnDataControler::GetRandomTypeInTwo(int type1, int type2, int n, int n1, engine::Random& random) {
    if (temp1 >= n1) {
        temp2 += 1;
        return type2;
    }
    if (temp2 >= n - n1) {
        temp1 += 1;
        return type1;
    }
    if (random.value() < kFirstOfTwo) {
        temp1 += 1;
        return type1;
    }
    temp2 += 1;
    return type2;
}

int LevelSpawnDataControler::GetRandomTypeInThree(int type1, int type2, int type3, int n, int n1, int n2,
                                                  engine::Random& random) {
    const int n3 = n - n1 - n2;
    const float first = random.value();
    if (temp1 >= n1) {
        if (temp2 >= n2) {
            temp3 += 1;
            return type3;
        }
        return drawBetween(type2, temp2, type3, temp3, random);
    }
    if (temp2 >= n2) {
        if (temp3 >= n3) {
            temp1 += 1;
            return type1;
        }
        return drawBetween(type1, temp1, type3, temp3, random);
    }
    if (temp3 >= n3) return drawBetween(type1, temp1, type2, temp2, random);
    if (first < kFirstOfThree) {
        temp1 += 1;
        return type1;
    }
    if (first < kSecondOfThree) {
        temp2 += 1;
        return type2;
    }
    temp3 += 1;
    return type3;
}

} // namespace game
