// What the exploding balls share: the trace of their life (spawned, hit, exploded, gone), their
// kill on contact, and the watch that ends a ball which never met anything once it has left the
// view or outlived its lifetime, so no ball flies on for ever off screen.
#pragma once

#include <string>

#include "skills/skill_object_contact.h"

namespace game {

class BallLife {
public:
    void start(engine::Component& self);
    // Ends the ball once it is out of play (`lifeTime` 0: only the view counts). True when over.
    bool endIfOutOfPlay(engine::Component& self, float lifeTime);
    void end(engine::Component& self, const char* cause);
    // Plays the explosion state and starts the watch again: the exploded ball has its lifetime
    // anew for its animation to remove it.
    void explode(engine::Component& self, const std::string& state);
    bool ended() const { return ended_; }

private:
    OutOfPlayWatch watch_;
    bool ended_ = false;
};

// A ball's blow: a live enemy behind the collider is killed outright. True when one was struck.
bool killOnContact(engine::Component& self, engine::Collider2D& other);

} // namespace game
