// The great sword of fighter 12's centre skill: every enemy it touches dies by the skill, with the
// sword's mark and sound. It strikes only while the match is played and its fighter stands (no
// kill behind a panel, no score after a defeat saved it). Its animation hides it (Hide) for the
// next cast.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class VelkanSwordObject : public engine::Component {
    GAME_COMPONENT(VelkanSwordObject)
public:
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Hide();
    void MakeSwordSound();
};

} // namespace game
