// A reusable push of force the fighter sends ahead: it slides along its own facing at `speed`,
// kills every enemy it touches as a SkillObjectDontDestroy does, and its animation hides it for
// the next cast.
#pragma once

#include "skills/skill_object_dont_destroy.h"

namespace game {

class PushCharkaObject : public SkillObjectDontDestroy {
    GAME_COMPONENT(PushCharkaObject)
public:
    float speed = 5.0f;

    void Update() override;
    void MakeArvoPushSkillSound();
};

} // namespace game
