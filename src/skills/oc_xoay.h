// A whirling ball that flies and explodes as HadroBigbangBall does; only its sounds differ: they
// are the sound manager's own explosion and blast.
#pragma once

#include "skills/hadro_bigbang_ball.h"

namespace game {

class OcXoay : public HadroBigbangBall {
    GAME_COMPONENT(OcXoay)
public:
    void MakeExplosionSound() override;
    void MakeBlastSound() override;
};

} // namespace game
