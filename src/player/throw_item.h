// Thrown weapons. A ThrowItem flies straight along its own axes (so it goes the way the fighter
// faced) and strikes the enemies it touches: a plain one strikes once and goes; an exploding one
// stops, explodes and strikes, for 1 each, every enemy that touches it while the explosion lasts.
// A StrongThrowItem strikes only the first enemy it meets, for 2. Every weapon goes once no camera
// sees it, and, as a safety net for one that is never seen, after `lifetime` seconds.
#pragma once

#include "platform/component.h"

namespace engine {
class Animator;
}

namespace game {

class AbstractEnemyScript;

class ThrowItem : public engine::Component {
    GAME_COMPONENT(ThrowItem)
public:
    float moveSpeedX = 14; // world units per second, along the weapon's own x
    float moveSpeedY = 0;
    bool hasExplosionEffect = false;
    float lifetime = 4; // game seconds
    // Shown when the weapon explodes (the picture of the blast); the weapon's own picture hides.
    engine::Ref<engine::GameObject> explosion;
    engine::Ref<engine::GameObject> sprite;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

    // The end of the "Explosion" animation.
    void RemoveObject();

protected:
    virtual void HitEnemy(engine::GameObject& enemyObject, AbstractEnemyScript& enemy);
    void strike(engine::GameObject& enemyObject, AbstractEnemyScript& enemy, int damage);
    // Stops the weapon where it is and plays "Explosion" (once: later hits do not restart it).
    void explode();
    bool exploding_ = false;
};

class StrongThrowItem : public ThrowItem {
    GAME_COMPONENT(StrongThrowItem)
public:
    bool hasExplosion = false;       // it has hit
    bool hasFinishExplosion = false; // its explosion has faded

    void Dissapear();
    void Remove();

protected:
    void HitEnemy(engine::GameObject& enemyObject, AbstractEnemyScript& enemy) override;
};

} // namespace game
