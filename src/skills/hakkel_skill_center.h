// Fighter 11's centre skill, the leap: the fighter springs up (Jump), hangs still high above the
// enemies' reach (StopInAir), drops (FallDown) and lands with a shock wave that strikes both ways.
// However the leap is cut short (a pause, a long frame, the air state's end before the ground), it
// ends with the fighter kinematic at the height it left from: a body left dynamic would fall out
// of the world and out of every probe. A defeat in the air is the exception: the defeat owns the
// body then (it makes it dynamic and throws it), and the leap lets go of it.
#pragma once

#include <string>

#include "platform/reflection.h"
#include "skills/skill_slots.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class HakkelSkillCenter : public SkillCenter {
    GAME_COMPONENT(HakkelSkillCenter)
public:
    float yForce = 900;                        // the push of the jump, for one physics step
    float landingReach = 5;                    // how far the landing's shock wave strikes each way
    engine::Ref<engine::GameObject> shockWave; // shown at the landing (it hides itself)
    std::string landState = "SkillCenterLand"; // played at the landing; it ends the skill

    void Update() override;
    void Jump();
    void StopInAir();
    void FallDown();
    // The air state's last event: lands at once if the fall has not reached the ground yet.
    void Land();

    bool inTheAir() const { return phase_ != Phase::Grounded; }
    float startHeight() const { return startY_; }

private:
    enum class Phase { Grounded, Rising, Hanging, Falling };
    engine::Rigidbody2D* body() const;
    bool reachedGround() const;
    // Kinematic, still, at the start height.
    void settle();
    void land(const char* cause);
    void strikeOnLanding();
    void traceLeap(const char* what, const char* cause = nullptr);

    Phase phase_ = Phase::Grounded;
    float startY_ = 0;
};

} // namespace game
