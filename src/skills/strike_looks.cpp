/*
 * Holds a constant table of looks and puts one on screen as a short-lived copy of a shared
 * template. A caller finds a row by name and hands it to showStrikeLook, which places the copy,
 * gives it the row's picture and size, sets its end, then plays the clip and traces it. The table
 * never changes, so pointers to its rows stay valid for the whole run.
 */
#include "skills/strike_looks.h"

#include <iterator>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

namespace {

// One per fighter that keeps the generic turn-and-strike, themed on its colours and its centre
// skill. Each box reaches as far as the blow's probe, so the picture shows what is struck.
constexpr StrikeLook kLooks[] = {
    {"crescent_sweep", "strike_crescent_sweep", "strikeCrescent", {2.60f, 2.4f}, 0.2f},
    {"flame_uppercut", "strike_flame_uppercut", "strikeUppercut", {3.27f, 3.0f}, 0.6f},
    {"cross_cut", "strike_cross_cut", "strikeCrossCut", {3.00f, 2.2f}, 0.2f},
    {"star_thrust", "strike_star_thrust", "strikeStarThrust", {2.73f, 1.4f}, 0.3f},
    {"ground_slam", "strike_ground_slam", "strikeGroundSlam", {3.40f, 2.0f}, -0.2f},
    {"triple_jab", "strike_triple_jab", "strikeTripleJab", {3.13f, 1.8f}, 0.3f},
    {"haymaker", "strike_haymaker", "strikeHaymaker", {2.87f, 2.2f}, 0.2f},
    {"piston_punch", "strike_piston_punch", "strikePiston", {3.27f, 1.6f}, 0.2f},
    {"frost_claw", "strike_frost_claw", "strikeFrostClaw", {3.00f, 2.2f}, 0.2f},
    {"feather_fan", "strike_feather_fan", "strikeFeatherFan", {2.73f, 2.4f}, 0.2f},
    {"ribbon_lash", "strike_ribbon_lash", "strikeRibbonLash", {3.40f, 1.8f}, 0.2f},
    {"cleaver_drop", "strike_cleaver_drop", "strikeCleaver", {3.13f, 2.8f}, 0.4f},
    {"rock_spikes", "strike_rock_spikes", "strikeRockSpikes", {2.60f, 1.8f}, -0.1f},
    {"twin_fang", "strike_twin_fang", "strikeTwinFang", {3.27f, 2.0f}, 0.2f},
    {"shield_bash", "strike_shield_bash", "strikeShieldBash", {2.73f, 2.2f}, 0.2f},
    {"bell_toll", "strike_bell_toll", "strikeBellToll", {3.40f, 2.2f}, 0.2f},
    {"tide_curl", "strike_tide_curl", "strikeTideCurl", {3.13f, 2.2f}, 0.0f},
    {"spear_wheel", "strike_spear_wheel", "strikeSpearWheel", {2.60f, 2.6f}, 0.3f},
};

// Treats a defeated fighter like a missing one, so callers need a single null test.
PlayerController* livingFighter() {
    PlayerController* p = PlayerController::Instance.get();
    return p && !p->isDie ? p : nullptr;
}

// The x written is that of the spawned copy, the centre of its box, not the fighter's: a fighter
// at x 10 facing right with crescent_sweep (2.60 wide) gives 11.3.
void trace(engine::Engine& e, const StrikeLook& look, bool left, const engine::GameObject& object) {
    if (!e.tracing()) return;
    e.traceLine("directionalSkill")
        .text("skill", "Skill3Script")
        .text("side", left ? "left" : "right")
        .text("object", object.name)
        .number("x", object.transform.position().x)
        .text("look", look.name);
}

} // namespace

// The match is exact and case-sensitive; an empty name finds nothing, because every row has a
// name.
const StrikeLook* findStrikeLook(std::string_view name) {
    for (const StrikeLook& look : kLooks)
        if (name == look.name) return &look;
    return nullptr;
}

// The count comes from the array itself, so a new row needs no second edit; valid indices run from
// 0 to count - 1.
const StrikeLook* strikeLooks(int& count) {
    count = int(std::size(kLooks));
    return kLooks;
}

engine::GameObject* showStrikeLook(engine::Component& skill, const StrikeLook& look) {
    PlayerController* p = livingFighter();
    if (!p) return nullptr;
    // Any direction other than "left" is shown on the right.
    const bool left = p->currentDirection == "left";
    // Half the width puts the near edge on the fighter: crescent_sweep cast to the left has its
    // centre 1.30 units to the left and covers 0 to 2.60 units, raised by 0.2.
    const engine::Vec3 at =
        p->transform().position() + engine::Vec3{(left ? -0.5f : 0.5f) * look.size.x, look.rise, 0};
    engine::Engine& e = skill.engine();
    // The half turn about y lets one picture serve both sides.
    engine::GameObject* copy =
        e.instantiate(engine::TemplateRef{"skill_strike_look"}, at, {0, left ? 180.0f : 0.0f, 0});
    // Without a copy there is no sound and no trace line either.
    if (!copy) return nullptr;
    if (auto* picture = copy->GetComponent<engine::Renderer>()) {
        picture->picture = engine::PictureRef{look.picture};
        picture->size = look.size;
    }
    const engine::Animator* clock = copy->GetComponent<engine::Animator>();
    // The copy always gets an end: a missing animator or a state length of zero falls back to 0.4
    // seconds.
    e.destroy(copy, clock && clock->stateLength() > 0 ? clock->stateLength() : 0.4f);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(engine::ClipRef{look.clip});
    trace(e, look, left, *copy);
    return copy;
}

} // namespace game
