// What each figure looks like before it is posed: a fighter's colours and accessory (from the
// roster, assets/roster.json), an enemy kind's build, colours and drawing (a row of the kinds'
// table, figure_enemy_kinds.cpp), and the limb proportions.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {
struct DataError;
}

namespace game {

class Roster;
struct AccessoryDrawing; // figure_accessories.h
struct EnemyDrawing;     // figure_enemy_kinds.h

// Limb lengths and thicknesses in units of the figure's standing height (feet to crown = about 1).
struct Build {
    float thigh = 0.222f, shin = 0.212f;
    float upperArm = 0.155f, foreArm = 0.15f;
    float torso = 0.27f; // hip to neck
    float headR = 0.13f;
    float limb = 0.085f; // arm and leg thickness
    float torsoThick = 0.135f;
    float hand = 0.048f; // fist radius
    float hover = 0;     // > 0: floats this high instead of standing (no feet on the ground)
};

struct FighterLook {
    engine::Color body{0.75f, 0.2f, 0.17f, 1};    // shirt and arms
    engine::Color legs{0.3f, 0.1f, 0.08f, 1};     // trousers
    engine::Color skin{0.96f, 0.94f, 0.9f, 1};    // head and hands
    engine::Color trim{0.96f, 0.94f, 0.9f, 1};    // wraps, sash, small details
    engine::Color accent{0.97f, 0.72f, 0.18f, 1}; // the accessory
    const AccessoryDrawing* accessory = nullptr;  // null: the first accessory row (the scarf)
};

// The look a fighter has without a good roster entry: its place in the roster's order decides
// the accessory, so even the fallback figures differ.
FighterLook defaultFighterLook(int id);

// A look from a roster entry's colours (two or three) and accessory.
FighterLook makeFighterLook(int id, const std::vector<engine::Color>& palette,
                            const AccessoryDrawing* accessory, const engine::Color* accent);

// Every roster fighter's look, in id order. A fighter whose entry has no look, or names an
// accessory nothing draws (said in `errors`, naming the entry and the known accessories), gets its
// default look.
std::vector<FighterLook> fighterLooks(const Roster& roster, std::vector<engine::DataError>& errors);

Build fighterBuild();

struct EnemyLook {
    engine::Color body, trim, skin, accent;
    Build build;
    const EnemyDrawing* drawing = nullptr;
};

// "enemy_3_brute", "enemy_walker", "boss" ... -> that kind's look; null for any other name.
const EnemyLook* enemyLookFor(std::string_view picture);
// Every enemy picture name, in the table's order (the gallery and the tests go through them).
const std::vector<std::string_view>& enemyPictureNames();

// "fighter_7" -> 7; -1 for a name that is not a fighter picture.
int fighterIdFromPicture(std::string_view picture);

} // namespace game
