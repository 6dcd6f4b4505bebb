// The lightning of fighter 13's centre skill: a SkillObjectDontDestroy (it kills what it touches,
// and its animation hides it for the next cast) that strikes only while the match is played and
// its fighter stands: no kill behind a panel, no score after a defeat has saved the score.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_dont_destroy.h"

namespace game {

class LightingDefendObject : public SkillObjectDontDestroy {
    GAME_COMPONENT(LightingDefendObject)
public:
    void OnTriggerEnter(engine::Collider2D& other) override;
};

} // namespace game
