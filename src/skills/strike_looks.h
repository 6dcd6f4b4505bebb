// The looks of the generic turn-and-strike (Skill3Script): each fighter's template names one
// ("look": "crescent_sweep"), and the blow then shows its own picture ahead of the fighter on the
// cast side and plays its own clip. The pictures are drawn by presentation/draw/strike_painter.
#pragma once

#include <string_view>

#include "platform/math.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

struct StrikeLook {
    const char* name;    // what a template's "look" names
    const char* picture; // drawn by paintStrike
    const char* clip;    // in assets/sounds.json
    engine::Vec2 size;   // units: the picture's box, its near edge at the fighter
    float rise = 0;      // units the box's centre sits above the fighter's
};

// The look named `name`, or null.
const StrikeLook* findStrikeLook(std::string_view name);
// Every look, in table order (for the tests and the gallery).
const StrikeLook* strikeLooks(int& count);

// Spawns `look`'s picture ahead of the living fighter, turned its way, for as long as its clock
// (the "strike_look" animation) runs, plays its clip and writes a `directionalSkill` trace line
// (`skill` "Skill3Script", `side`, `object`, `x`, `look`). Null when there is no fighter.
engine::GameObject* showStrikeLook(engine::Component& skill, const StrikeLook& look);

} // namespace game
