#include "app/bot_skills.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"

namespace game {

using namespace engine;

namespace {
// The button's own component says whether a press would be taken.
bool ready(Engine& e, const char* path) {
    GameObject* o = e.find(path);
    auto* b = o ? o->GetComponent<SkillButton>() : nullptr;
    return b && b->canUseSkill && o->activeInHierarchy();
}

void tapOn(Engine& e, const char* path) {
    auto* b = e.find(path)->GetComponent<Button>();
    Box r = b->screenRect();
    e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
}
} // namespace

bool showsAThreat(const GameObject& enemy) {
    const Animator* a = enemy.GetComponent<Animator>();
    const AnimationState* s = a ? a->state() : nullptr;
    if (!s) return false;
    if (a->IsInState("Flying") || a->IsInState("PrepareFastAttack") || a->IsInState("FastAttack"))
        return true;
    for (const AnimationEvent& ev : s->events)
        if ((ev.op == "CastAttack" || ev.op == "Shoot") && ev.time >= a->stateTime()) return true;
    return false;
}

bool BotSkills::think(Engine& e, const PlayerController& fighter, const std::vector<GameObject*>& enemies) {
    const float px = fighter.transform().position().x;
    int left = 0, right = 0, onScreen = 0, near = 0;
    for (GameObject* enemy : enemies) {
        float dx = enemy->transform.position().x - px;
        if (std::fabs(dx) <= kOnScreen) ++onScreen;
        if (std::fabs(dx) <= kCentreNear) ++near;
        if (std::fabs(dx) <= kClose) ++(dx >= 0 ? right : left);
    }
    const bool crowdForCentre = onScreen >= kManyOnScreen || near >= kManyNear;
    const bool worthIt = crowdForCentre || left >= kCrowd || right >= kCrowd;
    if (!worthIt) {
        seenFor_ = 0;
        return false;
    }
    if (++seenFor_ < kSeeFrames) return false;
    const char* press = nullptr;
    if (crowdForCentre && ready(e, "Canvas/SkillCenter")) press = "Canvas/SkillCenter";
    const bool toRight = right >= left;
    if (!press && (toRight ? right : left) >= kCrowd) {
        // The bolt reaches furthest, the spin next, the dash last (it carries the fighter away).
        static const char* const kLeft[] = {"Canvas/Skill1Left", "Canvas/Skill3Left", "Canvas/Skill2Left"};
        static const char* const kRight[] = {"Canvas/Skill1Right", "Canvas/Skill3Right",
                                             "Canvas/Skill2Right"};
        for (const char* path : toRight ? kRight : kLeft)
            if (ready(e, path)) {
                press = path;
                break;
            }
    }
    if (!press) return false;
    seenFor_ = 0;
    tapOn(e, press);
    return true;
}

bool BotSkills::steer(Engine& e, const PlayerController& fighter, const std::vector<GameObject*>& enemies) {
    const float px = fighter.transform().position().x;
    int left = 0, right = 0;
    for (GameObject* enemy : enemies) {
        float dx = enemy->transform.position().x - px;
        if (std::fabs(dx) > kSteerNear) continue;
        const bool soon = std::fabs(dx) <= kStrikeNear || showsAThreat(*enemy);
        (dx >= 0 ? right : left) += soon ? kThreatWeight : 1;
    }
    const bool facesRight = fighter.currentDirection == "right";
    const int ahead = facesRight ? right : left, behind = facesRight ? left : right;
    if (behind <= ahead) {
        behindFor_ = 0;
        return false;
    }
    if (++behindFor_ < kSeeFrames) return false;
    behindFor_ = 0;
    // Window pixels (origin top left): high on the screen, well inside the half it turns to.
    const float w = float(e.input.screenWidth()), h = float(e.input.screenHeight());
    e.input.pressPointerAtWindowPixel(facesRight ? w * 0.25f : w * 0.75f, h * 0.4f);
    return true;
}

} // namespace game
