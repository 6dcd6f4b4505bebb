// What every skill object does when it touches something: strike the enemy behind a collider
// tagged "Enemy" (with its effect and sound, in the order its kind gives), say so in the trace,
// and keep the view-or-lifetime watch that ends a spawned copy that never meets anything.
#pragma once

#include "platform/component.h"

namespace engine {
class Collider2D;
class Renderer;
} // namespace engine

namespace game {

class AbstractEnemyScript;

enum class SkillBlow { Kill, One, Two };
enum class SkillMark { Sword, RandomSkill, Random, None };
enum class SkillSound { RandomHit, Sword, Hit1, None };

struct SkillContact {
    SkillBlow blow = SkillBlow::Kill;
    SkillMark mark = SkillMark::Sword;
    SkillSound sound = SkillSound::RandomHit;
    bool markFirst = true;   // the effect before the blow, or after it
    bool soundFirst = false; // the sound before both, or after them
};

// True when `other` was a live enemy and took the blow. Fighters, items, dying enemies and
// objects tagged "Enemy" without an enemy component pass through untouched.
bool strikeOnContact(engine::Component& self, engine::Collider2D& other, const SkillContact& how);

// The enemy behind `other` when it is one still alive, else null.
AbstractEnemyScript* liveEnemyOf(engine::Collider2D& other);

// The blow of `how` on a live enemy already found (by contact or along a ray), traced as a hit.
void strikeEnemy(engine::Component& self, AbstractEnemyScript& enemy, const SkillContact& how);

// One `skillObject` trace line: spawned, hit, wrapped, hidden or gone.
void traceSkillObject(engine::Component& self, const char* what, const char* cause = nullptr);

// A copy that never hits must not fly on for ever off screen: it is over once its picture has
// been seen and has left the view, or `lifeTime` seconds after it came into play.
class OutOfPlayWatch {
public:
    void start(engine::Component& self);
    // The cause ("view" or "lifetime") once the object is out of play, else null.
    const char* over(engine::Component& self, float lifeTime);

private:
    engine::Ref<engine::Renderer> sprite_;
    double bornAt_ = 0;
    bool seen_ = false;
};

} // namespace game
