/*
 * Replaces the throw with a dash towards the side the fighter faces. Throw ends what is running
 * and picks a side, the two move methods turn down a fighter using a skill or defeated, and
 * fastMove marks it busy and starts the dash routine.
 */
#include "player/fast_move_player.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void FastMovePlayer::describe(engine::TypeBuilder<FastMovePlayer>& t) {
    t.base<PlayerController>()
        .field("distanceFastMove", &FastMovePlayer::distanceFastMove)
        .field("fastMoveSpeed", &FastMovePlayer::fastMoveSpeed)
        .op("FastMoveRight", &FastMovePlayer::FastMoveRight)
        .op("FastMoveLeft", &FastMovePlayer::FastMoveLeft);
}

void FastMovePlayer::Throw() {
    stopAllRoutines();
    // Cleared before the side is chosen, because FastMoveLeft refuses while isAttacking is set.
    isAttacking = false;
    if (currentDirection == "right")
        FastMoveRight();
    else
        FastMoveLeft();
}

void FastMovePlayer::FastMoveRight() {
    if (isUsingSkill || isDie) return;
    fastMove("right");
}

void FastMovePlayer::FastMoveLeft() {
    if (isUsingSkill || isDie || isAttacking) return;
    fastMove("left");
}

void FastMovePlayer::fastMove(const char* direction) {
    isUsingSkill = true;
    // Ends routines still running on the fighter before the dash begins, so that none of them goes
    // on beside it.
    stopAllRoutines();
    isAttacking = true;
    ChangeDirection(direction);
    const engine::Vec3 p = transform().position();
    // Read after ChangeDirection, so the sign follows the new facing: a dash left from x 5 over 6
    // units aims at -1.
    const float dx = currentDirection == "right" ? distanceFastMove : -distanceFastMove;
    if (animator) animator->Play("FastMove");
    engine().traceLine("fastDash").text("side", currentDirection).number("x", p.x);
    startRoutine(dashTo({p.x + dx, p.y, p.z}, fastMoveSpeed, true), "FastMove2");
}

} // namespace game
