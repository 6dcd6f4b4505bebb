/*
 * Turns a survived hit into a disappearance. Die sets isTeleporting, plays "Teleport" and changes
 * the tag; animation events then call Teleport to move the enemy, ChangeTagToAppear to make it a
 * target again and SetNonTeleporting to let it walk. Until that last call Update neither walks nor
 * bobs it, and it doesn't look for the fighter.
 */
#include "enemies/teleportable_enemy.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

using engine::Vec3;

void TeleportableEnemy::describe(engine::TypeBuilder<TeleportableEnemy>& t) {
    t.base<EnemyScript>()
        .field("teleportDistance", &TeleportableEnemy::teleportDistance)
        .field("isTeleporting", &TeleportableEnemy::isTeleporting)
        .field("floatCooldown", &TeleportableEnemy::floatCooldown)
        .field("FLOAT_COOLDOWN", &TeleportableEnemy::FLOAT_COOLDOWN)
        .field("xForce", &TeleportableEnemy::xForce)
        .field("yForce", &TeleportableEnemy::yForce)
        .op("Teleport", &TeleportableEnemy::Teleport)
        .op("ChangeTagToAppear", &TeleportableEnemy::ChangeTagToAppear)
        .op("SetNonTeleporting", &TeleportableEnemy::SetNonTeleporting);
}

void TeleportableEnemy::Update() {
    if (isDie) return;
    const float dt = engine().time.deltaTime;
    if (!isTeleporting) {
        Vec3 p = transform().position();
        if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * dt;
        // The bob moves the way it went before this frame's turn.
        const bool wasUp = floatUp;
        // With floatCooldown at its default 0, the first frame already turns the bob and then sets
        // the full 0.6 seconds to the next turn.
        floatCooldown -= dt;
        if (floatCooldown < 0) {
            checkCallSwitchDirection = false;
            floatCooldown = FLOAT_COOLDOWN;
            floatUp = !floatUp;
        }
        p.y += wasUp ? floatSpeed * dt : -floatSpeed * dt;
        transform().setPosition(p);
    }

    MeetFighterAhead(!isTeleporting);
}

void TeleportableEnemy::Die() { Die(1); }

void TeleportableEnemy::Die(int damage) {
    if (isDie) return;
    health -= damage;
    stopAllRoutines();
    if (health > 0) {
        isTeleporting = true;
        PlayState("Teleport");
        gameObject().tag = "Teleporting"; // out of every strike's and skill's sight
        TraceStep("teleport");
    } else {
        DeathSequence("hit", {xForce, yForce});
    }
}

void TeleportableEnemy::Teleport() { ReappearAcrossTheFighter(teleportDistance); }

void TeleportableEnemy::ChangeTagToAppear() {
    // A late animation event must not give a dead enemy its live tag back.
    if (!isDie) gameObject().tag = "Enemy";
}

void TeleportableEnemy::SetNonTeleporting() {
    isTeleporting = false;
    // The hit may have cut an attack short, so isAttacking is cleared here along with the
    // teleport.
    isAttacking = false;
    if (!isDie) PlayState("Running");
}

} // namespace game
