#include "skills/hakkel_skill_center.h"

#include <string_view>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"
#include "presentation/camera_shake.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_button.h"
#include "skills/skill_strike.h"

namespace game {

namespace {
constexpr const char* kSkill = "HakkelSkillCenter";

PlayerController* livingFighter() {
    PlayerController* p = skillFighter();
    return p && !p->isDie ? p : nullptr;
}
} // namespace

void HakkelSkillCenter::describe(engine::TypeBuilder<HakkelSkillCenter>& t) {
    t.base<SkillCenter>()
        .field("yForce", &HakkelSkillCenter::yForce)
        .field("landingReach", &HakkelSkillCenter::landingReach)
        .field("shockWave", &HakkelSkillCenter::shockWave)
        .field("landState", &HakkelSkillCenter::landState)
        .op("Jump", &HakkelSkillCenter::Jump)
        .op("StopInAir", &HakkelSkillCenter::StopInAir)
        .op("FallDown", &HakkelSkillCenter::FallDown)
        .op("Land", &HakkelSkillCenter::Land);
}

engine::Rigidbody2D* HakkelSkillCenter::body() const {
    PlayerController* p = PlayerController::Instance.get();
    return p ? p->rig2D.get() : nullptr;
}

void HakkelSkillCenter::Jump() {
    PlayerController* p = livingFighter();
    engine::Rigidbody2D* b = body();
    if (!p || !b) return;
    startY_ = p->transform().position().y;
    phase_ = Phase::Rising;
    b->setKind(engine::BodyKind::Dynamic);
    b->setVelocity({0, 0});
    b->addForce({0, yForce});
    beginLastingSkill(*p, kSkill, false);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
    traceLeap("jump");
}

void HakkelSkillCenter::StopInAir() {
    engine::Rigidbody2D* b = body();
    if (phase_ != Phase::Rising || !b || !livingFighter()) return;
    phase_ = Phase::Hanging;
    b->setKind(engine::BodyKind::Kinematic);
    b->setVelocity({0, 0});
    traceLeap("hang");
}

void HakkelSkillCenter::FallDown() {
    engine::Rigidbody2D* b = body();
    if (phase_ == Phase::Grounded || !b || !livingFighter()) return;
    phase_ = Phase::Falling;
    b->setKind(engine::BodyKind::Dynamic);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSkillSound();
    traceLeap("fall");
}

void HakkelSkillCenter::Land() {
    if (phase_ != Phase::Grounded) land("late");
}

// Runs after the frame's physics steps: a fall that went past the start height in them (a long
// frame takes many steps at once) is caught here before anything draws or probes the fighter.
void HakkelSkillCenter::Update() {
    if (phase_ == Phase::Grounded) return;
    PlayerController* p = PlayerController::Instance.get();
    if (!p || p->isDie) {
        // The defeat made the body dynamic and threw it; the throw is the defeat's to finish.
        phase_ = Phase::Grounded;
        traceLeap("cut", "defeat");
        return;
    }
    if (!animator || !animator->IsInState(skillName)) {
        land("cut"); // something else took the fighter's animation in mid-air
        return;
    }
    if (reachedGround()) land("ground");
}

bool HakkelSkillCenter::reachedGround() const {
    const float y = transform().position().y;
    if (phase_ == Phase::Falling) return y <= startY_;
    // A jump too weak to rise (or pulled down before StopInAir) comes back below its start.
    return phase_ == Phase::Rising && y < startY_;
}

void HakkelSkillCenter::settle() {
    if (engine::Rigidbody2D* b = body()) {
        b->setKind(engine::BodyKind::Kinematic);
        b->setVelocity({0, 0});
    }
    const engine::Vec3 at = transform().position();
    transform().setPosition({at.x, startY_, at.z});
}

void HakkelSkillCenter::land(const char* cause) {
    phase_ = Phase::Grounded;
    settle();
    traceLeap("land", cause);
    PlayerController* p = PlayerController::Instance.get();
    if (std::string_view(cause) == "cut") {
        // No landing state will end the skill, so the centre button must not stay held for good.
        if (SkillCenterButton* b = SkillCenterButton::instance.get()) b->Refresh();
        if (p) endLastingSkill(*p, kSkill, "cut");
        return;
    }
    strikeOnLanding();
    if (p) endLastingSkill(*p, kSkill);
    play(landState);
}

void HakkelSkillCenter::strikeOnLanding() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeBlastSound();
    if (CameraShake* shake = CameraShake::Instance.get()) shake->Shake(0.6f); // off with reduceEffects
    if (engine::GameObject* wave = shockWave.get()) {
        wave->setActive(false); // a wave still fading from the last landing starts again
        wave->setActive(true);
    }
    PlayerController* p = PlayerController::Instance.get();
    if (!p || !lastingSkillMayStrike()) return;
    strikeBySkill(*p, 1, landingReach);
    strikeBySkill(*p, -1, landingReach);
}

void HakkelSkillCenter::traceLeap(const char* what, const char* cause) {
    engine::Engine& e = engine();
    if (!e.tracing()) return;
    engine::TraceLine line = e.traceLine("leap");
    line.text("what", what).number("y", transform().position().y).number("startY", startY_);
    if (cause) line.text("cause", cause);
}

} // namespace game
