// Skill objects come in two kinds that must not be mixed up: those that hide for the next cast
// belong on the fighter's own reusable objects, those that destroy themselves on spawned copies.
// A hiding copy would pile up hidden for ever; a destroying reusable object would be gone after
// its first cast and the skill would show nothing again.
#pragma once

#include <string>

namespace engine {
class Engine;
class GameObject;
struct ObjectDesc;
} // namespace engine

namespace game {

// The template file an object was made from (its own or the nearest one above it), for errors.
std::string templateFileOf(const engine::GameObject& object);

bool hidesForReuse(const std::string& typeName);
bool destroysItself(const std::string& typeName);

// Reports a data error naming the file and field for each mix-up: a reusable object `field` of
// `owner` carrying a destroying kind (or a chain whose links do not add up), or a template (named
// by `field`) carrying a hiding kind. True when nothing was wrong.
bool checkReusableObject(engine::Engine& engine, engine::GameObject& owner, const engine::GameObject& object,
                         const std::string& field);
bool checkSpawnedTemplate(engine::Engine& engine, engine::GameObject& owner, const std::string& templateName,
                          const std::string& field);

} // namespace game
