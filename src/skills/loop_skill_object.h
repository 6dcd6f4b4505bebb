// A spawned copy that sweeps the field in world axes (right when unturned, left when turned) and
// kills every enemy it passes. Once it crosses the edge marker ahead of it, it comes back once from
// the marker on the other side; it is destroyed two seconds after it came into play, wherever it
// is, or earlier by its animation's Remove / RemoveObject.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class Collider2D;
}

namespace game {

class LoopSkillObject : public engine::Component {
    GAME_COMPONENT(LoopSkillObject)
public:
    static constexpr float kLifeTime = 2.0f;
    std::string direction;
    float moveSpeed = 0, moveSpeedY = 0;
    bool check = false; // it has already come back from the other side

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Remove() { end("removed"); }
    void RemoveObject() { end("removed"); }
    void MakeExplosionSound();
    void MakeBlastSound();

private:
    float sign() const;
    // Past the marker ahead of it: comes back from the other one (the edge markers are thin and
    // meet enemies only, so the crossing is read from their places, not from a contact).
    void wrapAtEdge();
    void end(const char* cause);
    double bornAt_ = 0;
    bool ended_ = false;
};

} // namespace game
