// The own looks of skill 1's bolt (Skill1Script): a fighter's template names one by `look`, and
// the look gives the cast its sound; the picture comes with the template the slot spawns
// (assets/templates/skill_<look>.json, drawn by presentation/draw/bolt_painter). A slot without a
// look is the plain lightning bolt.
#pragma once

#include <string_view>

namespace game {

struct BoltLook {
    std::string_view name; // what `Skill1Script.look` says: "frost_spike"
    std::string_view clip; // its sound in assets/sounds.json
};

// The look called `name`, or null.
const BoltLook* findBoltLook(std::string_view name);

// Every look, in one order (for the tests and the sound catalogue's check).
const BoltLook* boltLooks(int& count);

} // namespace game
