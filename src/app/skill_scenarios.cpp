/*
 * Builds the set-ups behind the skill scenarios, along with helpers that ready buttons and place
 * motionless enemies. Each set-up first calls the start function it was given, then alters the
 * running match through PlayerController::Instance and objects found by path; a false return
 * abandons the scenario. Those that ready buttons step one frame in between, because readying must
 * come after the buttons have put themselves on cool-down. The registering function captures the
 * start function by value in its lambdas, so they stay valid after it returns.
 */
#include "app/skill_scenarios.h"

#include "app/centre_gallery.h"
#include "app/directional_gallery.h"
#include "app/directional_scenarios.h"
#include "app/directional_showcase.h"
#include "app/gallery_fighters.h"
#include "core/counter.h"
#include "core/data_script.h"
#include "core/ui_controller.h"
#include "enemies/enemy_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"
#include "skills/transform_skill_center.h"

namespace game {

using namespace engine;

namespace {
// Skills 1 to 3 have a button for each direction and the centre skill has a single one, which
// makes seven paths.
const char* const kSkillButtons[] = {"Canvas/Skill1Left",  "Canvas/Skill1Right", "Canvas/Skill2Left",
                                     "Canvas/Skill2Right", "Canvas/Skill3Left",  "Canvas/Skill3Right",
                                     "Canvas/SkillCenter"};

} // namespace

GameObject* standingEnemy(Engine& e, bool right, float distance) {
    // Needs a live PlayerController, so call it after the match has started. Only x is offset:
    // with the fighter at x = 2 and a distance of 1.4, the enemy stands at 3.4 on the right,
    // turned 180 degrees about y, or at 0.6 on the left, unturned.
    Vec3 p = PlayerController::Instance->transform().position();
    GameObject* enemy =
        e.instantiate(TemplateRef{"enemy_walker"}, {right ? p.x + distance : p.x - distance, p.y, 0},
                      {0, right ? 180.0f : 0.0f, 0});
    if (!enemy) return nullptr;
    e.sendMessage(*enemy, "SetSide", std::string(right ? "right" : "left"));
    // Zero speed keeps the enemy where it was placed; one without an EnemyScript is still
    // returned.
    if (auto* script = enemy->GetComponent<EnemyScript>()) script->moveSpeed = 0;
    return enemy;
}

namespace {

// Four standing enemies a side, the nearest within every skill's reach; the fighter takes no blows,
// so each button can be tried in turn.
bool setUpSkills(Engine& e, std::string& error, const std::function<bool(Engine&, std::string&)>& start) {
    if (!start(e, error)) return false;
    e.frame(1.0 / 60.0); // the buttons start (on cool-down) before they are readied
    if (!readyEverySkillButton(e)) {
        error = "the match scene has no skill buttons";
        return false;
    }
    PlayerController::Instance->canGetHit = false;
    // Places the left side first, then the right, eight enemies in all. The first failure ends the
    // set-up and leaves those already placed in the scene.
    for (bool right : {false, true})
        for (float d : {1.4f, 2.2f, 3.0f, 3.8f})
            if (!standingEnemy(e, right, d)) {
                error = "enemy template missing";
                return false;
            }
    return true;
}

// The chosen fighter with only its centre button ready (the others count their match-start
// cool-down) and a standing crowd on both sides.
bool setUpCentreReady(Engine& e, std::string& error,
                      const std::function<bool(Engine&, std::string&)>& start) {
    if (!start(e, error)) return false;
    e.frame(1.0 / 60.0); // the buttons start (on cool-down) before one is readied
    GameObject* centre = e.find("Canvas/SkillCenter");
    auto* button = centre ? centre->GetComponent<SkillButton>() : nullptr;
    // Catches both a missing object and one that carries no SkillButton.
    if (!button) {
        error = "the match scene has no centre button at Canvas/SkillCenter";
        return false;
    }
    button->BuffMana();
    PlayerController::Instance->canGetHit = false;
    if (!standCentreCrowd(e)) {
        error = "enemy template missing";
        return false;
    }
    return true;
}

// Every fighter's centre skill in turn, from the chosen one on, its name at the top of the screen.
bool setUpCentreGallery(Engine& e, std::string& error,
                        const std::function<bool(Engine&, std::string&)>& start) {
    if (!start(e, error)) return false;
    // No message is set here on failure; `error` is handed to galleryCaption for that.
    Text* caption = galleryCaption(e, "CentreGalleryCaption", 1400, error);
    if (!caption) return false;
    auto* gallery = e.createObject("CentreGallery")->AddComponent<CentreGallery>();
    gallery->caption = caption;
    // The gallery begins at the chosen fighter's index, or at 0 when no DataScript exists.
    gallery->first = DataScript::Instance ? DataScript::Instance->fighterIndex() : 0;
    return true;
}

// A transforming fighter (the chosen one if it transforms, else fighter 3) three seconds before its
// super state ends.
bool setUpTransformEnd(Engine& e, std::string& error,
                       const std::function<bool(Engine&, std::string&)>& start) {
    if (!start(e, error)) return false;
    // The type of the active centre skill, not the fighter's number, decides whether the chosen
    // fighter transforms. If it does not, its whole moving object is switched off before Fighter3
    // is switched on, so two fighters are not on the field together.
    if (!dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get())) {
        PlayerController::Instance->movingObject().setActive(false);
        GameObject* f = e.find("Fighters/Fighter3");
        if (f) f->setActive(true);
        e.frame(1.0 / 60.0);
        // The HUD shows the fighter on the field (the set-up's first frame gave it the chosen one's).
        if (UIController* ui = UIController::instance.get()) ui->SetSpriteForUI(3);
    } else {
        e.frame(1.0 / 60.0);
    }
    // The centre skill is looked up again because the swap above may have replaced the instance.
    // This also catches a missing Fighter3, which the swap passes over silently.
    if (!readyEverySkillButton(e) || !dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get())) {
        error = "no transforming fighter in the match scene";
        return false;
    }
    GameObject* centre = e.find("Canvas/SkillCenter");
    if (!centre || !pressWidgetOn(*centre)) {
        error = "the centre button did not press";
        return false;
    }
    CounterVexa* counter = e.findObjectOfType<CounterVexa>(); // inactive objects count
    // Steps at most 180 frames of 1/60 s, three seconds of frame time, until the counter becomes
    // active. A null counter ends the loop at once and is reported by the check below.
    for (int i = 0; i < 180 && counter && !counter->isActiveAndEnabled(); ++i) e.frame(1.0 / 60.0);
    // Both signs are required: the fighter's super-state flag and a running counter. Past this
    // point `counter` is known to be non-null.
    if (!PlayerController::Instance->isInSuperState || !counter || !counter->isActiveAndEnabled()) {
        error = "the transformation did not start";
        return false;
    }
    // The rest of the transformation plays out (normal time again, the fighter free).
    for (int i = 0; i < 180 && PlayerController::Instance->isUsingSkill; ++i) e.frame(1.0 / 60.0);
    // Written last, after the stepping is over; set any earlier, the frames above could use up
    // part of the three seconds.
    counter->currentTime = 3;
    return true;
}
} // namespace

// Buttons that are absent are skipped, so true means at least one was readied, not all seven.
bool readyEverySkillButton(Engine& e) {
    bool any = false;
    for (const char* path : kSkillButtons)
        if (GameObject* o = e.find(path))
            if (auto* b = o->GetComponent<SkillButton>()) {
                b->BuffMana();
                any = true;
            }
    return any;
}

bool standCentreCrowd(Engine& e) {
    // Distances run from 1.3 to 5.5 in steps of 0.7, giving fourteen enemies over both sides. A
    // failure returns at once and does not remove the ones already placed.
    for (bool right : {false, true})
        for (float d : {1.3f, 2.0f, 2.7f, 3.4f, 4.1f, 4.8f, 5.5f})
            if (!standingEnemy(e, right, d)) return false;
    return true;
}

void addSkillScenarios(std::vector<Scenario>& scenarios,
                       std::function<bool(Engine&, std::string&)> startMatch) {
    scenarios.push_back(
        {"skills", "every skill button ready, four standing enemies on each side of an unhittable fighter",
         [startMatch](Engine& e, std::string& error) { return setUpSkills(e, error, startMatch); }});
    scenarios.push_back(
        {"transformEnd", "a transformed fighter whose super state ends in three seconds",
         [startMatch](Engine& e, std::string& error) { return setUpTransformEnd(e, error, startMatch); }});
    scenarios.push_back(
        {"centre_ready",
         "the chosen fighter with only its centre button ready, seven standing enemies on "
         "each side, the fighter unhittable",
         [startMatch](Engine& e, std::string& error) { return setUpCentreReady(e, error, startMatch); }});
    scenarios.push_back(
        {"centre_gallery",
         "every fighter casts its centre skill in turn (from the chosen one on) against "
         "seven standing enemies a side, its name and its skill's on screen",
         [startMatch](Engine& e, std::string& error) { return setUpCentreGallery(e, error, startMatch); }});
    // The start function passed on here is setUpSkills wrapped around startMatch, so these
    // scenarios begin with readied buttons, an unhittable fighter and four enemies a side.
    addDirectionalScenarios(
        scenarios, [startMatch](Engine& e, std::string& error) { return setUpSkills(e, error, startMatch); });
    scenarios.push_back(
        {"directional_showcase",
         "the chosen fighter casts skill 1 left, 2 right, 3 left, then each the other way, a press every "
         "2 s from 0.5 s, against three standing enemies a side stood afresh for each, the fighter "
         "unhittable",
         [startMatch](Engine& e, std::string& error) {
             if (!startMatch(e, error)) return false;
             // No buttons are readied and no enemies placed here; the set-up only attaches the
             // component to a new object in the started match.
             e.createObject("DirectionalShowcase")->AddComponent<DirectionalShowcase>();
             return true;
         }});
    // Gets the plain startMatch, unlike the directional scenarios above, so it starts without
    // their crowd.
    addDirectionalGallery(scenarios, startMatch);
}

} // namespace game
