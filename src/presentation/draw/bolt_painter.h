// The pictures of skill 1's own bolts (Skill1Script's looks, skills/bolt_looks.h), one a fighter,
// each named "bolt_<look>". Rising from or striking the ground ahead: the geyser whose plume bends
// the cast's way ("bolt_water_geyser"), the shadow hand clawing forward ("bolt_shadow_hand"), the
// stone fist punching out of the ground ("bolt_stone_fist"), the row of ice spikes leaning ahead
// ("bolt_frost_spike"), the thorned vine lashing down ahead ("bolt_vine_lash"), the great axe
// swung over the head into the ground ("bolt_axe_cleave"), the swords plunging one after another
// ("bolt_sword_rain"). Flying or falling the cast's way: the slanting stars ("bolt_falling_stars"),
// the rolling cog ("bolt_cog_saw"), the stream of petals ("bolt_petal_gust"), the opening fan of
// wind ("bolt_fan_gale"), the corkscrew of sand ("bolt_sand_spiral"), the jet of flame
// ("bolt_flame_jet"), the ramming shield ("bolt_shield_ram").
//
// Each is drawn from its copy's age (its ParticleSystem is the clock, restarted when it appears),
// does its work in the first tenth of its life (the skill strikes then), fades at the end, and is
// mirrored when its copy faces left.
#pragma once

#include "presentation/draw/picture_painter.h"

namespace game {

const std::string_view* boltPictureNames(int& count);
bool paintBolt(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
               float gameSeconds);

} // namespace game
