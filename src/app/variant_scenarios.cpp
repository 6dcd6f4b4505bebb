/*
 * Sets up three scenarios, each showing a particular player controller in action. A shared
 * template starts the match, swaps in the wanted fighter if needed and returns its controller
 * already cast to the right type. Each set-up then places standing enemies and triggers the action
 * last, so the enemies are there when it begins.
 */
#include "app/variant_scenarios.h"

#include "app/skill_scenarios.h"
#include "core/ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/auto_def_player_controller.h"
#include "player/fast_move_player_controler.h"
#include "player/player_controler2.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

using Start = std::function<bool(Engine&, std::string&)>;

// The match with fighter `id` on the field, whichever the profile chose.
template <class Controller> Controller* startWith(Engine& e, std::string& error, const Start& start, int id) {
    if (!start(e, error)) return nullptr;
    // The controller's type decides, not `id`: a chosen fighter that already has this controller
    // stays, and `id` then matters only for the error text.
    if (!dynamic_cast<Controller*>(PlayerController::Instance.get())) {
        PlayerController::Instance->movingObject().setActive(false);
        if (GameObject* f = e.find("Fighters/Fighter" + std::to_string(id))) f->setActive(true);
        if (UIController* ui = UIController::instance.get()) ui->SetSpriteForUI(id);
    }
    // Runs with or without a swap, so a newly activated fighter gets a frame before the caller
    // acts on it.
    e.frame(1.0 / 60.0);
    // Read again because the swap may have changed the instance. If Fighter6 is missing, for
    // example, the cast fails here and the error names fighter 6.
    auto* c = dynamic_cast<Controller*>(PlayerController::Instance.get());
    if (!c) error = "fighter " + std::to_string(id) + " has not the controller this scenario shows";
    return c;
}

bool setUpFastState(Engine& e, std::string& error, const Start& start) {
    auto* f = startWith<FastMovePlayerControler>(e, error, start, 1);
    if (!f) return false;
    if (!standCentreCrowd(e)) {
        error = "the enemy template is missing";
        return false;
    }
    f->canGetHit = false;
    e.sendMessage(f->gameObject(), "SumonCircle", engine::Arg{});
    f->Transform();
    return true;
}

bool setUpAutoDefence(Engine& e, std::string& error, const Start& start) {
    auto* f = startWith<AutoDefPlayerController>(e, error, start, 13);
    if (!f) return false;
    // The || stops at the first failure, so the buttons are not readied when the crowd cannot be
    // placed; both cases share one message.
    if (!standCentreCrowd(e) || !readyEverySkillButton(e)) {
        error = "the enemy template or the HUD is missing";
        return false;
    }
    // Must precede Die, which delivers the blow directly instead of waiting for an enemy to
    // strike. canGetHit is left alone here, whereas the other two set-ups clear it.
    f->percentUseSpecialSkill = 1;
    f->Die("left");
    return true;
}

// Fighter 6 dashing right at an enemy 3.6 away: the dash stops where it strikes (trace move2), a
// second enemy stands behind the first and one on the left.
bool setUpChildController(Engine& e, std::string& error, const Start& start) {
    auto* f = startWith<PlayerControler2>(e, error, start, 6);
    if (!f) return false;
    // Relative to the fighter, the enemies stand at +3.6, +5.6 and -2.4 on x, so the second is 2
    // units behind the first.
    for (auto [right, d] : {std::pair{true, 3.6f}, std::pair{true, 5.6f}, std::pair{false, 2.4f}})
        if (!standingEnemy(e, right, d)) {
            error = "the enemy template is missing";
            return false;
        }
    f->canGetHit = false;
    f->MoveRight();
    return true;
}

} // namespace

// The fighter numbers 1, 13 and 6 are fixed inside the set-ups, so these scenarios do not depend
// on which fighter startMatch brings up.
void addVariantScenarios(std::vector<Scenario>& scenarios, Start startMatch) {
    scenarios.push_back(
        {"fast_state", "fighter 1 in its fast state (countdown, red streaks, aura) between two crowds",
         [startMatch](Engine& e, std::string& error) { return setUpFastState(e, error, startMatch); }});
    scenarios.push_back(
        {"auto_defence",
         "fighter 13's automatic defence taking a blow: the lightning wall and the shield's flash",
         [startMatch](Engine& e, std::string& error) { return setUpAutoDefence(e, error, startMatch); }});
    scenarios.push_back(
        {"child_controller",
         "fighter 6, whose controller sits on a child of what moves, dashing at an enemy: the dash "
         "stops where it strikes",
         [startMatch](Engine& e, std::string& error) { return setUpChildController(e, error, startMatch); }});
}

} // namespace game
