#include "app/common/autoplay_bot.h"

#include <cmath>

#include "core/data_script.h"
#include "core/game_state_manager.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/item.h"
#include "player/item_buttons.h"
#include "player/player_controller.h"
#include "player/throw_button.h"
#include "skills/abstract_button_skill.h"
#include "skills/skill_button.h"
#include "tutorial/tutorial_controler.h"

namespace game {

using namespace engine;

void AutoplayBot::think(Engine& e) {
    if (TutorialControler* tutorial = TutorialControler::instance.get()) return thinkTutorial(e, *tutorial);
    if (e.currentScene() == 0) {
        // At the menu: half a second to look, then a tap on Play, as a player would.
        GameObject* play = e.find("Canvas/Main/Play");
        Button* button = play ? play->GetComponent<Button>() : nullptr;
        if (!button || !play->activeInHierarchy() || ++menuFrames_ < kMenuLookFrames) return;
        menuFrames_ = 0;
        Box r = button->screenRect();
        e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
        return;
    }
    menuFrames_ = 0;
    PlayerController* p = PlayerController::Instance.get();
    GameStateManager* gsm = GameStateManager::Instance();
    if (!p || p->isDie || gsm->gameState != GameState::Playing) return;
    e.findAllWithTag("Enemy", enemies_); // one look a frame, for the strike and the consumables
    if (useItems(e)) return;
    if (p->lastingSkillSteers) {
        skills_.steer(e, *p, enemies_);
        seenFor_ = 0;
        return;
    }
    if (p->isAttacking || p->isUsingSkill) {
        seenFor_ = 0;
        return;
    }
    if (skills_.think(e, *p, enemies_)) {
        seenFor_ = 0;
        return;
    }
    const float px = p->transform().position().x;
    const float reach = p->distanceMove + p->attackLength;
    // The nearest enemy in reach on each side; one about to strike (its wind-up shows) or a bomb
    // on its way counts as nearer.
    int side = 0;
    float best = 1e9f;
    for (GameObject* enemy : enemies_) {
        float dx = enemy->transform.position().x - px;
        // One winding up just beyond reach (a lancer's spear outreaches a short dash) is met too:
        // the dash closes the gap and its bodily width is within the strike's probe.
        const bool threat = showsAThreat(*enemy);
        if (std::fabs(dx) > reach + (threat ? kThreatMargin : 0)) continue;
        float urgency = std::fabs(dx);
        if (threat) urgency -= reach;
        if (urgency < best) {
            best = urgency;
            side = dx >= 0 ? 1 : -1;
        }
    }
    if (side == 0) {
        seenFor_ = 0;
        throwAtFarEnemy(e);
        return;
    }
    if (side != lastSide_) seenFor_ = 0;
    lastSide_ = side;
    if (++seenFor_ < kReactionFrames) return;
    seenFor_ = 0;
    // A tap in the upper part of the screen, on that side, in window pixels (origin top left).
    float w = float(e.input.screenWidth()), h = float(e.input.screenHeight());
    e.input.pressPointerAtWindowPixel(side > 0 ? w * 0.75f : w * 0.25f, h * 0.4f);
}

// ---- the tutorial ----

void AutoplayBot::thinkTutorial(Engine& e, TutorialControler& tutorial) {
    GameObject* hand = tutorial.tutorialHand.get();
    SkillButton* skill = tutorial.skillBtnRight.get();
    const bool tapAsked = tutorial.canClick;
    const bool skillAsked = skill && skill->canUseSkill;
    if (tutorial.finished() || !hand || !hand->activeInHierarchy() || (!tapAsked && !skillAsked)) {
        seenFor_ = 0;
        return;
    }
    if (++seenFor_ < kReactionFrames) return;
    seenFor_ = 0;
    if (!tapAsked) {
        tap(e, skill->gameObject().GetComponent<Button>());
        return;
    }
    // The fingertip is at the centre of the hand's picture: a tap right there.
    auto* picture = hand->GetComponent<Image>();
    if (!picture) return;
    const Vec2 tip = picture->screenRect().center;
    e.input.pressPointerAtWindowPixel(tip.x, float(e.input.screenHeight()) - tip.y);
}

// ---- consumables ----

Button* AutoplayBot::findButton(Engine& e, Ref<Button>& button, const char* path) {
    if (!button) {
        GameObject* o = e.find(path);
        button = o ? o->GetComponent<Button>() : nullptr;
    }
    Button* b = button.get();
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// A tap at the button's centre, as a thumb presses it.
bool AutoplayBot::tap(Engine& e, Button* b) {
    if (!b) return false;
    Box r = b->screenRect();
    e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
    return true;
}

bool AutoplayBot::useItems(Engine& e) {
    if (healPause_ > 0) --healPause_;
    if (manaPause_ > 0) --manaPause_;
    if (itemPause_ > 0) {
        --itemPause_;
        return false;
    }
    PlayerController* p = PlayerController::Instance.get();
    HealthItem* health = HealthItem::instance.get();
    if (health && health->currentNum > 0 && healPause_ == 0 && p->currentHealth <= kHealAtHealth &&
        tap(e, findButton(e, healthButton_, "Canvas/HealthItemButton"))) {
        itemPause_ = kItemPauseFrames;
        healPause_ = kHealPauseFrames;
        return true;
    }
    ManaItem* mana = ManaItem::Instance.get();
    if (!mana || mana->currentNum <= 0 || manaPause_ > 0) return false;
    Button* button = findButton(e, manaButton_, "Canvas/ManaItemButton");
    auto* list = button ? button->gameObject().GetComponent<Btn_ManaItem>() : nullptr;
    if (!list) return false;
    // Worth it once the skills are spent: at most one pair of side buttons left ready (waiting for
    // every one, the throws it readies too among them, kept it in stock through whole matches).
    int buttons = 0, ready = 0;
    for (Ref<GameObject>& entry : list->buttons) {
        AbstractButtonSkill* b = entry ? entry->GetComponent<AbstractButtonSkill>() : nullptr;
        if (!b || entry->GetComponent<ThrowButton>()) continue;
        if (b->coolTime <= 0) ++ready;
        ++buttons;
    }
    if (ready > kReadyButtonsForMana) return false;
    if (buttons == 0) return false;
    const float px = p->transform().position().x;
    int near = 0;
    for (GameObject* enemy : enemies_)
        if (std::fabs(enemy->transform.position().x - px) <= kCrowdDistance) ++near;
    if (near < kCrowdSize || !tap(e, button)) return false;
    itemPause_ = kItemPauseFrames;
    manaPause_ = kManaPauseFrames;
    return true;
}

// Only when nothing is within reach (the strike is for those): the nearest enemy beyond it, on screen.
bool AutoplayBot::throwAtFarEnemy(Engine& e) {
    if (DataScript::item <= 0) return false;
    PlayerController* p = PlayerController::Instance.get();
    const float px = p->transform().position().x;
    float best = kThrowRange;
    int side = 0;
    for (GameObject* enemy : enemies_) {
        const float dx = enemy->transform.position().x - px;
        if (std::fabs(dx) < best) {
            best = std::fabs(dx);
            side = dx >= 0 ? 1 : -1;
        }
    }
    if (side == 0) return false;
    Button* b = side > 0 ? findButton(e, throwRight_, "Canvas/ThrowRight")
                         : findButton(e, throwLeft_, "Canvas/ThrowLeft");
    auto* t = b ? b->gameObject().GetComponent<ThrowButton>() : nullptr;
    return t && t->canUseSkill && tap(e, b);
}

} // namespace game
