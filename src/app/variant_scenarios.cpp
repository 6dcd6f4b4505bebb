#include "app/variant_scenarios.h"

#include "app/skill_scenarios.h"
#include "core/ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/auto_def_player_controller.h"
#include "player/fast_move_player_controler.h"

namespace game {

using engine::Engine;
using engine::GameObject;

namespace {

using Start = std::function<bool(Engine&, std::string&)>;

// The match with fighter `id` on the field, whichever the profile chose.
template <class Controller> Controller* startWith(Engine& e, std::string& error, const Start& start, int id) {
    if (!start(e, error)) return nullptr;
    if (!dynamic_cast<Controller*>(PlayerController::Instance.get())) {
        PlayerController::Instance->gameObject().setActive(false);
        if (GameObject* f = e.find("Fighters/Fighter" + std::to_string(id))) f->setActive(true);
        if (UIController* ui = UIController::instance.get()) ui->SetSpriteForUI(id);
    }
    e.frame(1.0 / 60.0);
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
    if (!standCentreCrowd(e) || !readyEverySkillButton(e)) {
        error = "the enemy template or the HUD is missing";
        return false;
    }
    f->percentUseSpecialSkill = 1;
    f->Die("left");
    return true;
}

} // namespace

void addVariantScenarios(std::vector<Scenario>& scenarios, Start startMatch) {
    scenarios.push_back(
        {"fast_state", "fighter 1 in its fast state (countdown, red streaks, aura) between two crowds",
         [startMatch](Engine& e, std::string& error) { return setUpFastState(e, error, startMatch); }});
    scenarios.push_back(
        {"auto_defence",
         "fighter 13's automatic defence taking a blow: the lightning wall and the shield's flash",
         [startMatch](Engine& e, std::string& error) { return setUpAutoDefence(e, error, startMatch); }});
}

} // namespace game
