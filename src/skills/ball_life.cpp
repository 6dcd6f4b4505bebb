/*
 * Gives a ball one way to end: the watch and outside callers both go through end. The watch has to
 * be started before endIfOutOfPlay is polled, and explode restarts it without setting ended_, so
 * an exploded ball still counts as alive.
 */
#include "skills/ball_life.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void BallLife::start(engine::Component& self) {
    watch_.start(self);
    traceSkillObject(self, "spawned");
}

bool BallLife::endIfOutOfPlay(engine::Component& self, float lifeTime) {
    if (ended_) return true;
    const char* cause = watch_.over(self, lifeTime);
    // A null cause means the ball is still in play.
    if (!cause) return false;
    end(self, cause);
    return true;
}

void BallLife::end(engine::Component& self, const char* cause) {
    if (ended_) return;
    // Set before the destroy, so a second call cannot trace or destroy again.
    ended_ = true;
    traceSkillObject(self, "gone", cause);
    self.engine().destroy(&self.gameObject());
}

void BallLife::explode(engine::Component& self, const std::string& state) {
    if (engine::Animator* a = self.gameObject().GetComponent<engine::Animator>()) a->Play(state);
    watch_.start(self);
    traceSkillObject(self, "exploded");
}

bool killOnContact(engine::Component& self, engine::Collider2D& other) {
    return strikeOnContact(self, other, {SkillBlow::Kill, SkillMark::None, SkillSound::None});
}

} // namespace game
