// What the fighters' own directional skills share: the dash that strikes what its probe meets, the
// long strike that kills along the probe for a window, the solid bump of a dash into an enemy, and
// the check of a scene object a skill shows (a trail, an aura) that the fighter's file may lack.
// Every strike first asks lastingSkillMayStrike(): nothing dies behind the pause or game-over
// panel, nor after the fighter's defeat.
#pragma once

#include "enemies/abstract_enemy_script.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace game {

class PlayerController;

// How a directional blow lands on each enemy it finds.
enum class DirectionalBlow {
    RandomHit, // a random hit sound, the sword effect, killed outright
    Sword,     // the sword sound, the sword effect, killed outright
    LongHit,   // a random hit sound, a random effect, killed outright
};

// The fighter moves `speed` × frame time towards its facing, then its probe of `length` strikes.
// Returns the enemies struck.
int dashAndStrike(engine::Component& self, float speed, float length, DirectionalBlow blow);
// The probe of `length` towards the fighter's facing strikes. Returns the enemies struck.
int strikeAlongFacing(float length, DirectionalBlow blow);
// A dash running into an enemy's box knocks one point off it.
void bumpEnemy(const engine::Collision2D& collision);

// The object a skill shows, or null after one data error naming the field when the fighter's file
// gives none (the skill then plays without it).
engine::GameObject* checkedSkillObject(engine::Component& self, engine::Ref<engine::GameObject>& object,
                                       const char* field);
// Shows or hides a skill's object if it exists.
void showSkillObject(engine::Ref<engine::GameObject>& object, bool shown);

// The fighter when it stands, else null.
PlayerController* standingFighter();

// The window of a long strike (NaemorSkill1, TobrinSkill2): while it is open every enemy within
// `length` ahead dies, frame after frame, and the blade `reach` shows how far; the skill's own
// fields are handed in, so each keeps its names for its data and its events.
struct LongStrike {
    bool& open;
    engine::Ref<engine::GameObject>& reach;
    const char* skill; // its class name, for the lastingSkill lines

    void start();
    void finish();
    // Each frame while open: the strike, or the window closed by the fighter's defeat.
    int frame(float length);
};

} // namespace game
