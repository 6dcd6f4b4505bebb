#include "tutorial/teleport_enemy_in_tutorial.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "tutorial/tutorial_controler.h"

namespace game {

using engine::Vec3;

void TeleportEnemyInTutorial::describe(engine::TypeBuilder<TeleportEnemyInTutorial>& t) {
    t.base<EnemyInTutorial>()
        .field("teleportDistance", &TeleportEnemyInTutorial::teleportDistance)
        .field("isTeleporting", &TeleportEnemyInTutorial::isTeleporting)
        .field("floatCooldown", &TeleportEnemyInTutorial::floatCooldown)
        .field("FLOAT_COOLDOWN", &TeleportEnemyInTutorial::FLOAT_COOLDOWN)
        .op("Teleport", &TeleportEnemyInTutorial::Teleport)
        .op("ChangeTagToAppear", &TeleportEnemyInTutorial::ChangeTagToAppear)
        .op("SetNonTeleporting", &TeleportEnemyInTutorial::SetNonTeleporting);
}

void TeleportEnemyInTutorial::walkAndBob() {
    if (isTeleporting) return;
    const float dt = engine().time.deltaTime;
    Vec3 p = transform().position();
    if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * dt;
    const bool wasUp = floatUp;
    floatCooldown -= dt;
    if (floatCooldown < 0) {
        floatCooldown = FLOAT_COOLDOWN;
        floatUp = !floatUp;
    }
    p.y += wasUp ? floatSpeed * dt : -floatSpeed * dt;
    transform().setPosition(p);
}

void TeleportEnemyInTutorial::Die() { Die(1); }

void TeleportEnemyInTutorial::Die(int damage) {
    if (isDie) return;
    health -= damage;
    if (health > 0) {
        stopAllRoutines();
        isTeleporting = true;
        PlayState("Teleport");
        gameObject().tag = "Teleporting"; // out of every strike's sight until it has reappeared
        TraceStep("teleport");
        return;
    }
    DeathSequence("hit");
}

void TeleportEnemyInTutorial::Teleport() { ReappearAcrossTheFighter(teleportDistance); }

// The tap is asked for only now that a strike can find it: asked at the teleport itself, a quick
// tap dashed past an enemy still out of sight, and always missed.
void TeleportEnemyInTutorial::ChangeTagToAppear() {
    if (isDie) return;
    gameObject().tag = "Enemy";
    if (TutorialControler* tutorial = TutorialControler::instance.get())
        tutorial->EnemyReappeared(transform().position().x);
}

void TeleportEnemyInTutorial::SetNonTeleporting() {
    isTeleporting = false;
    isAttacking = false;
    // It stands where it reappeared: no walk on the spot.
    if (!isDie) PlayState("Idle");
}

} // namespace game
