// A reusable object of the fighter's that its animation places (a blade, an aura): it kills every
// enemy it touches and stays. Its animation hides it (Hide), or removes it (Remove); hidden, it
// takes back its starting scale and the picture it had before its first frame, for the next cast.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_object_contact.h"

namespace game {

class SkillObjectDontDestroy : public engine::Component {
    GAME_COMPONENT(SkillObjectDontDestroy)
public:
    float origionalScalex = 1, origionalScaley = 1;
    engine::PictureRef orioginalSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Hide();
    void Remove();
    void SetToOrigionalSprite();
    void MakeWindSound();
    void MakeSwordSound();

protected:
    SkillContact contact_{SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::RandomHit, false};

private:
    engine::Ref<engine::Renderer> sprite_;
    bool tookSprite_ = false;
};

} // namespace game
