/*
 * Casts one ray, resolves its hits to enemies through liveEnemyOf, then hands those still alive to
 * strikeEnemy and counts the blows.
 */
#include "skills/ray_blast.h"

#include <algorithm>
#include <array>

#include "enemies/abstract_enemy_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"

namespace game {

int RayBlast::strike(engine::Component& self, engine::Vec2 origin, float direction, float length,
                     const SkillContact& how, engine::LayerMask mask) {
    engine::Engine& e = self.engine();
    // Keeps the loop inside hits_ whatever count the raycast reports: 40 would become 32.
    const int n = std::min(e.raycast(origin, direction, length, hits_, kMaxHits, mask), kMaxHits);
    std::array<engine::Ref<AbstractEnemyScript>, kMaxHits> found;
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (engine::Collider2D* c = e.colliderOf(hits_[i]))
            if (AbstractEnemyScript* enemy = liveEnemyOf(*c)) found[size_t(count++)] = enemy;
    int struck = 0;
    for (int i = 0; i < count; ++i) {
        AbstractEnemyScript* enemy = found[size_t(i)].get();
        // An earlier blow in this loop may have ended this enemy, as when two of its colliders
        // were hit; it is then neither struck nor counted again.
        if (!enemy || enemy->deathReported()) continue;
        strikeEnemy(self, *enemy, how);
        ++struck;
    }
    return struck;
}

} // namespace game
