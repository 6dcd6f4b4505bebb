// A fighter whose centre skill may fire by itself when a blow comes (fighter 13, the lightning
// wall): with the skill ready, a blow casts it instead of hurting, with a shield's flash, as often
// as percentUseSpecialSkill says. Only a skill that really starts takes the blow: a refused one
// (the fighter busy, the skill missing) lets it land. Defeat is the base's, time scale and all.
#pragma once

#include "platform/reflection.h"
#include "player/player_controller.h"

namespace game {

class AutoDefPlayerController : public PlayerController {
    GAME_COMPONENT(AutoDefPlayerController)
public:
    float percentUseSpecialSkill = 0.5f; // 0 to 1
    // The shield's flash shown at an automatic defence; optional, it fades by itself.
    engine::Ref<engine::GameObject> defenceFlash;
    float flashSeconds = 0.45f;

    void Start() override;
    void Update() override;
    void Die(const std::string& directionOfAttack) override;

private:
    bool defendWithTheCentreSkill();
    void showFlash();
    double flashSince_ = -1; // game time of the last flash; -1: none showing
};

} // namespace game
