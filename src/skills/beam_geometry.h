// What the growing beams share: the width of a part's box in the world and which way a beam runs,
// read from its turn about y (a half turn faces it left).
#pragma once

#include <cmath>
#include <string>

#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "skills/skill_object_kinds.h"

namespace game {

// The box's width in world units as it stands now, scaled by every parent.
inline float worldWidthOf(const engine::BoxCollider2D& box) {
    return box.size.x * std::fabs(box.gameObject().transform.lossyScale().x);
}

// +1 when the object faces right (no turn about y), else -1.
inline float beamDirectionOf(const engine::GameObject& o) {
    float y = o.transform.eulerAngles().y;
    return std::fabs(y) < 1.0f || std::fabs(y - 360.0f) < 1.0f ? 1.0f : -1.0f;
}

} // namespace game
