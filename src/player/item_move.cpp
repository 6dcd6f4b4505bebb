/*
 * Moves an item straight up by kRise at constant speed, then holds it there. Start fixes the
 * target and schedules the object's removal, which does not wait for the item to arrive.
 */
#include "player/item_move.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void ItemMove::describe(engine::TypeBuilder<ItemMove>& t) {
    t.base<engine::Component>().field("speed", &ItemMove::speed);
}

void ItemMove::Start() {
    engine().destroy(&gameObject(), kLifetime);
    engine::Vec3 p = transform().position();
    target = {p.x, p.y + kRise, p.z};
}

void ItemMove::Update() {
    engine::Vec3 p = transform().position();
    const float step = speed * engine().time.deltaTime;
    const float dx = target.x - p.x, dy = target.y - p.y, dz = target.z - p.z;
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Lands exactly on the target instead of overshooting: with a step of 0.2 and 0.15 left, it
    // jumps there. The zero test keeps the division below valid even for a negative step.
    if (dist <= step || dist == 0)
        transform().setPosition(target);
    else
        transform().setPosition({p.x + dx / dist * step, p.y + dy / dist * step, p.z + dz / dist * step});
}

} // namespace game
