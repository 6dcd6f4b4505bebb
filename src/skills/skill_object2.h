// A reusable object of the fighter's that flies at (moveSpeedX, moveSpeedY) along its own axes,
// kills every enemy it passes and flies on; once it has left the view it hides (deactivated) for
// the next cast.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class SkillObject2 : public engine::Component {
    GAME_COMPONENT(SkillObject2)
public:
    float moveSpeedX = 0, moveSpeedY = 0;

    // A hidden object comes back at the next cast, but one shown where the view never sees it
    // must not fly on for ever: it hides after this many seconds too.
    float lifeTime = 4;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Hide();

private:
    OutOfPlayWatch watch_;
};

} // namespace game
