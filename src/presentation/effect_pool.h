// The hit effects' copies, kept for the next hit instead of rebuilt: a copy whose lifetime is over
// is put aside (deactivated), and the next effect of the same template takes it back, placed,
// turned and reactivated, so its particles and animation play again from their start. Building a
// copy allocates; once the pool holds what a match needs at once, effects allocate nothing.
// The copies are scene objects: a scene change takes them with it, and the pool forgets them.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

class EffectPool {
public:
    // A resting copy of `templateName`, back in play at (position.x, position.y, 0) for another
    // `lifetime`; null when every copy of it is in play (then the caller builds one and adds it).
    engine::GameObject* reuse(engine::Engine& engine, const std::string& templateName, engine::Vec3 position,
                              engine::Vec3 rotation);
    // A freshly built copy, in play for `lifetime` seconds of game time from now.
    void add(engine::Engine& engine, engine::GameObject& copy, const std::string& templateName,
             float lifetime);
    // Puts aside every copy in play whose lifetime is over by now.
    void putAsideFinished(engine::Engine& engine);
    // The pool stops: copies in play go once their lifetime is over, resting ones at once, as they
    // did before there was a pool.
    void release(engine::Engine& engine);

    int resting() const;
    int inPlay() const;

private:
    struct Copy {
        engine::Ref<engine::GameObject> object;
        std::string templateName;
        float lifetime = 0;
        double restsAt = 0; // game time its lifetime ends
        bool playing = true;
    };
    // A copy destroyed by someone else (or by a scene change) leaves the pool.
    engine::GameObject* alive(size_t index);
    void forget(size_t index);
    std::vector<Copy> copies_;
};

} // namespace game
