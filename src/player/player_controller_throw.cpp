// The fighter's throws: the animation, the weapon leaving at the release frame, and the short
// return to idle after it. The throw buttons decide whether a throw may start (player/throw_button.h).
#include "core/data_script.h"
#include "core/ui_item.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

void PlayerController::Throw() {
    stopAllRoutines();
    isUsingSkill = true;
    isAttacking = false;
    const char* state = isInSuperState ? "ThrowSuper" : "Throw";
    engine::Animator* a = animator.get();
    const engine::AnimationController* clips = a ? a->controllerData() : nullptr;
    if (clips && clips->findState(state) >= 0) {
        a->Play(state);
        return;
    }
    // No swing to wait for (a controller without the state, said in the log): the weapon leaves
    // at once, rather than leaving the fighter busy for good.
    engine().log(gameObject().path() + ": no animation state \"" + state +
                 "\" to throw with; thrown at once");
    ThrowItem();
}

void PlayerController::ThrowItem() {
    // A defeated fighter keeps its stock: nothing leaves its hand.
    if (isDie) return;
    engine::Engine& e = engine();
    engine::GameObject* from = throwPosition.get();
    if (throwItem.empty() || !from) {
        e.log(gameObject().path() +
              ": PlayerController needs throwItem and throwPosition to throw; no weapon spent");
    } else if (DataScript::item > 0) {
        if (DataScript* data = DataScript::Instance.get())
            data->UseItem();
        else
            DataScript::item -= 1;
        if (UI_Item* ui = UI_Item::instance.get()) ui->UpdateItem();
        e.instantiate(throwItem, from->transform.position(), from->transform.eulerAngles());
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeThrowSound();
        e.traceLine("throw").text("side", currentDirection).integer("left", DataScript::item);
    }
    startRoutine("AutoReturnIdleAfterThrow");
}

engine::Routine PlayerController::AutoReturnIdleAfterThrow() {
    isUsingSkill = false;
    StopAutoReturnThread();
    co_await engine::WaitSeconds{delayThrow};
    if (isDie) co_return;
    if (animator) animator->Play(isInSuperState ? "IdleSuper" : "Idle");
}

} // namespace game
