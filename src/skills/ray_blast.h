// A blast that strikes along a ray every frame it is on (a falling ball's burst, the explosion's
// wave, the growing beam): every live enemy the ray meets is gathered first and struck after, since
// a death may change the world the hits point into. The hits are kept here so a frame's blast
// allocates nothing.
#pragma once

#include "platform/physics.h"
#include "skills/skill_object_contact.h"

namespace game {

class RayBlast {
public:
    static constexpr int kMaxHits = 32;

    // Strikes with `how` each live enemy on the ray of `length` from `origin` along `direction`
    // (+1 right, -1 left) on the layers of `mask`, the blow said by `self`. Returns how many.
    int strike(engine::Component& self, engine::Vec2 origin, float direction, float length,
               const SkillContact& how, engine::LayerMask mask = engine::kEveryLayer);

private:
    engine::RayHit hits_[kMaxHits];
};

} // namespace game
