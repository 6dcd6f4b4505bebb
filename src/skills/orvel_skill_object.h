// The body of a spawned beam copy (the last blow of a combo): it stretches forward from the fixed
// start of the beam every frame, by speed x the time scale, the end cap on its tip, killing every
// enemy its box touches, and destroys its whole copy once it has reached maxSize.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
} // namespace engine

namespace game {

class OrvelSkillObject : public engine::Component {
    GAME_COMPONENT(OrvelSkillObject)
public:
    float currentSize = 0, startWidth = 0;
    float speed = 0.2f;                              // world units a frame at time scale 1
    engine::Ref<engine::GameObject> origionPosition; // the beam's fixed start
    float maxSize = 10;
    engine::Ref<engine::GameObject> orvelEnd; // the end cap

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    bool checkSettings(); // false (reported) when the copy could never end or never grow
    void destroyCopy(const char* cause);
    bool ready_ = false;
    bool gone_ = false;
};

} // namespace game
