// Bascot's blast ball, a spawned copy: it flies along its own facing at `moveSpeed` until its first
// enemy, where it explodes (plays `name`, stops, and its box swells to `blastSize`), killing every
// enemy it touches until its explosion state calls Dissapear; that state removes it. One that
// never hits goes once it has left the view, or `lifeTime` seconds after it came into play.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/ball_life.h"

namespace game {

class MiniBlast : public engine::Component {
    GAME_COMPONENT(MiniBlast)
public:
    std::string direction;
    float moveSpeed = 9;
    bool hasExplosion = false;
    bool hasFinishExplosion = false;
    std::string name = "Explosion";
    float lifeTime = 2.5f;
    float blastSize = 0; // the box's side once exploded; 0 keeps the ball's box

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Dissapear() { hasFinishExplosion = true; }
    void MakeExplosionSound();
    void MakeBlastSound();
    void Remove();
    void RemoveObject() { Remove(); }

private:
    void explode();
    BallLife life_;
};

} // namespace game
