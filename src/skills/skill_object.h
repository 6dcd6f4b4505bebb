// A spawned copy that flies along its own facing at `moveSpeed`, kills every enemy it passes
// through and flies on; it is destroyed once it has left the view, or after `lifeTime` seconds
// wherever it is (one fired where the view never shows it must still go).
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class SkillObject : public engine::Component {
    GAME_COMPONENT(SkillObject)
public:
    std::string direction; // the fighter's at the spawn; the movement follows the object's facing
    float moveSpeed = 0;
    float lifeTime = 4;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }

protected:
    SkillContact contact_;

private:
    OutOfPlayWatch watch_;
};

} // namespace game
