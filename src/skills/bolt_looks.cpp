#include "skills/bolt_looks.h"

#include <iterator>

namespace game {

namespace {

// One look a line; the clip carries the look's name so a sound is easy to find in sounds.json.
// clang-format off
constexpr BoltLook kLooks[] = {
    {"water_geyser",  "bolt_water_geyser"},
    {"falling_stars", "bolt_falling_stars"},
    {"shadow_hand",   "bolt_shadow_hand"},
    {"stone_fist",    "bolt_stone_fist"},
    {"cog_saw",       "bolt_cog_saw"},
    {"frost_spike",   "bolt_frost_spike"},
    {"petal_gust",    "bolt_petal_gust"},
    {"fan_gale",      "bolt_fan_gale"},
    {"sand_spiral",   "bolt_sand_spiral"},
    {"vine_lash",     "bolt_vine_lash"},
    {"flame_jet",     "bolt_flame_jet"},
    {"shield_ram",    "bolt_shield_ram"},
    {"axe_cleave",    "bolt_axe_cleave"},
    {"sword_rain",    "bolt_sword_rain"},
};
// clang-format on

} // namespace

const BoltLook* findBoltLook(std::string_view name) {
    for (const BoltLook& l : kLooks)
        if (l.name == name) return &l;
    return nullptr;
}

const BoltLook* boltLooks(int& count) {
    count = int(std::size(kLooks));
    return kLooks;
}

} // namespace game
