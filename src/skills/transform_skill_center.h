// The transformation into the super state, a centre skill of the named-state family. Its state's
// events light the aura, transform, raise the strike and show the countdown (CounterVexa); the
// countdown's end plays "FinishTransform", whose events leave the super state (RealFinishTransform)
// and resume the centre button, so the centre cool-down counts from the end of the super state.
#pragma once

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace game {

class TransformSkillCenter : public SkillCenter {
    GAME_COMPONENT(TransformSkillCenter)
public:
    engine::Ref<PlayerController> playerController; // the fighter; its own object's when unset
    engine::Ref<engine::GameObject> counter;        // the countdown's object, on the HUD
    engine::Ref<engine::GameObject> lightingEffect; // the aura around the fighter

    void Awake() override;

    void ShowLightingEffect();
    void HideLightingEffect();
    void Transform();
    void BuffAtk();
    void ShowCounter();
    // Frees the fighter but leaves the centre button held for the whole super state.
    void DumbReturnIdleAfterSkillCenter();
    // The countdown is over. A defeated fighter only leaves the super state: no "FinishTransform"
    // over its "Dying".
    void FinishTransform();
    void RealFinishTransform();
};

} // namespace game
