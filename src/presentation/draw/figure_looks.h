// What each figure looks like before it is posed: a fighter's colours and accessory (read from
// assets/roster.json), an enemy kind's build and colours (fixed here), and the limb proportions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace engine {
struct DataError;
}

namespace game {

constexpr int kFighterCount = 22;

enum class Accessory : uint8_t {
    None,
    Scarf,
    Headband,
    Blade,
    Hat,
    Cape,
    Mask,
    Gloves,
    Staff,
    Goggles,
    Hood,
    Feather,
    Ribbon,
    Helmet,
    Fan,
    Belt,
    Bandana,
    Horns,
    Shield,
    Bell,
    Earrings,
    Axe,
    Crown,
};

// "scarf" -> Accessory::Scarf; false for a name no drawing exists for.
bool accessoryFromName(std::string_view name, Accessory& out);

// "#rrggbb" -> opaque colour; false for anything else.
bool parseHexColor(std::string_view text, engine::Color& out);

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
    Accessory accessory = Accessory::Scarf;
};

// The look a fighter has without a good roster entry: its place in the roster's order decides
// the accessory, so even the fallback figures differ.
FighterLook defaultFighterLook(int id);

// A look from a roster entry's colours (two or three) and accessory.
FighterLook makeFighterLook(int id, const std::vector<engine::Color>& palette, Accessory accessory,
                            const engine::Color* accent);

// Reads the roster's text into `looks` (resized to kFighterCount; a fighter without a good entry
// keeps its default look). Each fault names roster.json, the entry and the field.
void readRoster(const std::string& text, std::vector<FighterLook>& looks,
                std::vector<engine::DataError>& errors);

Build fighterBuild();

enum class EnemyKind : uint8_t {
    Walker,
    Grunt,
    Runner,
    Brute,
    Lancer,
    Bouncer,
    Ambusher,
    Mystic,
    Phantom,
    Robot,
    Veteran,
    Boss,
};

struct EnemyLook {
    EnemyKind kind = EnemyKind::Walker;
    engine::Color body, trim, skin, accent;
    Build build;
};

// "enemy_3_brute", "enemy_walker", "boss" ... -> that kind's look; null for any other name.
const EnemyLook* enemyLookFor(std::string_view picture);
// Every enemy picture name, in kind order (the gallery and the tests go through them).
const std::vector<std::string_view>& enemyPictureNames();

// "fighter_7" -> 7; -1 for a name that is not a fighter picture in range.
int fighterIdFromPicture(std::string_view picture);

} // namespace game
