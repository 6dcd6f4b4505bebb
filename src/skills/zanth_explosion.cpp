/*
 * Hides the fighter while its blast plays and makes sure it returns. The fighter's `isVanished` is
 * the shared state: `Dissappear` sets it and `Appear` clears it, and each does nothing if the
 * change is already made. `Appear` has two further callers, `Update` when the animator has left
 * the skill's states and `OnDisable`. The blast object is checked once in `Start`, and a failure
 * stops only `StartExplosion`, not the vanishing.
 */
#include "skills/zanth_explosion.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/camera_shake.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_kinds.h"

namespace game {

namespace {
constexpr const char* kExplosionState = "Explosion";

// Only the renderer is switched; the fighter's object stays active, so its components go on
// running.
void showSprite(PlayerController& p, bool on) {
    if (engine::Renderer* r = p.sprite.get()) r->setEnabled(on);
}
} // namespace

void ZanthExplosion::describe(engine::TypeBuilder<ZanthExplosion>& t) {
    t.base<SkillCenter>()
        .field("explosionObject", &ZanthExplosion::explosionObject)
        .field("zanthAsura", &ZanthExplosion::zanthAsura)
        .op("ChangeToExplosion", &ZanthExplosion::ChangeToExplosion)
        .op("ShowAsura", &ZanthExplosion::ShowAsura)
        .op("HideAsura", &ZanthExplosion::HideAsura)
        .op("Dissappear", &ZanthExplosion::Dissappear)
        .op("StartExplosion", &ZanthExplosion::StartExplosion)
        .op("Appear", &ZanthExplosion::Appear);
}

void ZanthExplosion::Start() {
    engine::GameObject* blast = explosionObject.get();
    // An unset blast is reported separately because the check below takes a reference and needs a
    // real object.
    if (!blast) {
        engine().reportDataError({templateFileOf(gameObject()), gameObject().path(),
                                  "ZanthExplosion.explosionObject",
                                  "the explosion needs its blast object (a ZanthExplosionBomb child)"});
        refused_ = true;
        return;
    }
    refused_ = !checkReusableObject(engine(), gameObject(), *blast, "ZanthExplosion.explosionObject");
}

// The fighter comes back whenever the skill's own states are left without "Appear".
void ZanthExplosion::Update() {
    PlayerController* p = skillFighter();
    // Without an animator the current state cannot be known, so this early return is left to
    // `Appear` or `OnDisable`.
    if (!p || !p->isVanished || !animator) return;
    // Both states count as the skill: `ChangeToExplosion` moves from one to the other, and testing
    // `skillName` alone would bring the fighter back as the blast begins.
    if (!animator->IsInState(skillName) && !animator->IsInState(kExplosionState)) Appear();
}

// A disabled component gets no `Update`, so the return must happen here.
void ZanthExplosion::OnDisable() { Appear(); }

void ZanthExplosion::ChangeToExplosion() {
    PlayerController* p = skillFighter();
    if (p && !p->isDie) play(kExplosionState);
}

void ZanthExplosion::ShowAsura() {
    if (engine::GameObject* o = zanthAsura.get()) o->setActive(true);
}

void ZanthExplosion::HideAsura() {
    if (engine::GameObject* o = zanthAsura.get()) o->setActive(false);
}

// Out of reach, not defeated: game over, the bot and the trace read isDie and must not be fooled.
void ZanthExplosion::Dissappear() {
    PlayerController* p = skillFighter();
    // A second call while vanished stops here, which keeps one "gone" line in the trace for each
    // "back".
    if (!p || p->isDie || p->isVanished) return;
    p->isVanished = true;
    showSprite(*p, false);
    engine::Engine& e = engine();
    if (e.tracing()) e.traceLine("vanish").text("what", "gone").text("fighter", p->gameObject().name);
}

void ZanthExplosion::StartExplosion() {
    PlayerController* p = skillFighter();
    engine::GameObject* blast = explosionObject.get();
    if (refused_ || !blast || !p || p->isDie) return;
    // Shown again from its start.
    blast->setActive(false);
    // Switching on an object that is already active would not run `OnEnable`, where
    // ZanthExplosionBomb resets `hasExplosion`; hence the switch off first.
    blast->setActive(true);
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeExplosionSound();
    if (CameraShake* shake = CameraShake::Instance.get()) shake->Shake(1.4f);
}

void ZanthExplosion::Appear() {
    PlayerController* p = skillFighter();
    // `isDie` is deliberately not a condition: a fighter defeated while vanished must get its
    // sprite back too.
    if (!p || !p->isVanished) return;
    p->isVanished = false;
    showSprite(*p, true);
    engine::Engine& e = engine();
    if (e.tracing()) e.traceLine("vanish").text("what", "back").text("fighter", p->gameObject().name);
}

} // namespace game
