// The figures' named colours, in one place: the materials every figure is made of (ink, steel,
// wood, gold, bone), in a warm set for the fighters and a cooler, darker one for the enemies, and
// the few colours a single drawing keeps for itself. A kind's or fighter's own colours are not
// here: they come from its look (the enemy kinds' rows, assets/roster.json).
#pragma once

#include "platform/math.h"

namespace game {

struct Materials {
    engine::Color ink;       // eyes, mouths, straps, soles
    engine::Color steel;     // blades, helmets, rims
    engine::Color steelDark; // shadowed metal, hafts of iron
    engine::Color wood;      // staves, spear shafts
    engine::Color gold;      // guards, crowns, buckles
    engine::Color bone;      // horns, spikes, masks
};

namespace palette {

inline constexpr engine::Color kWhite{1, 1, 1, 1};
// The dark outline every outlined shape sits on.
inline constexpr engine::Color kRim{0.06f, 0.06f, 0.09f, 1};

inline constexpr Materials kFighterMaterials{
    {0.08f, 0.08f, 0.11f, 1}, {0.8f, 0.84f, 0.9f, 1},  {0.46f, 0.5f, 0.58f, 1},
    {0.56f, 0.37f, 0.2f, 1},  {0.99f, 0.78f, 0.2f, 1}, {0.95f, 0.9f, 0.78f, 1},
};
inline constexpr Materials kEnemyMaterials{
    {0.07f, 0.07f, 0.1f, 1}, {0.78f, 0.82f, 0.88f, 1}, {0.45f, 0.49f, 0.56f, 1},
    {0.45f, 0.31f, 0.2f, 1}, {0.98f, 0.77f, 0.2f, 1},  {0.92f, 0.88f, 0.78f, 1},
};

// ---- the fighters' own ----
inline constexpr engine::Color kShoe{0.16f, 0.15f, 0.19f, 1};
inline constexpr engine::Color kSuperGold{1.0f, 0.86f, 0.3f, 1};   // the super state's halo
inline constexpr engine::Color kSuperSpark{1.0f, 0.93f, 0.55f, 1}; // sparks rising off it
inline constexpr engine::Color kSuperSwoosh{1.0f, 0.9f, 0.45f, 1}; // a blow's trail in it
inline constexpr engine::Color kDust{0.86f, 0.84f, 0.8f, 1};       // kicked up by a dash
inline constexpr engine::Color kDarkHair{0.2f, 0.12f, 0.16f, 1};   // behind the earrings
inline constexpr engine::Color kEarPink{1.0f, 0.7f, 0.72f, 1};     // inside a cat ear
inline constexpr engine::Color kCollarRed{0.85f, 0.2f, 0.22f, 1};  // the bell's collar
inline constexpr engine::Color kGlass{0.62f, 0.9f, 1.0f, 1};       // goggle lenses
inline constexpr engine::Color kLeather{0.2f, 0.14f, 0.1f, 1};     // the belt
inline constexpr engine::Color kJewel{0.85f, 0.2f, 0.2f, 1};       // the belt buckle's stone
inline constexpr engine::Color kGloveRed{0.86f, 0.16f, 0.16f, 1};  // gloves whose accent is too pale
inline constexpr engine::Color kBadge{0.09f, 0.09f, 0.13f, 0.94f}; // behind a portrait

// ---- the enemies' own ----
inline constexpr engine::Color kScar{0.5f, 0.2f, 0.2f, 1};          // the veteran's
inline constexpr engine::Color kHoodShadow{0.05f, 0.07f, 0.06f, 1}; // the ambusher's face

} // namespace palette

} // namespace game
