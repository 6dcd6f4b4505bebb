// A spawned copy that flies at (moveSpeedX, moveSpeedY) along its own axes and stops at the first
// enemy it meets: one point of damage, then it is destroyed. One that meets none goes like a
// SkillObject: out of the view, or after `lifeTime` seconds.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class SmallSkillObject : public engine::Component {
    GAME_COMPONENT(SmallSkillObject)
public:
    float moveSpeedX = 0, moveSpeedY = 0;
    float lifeTime = 4;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    void end(const char* cause);
    OutOfPlayWatch watch_;
    bool spent_ = false; // two enemies met in one step take one blow between them
};

} // namespace game
