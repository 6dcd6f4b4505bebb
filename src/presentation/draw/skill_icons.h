// The skill buttons' icons, one set per fighter: "skill1_N" a lightning bolt, "skill2_N" a dashing
// cut, "skill3_N" a turn-and-strike, "skill_center_N" a burst or, for a fighter that transforms, a
// flame ("skill_transform_N" always the flame). Each is drawn in fighter N's own colours, so every
// fighter's HUD is its own.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class ShapeBatch;
}

namespace game {

struct FighterLook;

enum class SkillGlyph { Lightning, DashingCut, TurnStrike, Burst, Flame };

struct SkillIconName {
    SkillGlyph glyph = SkillGlyph::Burst;
    int fighter = 0;
    bool centre = false; // "skill_center_N": the burst, or the flame for a fighter that transforms
};

// Reads "skill1_7" and the like; false for any other name (or one without a fighter number).
bool parseSkillIconName(std::string_view picture, SkillIconName& out);

// Draws `glyph` centred in the largest square inside `rect`, coloured from `look`, tinted by `tint`.
void paintSkillIcon(engine::ShapeBatch& batch, SkillGlyph glyph, const FighterLook& look, engine::Box rect,
                    engine::Color tint);

} // namespace game
