// What the fighters' own directional skills share: showing one of the fighter's reusable objects
// at the point of the side it faces (turned that way), spawning a copy at a spawn point, and the
// start-time check that the objects, points and templates a skill names are really there, so a
// cast never reaches for something the fighter does not have (a data error names the field once).
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

// Shows `object` at `pointLeft` turned a half turn about y when the fighter faces "left", else at
// `pointRight` unturned (a point not set is the fighter itself), restarting it if it was still
// shown. Writes a `directionalSkill` trace line (`skill`, `side`, `object`, `x`). Null when there
// is no object or no fighter.
engine::GameObject* showAtFacingSide(engine::Component& skill, const char* skillName,
                                     engine::GameObject* object, engine::GameObject* pointLeft,
                                     engine::GameObject* pointRight);

// Shows `object` at `point` as the point is turned (a point that turns with the fighter).
engine::GameObject* showAtPoint(engine::Component& skill, const char* skillName, engine::GameObject* object,
                                engine::GameObject* point);

// Spawns a copy of `effect` at `point` as the point is turned (the fighter itself when unset);
// with `tellDirection` the copy is sent SetDirection with the fighter's `currentDirection`.
engine::GameObject* spawnAtPoint(engine::Component& skill, const char* skillName,
                                 const engine::TemplateRef& effect, engine::GameObject* point,
                                 bool tellDirection);

// The checks at the start. Each reports a data error naming the fighter's file and `field`
// ("Sorvane.orvel") and returns false when the thing is missing or of the wrong kind.
bool checkShownObject(engine::Component& skill, const engine::Ref<engine::GameObject>& object,
                      const char* field);
bool checkSpawnedEffect(engine::Component& skill, const engine::TemplateRef& effect, const char* field);

} // namespace game
