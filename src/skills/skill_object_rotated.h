// A reusable object of the fighter's (shown by SkillHelper.SumonObject) that flies at
// (moveSpeedX, moveSpeedY) in world axes whatever its rotation, kills every enemy it passes and
// flies on. Once it has left the view it hides: back to its starting scale, then deactivated, so
// the next cast shows it as it was.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class SkillObjectRotated : public engine::Component {
    GAME_COMPONENT(SkillObjectRotated)
public:
    float moveSpeedX = 0, moveSpeedY = 0;
    float startScaleX = 1, startScaleY = 1;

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
