#include "presentation/draw/skill_timer_painter.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "presentation/draw/effect_math.h"
#include "skills/lasting_skill.h"

namespace game {

using namespace engine;
using namespace effect_math;

bool paintSkillTimer(ShapeBatch& batch, const Renderer& renderer, Box pixels) {
    if (renderer.picture.name != "skill_timer") return false;
    // The fighter it hangs from: its own object's parent.
    const GameObject* owner = renderer.gameObject().parent();
    const PlayerController* fighter = owner ? owner->GetComponent<PlayerController>() : nullptr;
    const float left = fighter ? lastingSkillLeft(*fighter) : -1;
    if (left < 0) return true; // nothing runs: nothing to show
    const float R = std::min(pixels.half.x, pixels.half.y);
    const Vec2 c = pixels.center;
    const Color ink{0.08f, 0.06f, 0.12f, 0.55f}, glow{1.0f, 0.86f, 0.42f, 0.95f};
    batch.addRimmedCircle(c, R * 0.9f, R * 0.1f, ink, alpha(kWhite, 0.8f));
    // The last fifth runs red: the skill is about to end and the fighter to be open again.
    const Color fill = left < 0.2f ? mixC(Color{1.0f, 0.3f, 0.25f, 0.95f}, glow, left / 0.2f) : glow;
    if (left > 0) batch.addSector(c, R * 0.74f, left, fill);
    return true;
}

} // namespace game
