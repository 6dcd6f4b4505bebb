// The ray probe of fighters and enemies: every collider on the layers asked for along a ray on the
// world x axis, nearest first, the collider the ray starts in included. The result stays in this
// component (no allocation per probe) until the next probe.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace engine {
class Collider2D;
class GameObject;
} // namespace engine

namespace game {

class DetectorCollision : public engine::Component {
    GAME_COMPONENT(DetectorCollision)
public:
    static inline engine::Ref<DetectorCollision> Instance;
    static constexpr int kMaxHits = 32;

    void Awake() override;

    // Casts from `origion` along `direction` (its x sign picks the way) for `rayLength` units,
    // meeting the colliders on the layers of `mask` only. Returns the number of hits kept (at most
    // kMaxHits, the nearest).
    int DetectedCollision(engine::Vec3 origion, engine::Vec3 direction, float rayLength,
                          engine::LayerMask mask = engine::kEveryLayer);
    void DrawRay(engine::Vec3 rayOrigion, engine::Vec3 rayDirection, float length);

    // The last probe's hits, nearest first.
    int hitCount() const { return count_; }
    engine::Collider2D* hitCollider(int i) const;
    engine::GameObject* hitObject(int i) const;

private:
    engine::RayHit hits_[kMaxHits];
    int count_ = 0;
};

} // namespace game
