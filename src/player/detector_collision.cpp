/*
 * Casts a horizontal ray into a buffer owned by the component and hands out the hits by index.
 * DetectedCollision sets count_, which limits what hitCollider and hitObject return until the next
 * cast.
 */
#include "player/detector_collision.h"

#include "platform/engine.h"
#include "platform/physics_components.h"

namespace game {

void DetectorCollision::describe(engine::TypeBuilder<DetectorCollision>& t) { t.base<engine::Component>(); }

// Each detector that wakes replaces the previous one here.
void DetectorCollision::Awake() { Instance = this; }

int DetectorCollision::DetectedCollision(engine::Vec3 origion, engine::Vec3 direction, float rayLength,
                                         engine::LayerMask mask) {
    // Only the sign of direction.x matters, and zero casts to the right.
    int total = engine().raycast({origion.x, origion.y}, direction.x >= 0 ? 1.0f : -1.0f, rayLength, hits_,
                                 kMaxHits, mask);
    // Keeps reads inside hits_: a total of 40 is stored as 32.
    count_ = total < kMaxHits ? total : kMaxHits;
    return count_;
}

void DetectorCollision::DrawRay(engine::Vec3, engine::Vec3, float) {
    // Debug drawing only; the renderer shows probes when asked to.
}

engine::Collider2D* DetectorCollision::hitCollider(int i) const {
    if (i < 0 || i >= count_) return nullptr;
    return engine().colliderOf(hits_[i]);
}

engine::GameObject* DetectorCollision::hitObject(int i) const {
    engine::Collider2D* c = hitCollider(i);
    return c ? &c->gameObject() : nullptr;
}

} // namespace game
