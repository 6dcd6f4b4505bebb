/*
 * Runs the fighter's dash and its temporary fast state. Transform overwrites the base's moveSpeed,
 * distanceMove and attackLength, and FinishTransform sets them to fixed values again. MoveRight
 * and MoveLeft share dash, which reads the current distance and uses isInFastMoveState to choose
 * the animation and sound. The state lasts until FinishTransform is called; nothing here measures
 * its time.
 */
#include "player/fast_move_player_controler.h"

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"

namespace game {

void FastMovePlayerControler::describe(engine::TypeBuilder<FastMovePlayerControler>& t) {
    t.base<PlayerController>()
        .field("FastMoveSpeed", &FastMovePlayerControler::FastMoveSpeed)
        .field("expandDistanceMove", &FastMovePlayerControler::expandDistanceMove)
        .field("expandAttackLength", &FastMovePlayerControler::expandAttackLength)
        .field("counter", &FastMovePlayerControler::counter)
        .field("redColor", &FastMovePlayerControler::redColor)
        .field("yellowColor", &FastMovePlayerControler::yellowColor)
        .field("fastMark", &FastMovePlayerControler::fastMark)
        .op("Transform", &FastMovePlayerControler::Transform)
        .op("FinishTransform", &FastMovePlayerControler::FinishTransform)
        .op("DumbAutoReturnAfterSkillCenter", &FastMovePlayerControler::DumbAutoReturnAfterSkillCenter);
}

void FastMovePlayerControler::MoveRight() { dash("right"); }
void FastMovePlayerControler::MoveLeft() { dash("left"); }

void FastMovePlayerControler::dash(const char* direction) {
    // A dash starts only from a free fighter. The two flags raised below make this line turn down
    // further dashes until they are cleared.
    if (isUsingSkill || isAttacking || isDie) return;
    isUsingSkill = true;
    stopAllRoutines();
    isAttacking = true;
    ChangeDirection(direction);
    const bool right = currentDirection == "right";
    if (isInFastMoveState) {
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeTeleportSound();
    }
    if (animator) animator->Play(isInFastMoveState ? "FastMove" : "Move");
    engine::Vec3 p = transform().position();
    // Only x changes. Facing right at x 2 with distanceMove 3 the target is 5; facing left it is
    // -1.
    startRoutine(Move({right ? p.x + distanceMove : p.x - distanceMove, p.y, p.z}), "Move");
}

void FastMovePlayerControler::Transform() {
    if (isDie) return;
    isInFastMoveState = true;
    // The old values are not saved, so a second call during the fast state merely writes the same
    // numbers again.
    moveSpeed = FastMoveSpeed;
    distanceMove = expandDistanceMove;
    attackLength = expandAttackLength;
    if (engine::GameObject* c = counter.get()) {
        c->setActive(true);
    } else {
        engine().log(gameObject().path() +
                     ": FastMovePlayerControler has no counter; the fast state shows no "
                     "countdown and lasts until FinishTransform");
    }
    // Colours the mark before it is switched on, so it appears in red from the start.
    tint(redColor);
    if (engine::GameObject* mark = fastMark.get()) mark->setActive(true);
    engine().traceLine("fastState").text("what", "start").number("speed", moveSpeed);
}

void FastMovePlayerControler::FinishTransform() {
    // Without this check, a call outside the fast state would overwrite the fighter's ordinary
    // speed, distance and reach with the constants below.
    if (!isInFastMoveState) return;
    isInFastMoveState = false;
    moveSpeed = kSpeedAfter;
    distanceMove = kLengthAfter;
    attackLength = kProbeAfter;
    tint(yellowColor);
    if (engine::GameObject* mark = fastMark.get()) mark->setActive(false);
    engine().traceLine("fastState").text("what", "end").number("speed", moveSpeed);
}

// The sprite may be missing (a template without one): the state still changes, untinted.
void FastMovePlayerControler::tint(const engine::Color& color) {
    // Keeps the sprite's own alpha, so tinting does not undo a transparency set elsewhere; the
    // mark below takes the colour's alpha as well.
    if (engine::Renderer* r = sprite.get()) r->color = {color.r, color.g, color.b, r->color.a};
    if (engine::GameObject* mark = fastMark.get())
        if (auto* r = mark->GetComponent<engine::Renderer>()) r->color = color;
}

void FastMovePlayerControler::DumbAutoReturnAfterSkillCenter() {
    isUsingSkill = false;
    StopAutoReturnThread();
    canGetHit = true;
    // The flags above are reset even for a defeated fighter, but it must not go back to the idle
    // animation.
    if (isDie) return;
    if (animator) animator->Play("Idle");
}

} // namespace game
