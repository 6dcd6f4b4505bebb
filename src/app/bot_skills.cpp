/*
 * Turns enemy positions into taps: think presses a skill button, and steer taps a half of the
 * screen to turn the fighter. Both measure each enemy's horizontal distance from the fighter, add
 * up a weight per side, and act only after the same need has lasted kSeeFrames calls in a row.
 * think picks its button through crowdSide and sideSkill, which reads the cast frames think
 * records. Each keeps its own counter between calls, so they are meant to be called once a frame.
 */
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

// The side pairs, in the order a tie goes: the bolt reaches furthest, the spin next, the dash last
// (it carries the fighter away).
struct Pair {
    const char* left;
    const char* right;
};
// The position here is also the index into lastCast_, which has three entries, so a new pair needs
// a longer array too.
constexpr Pair kPairs[] = {{"Canvas/Skill1Left", "Canvas/Skill1Right"},
                           {"Canvas/Skill3Left", "Canvas/Skill3Right"},
                           {"Canvas/Skill2Left", "Canvas/Skill2Right"}};
constexpr int kPairCount = int(sizeof kPairs / sizeof kPairs[0]);

void tapOn(Engine& e, const char* path) {
    // Neither lookup is tested for null: the path must be one ready has just accepted, and its
    // object must carry a Button as well.
    auto* b = e.find(path)->GetComponent<Button>();
    Box r = b->screenRect();
    // The rectangle counts y upwards and window pixels count it downwards: on a screen 720 high, a
    // centre at y 100 is pressed at 620.
    e.input.pressPointerAtWindowPixel(r.center.x, float(e.input.screenHeight()) - r.center.y);
}
} // namespace

bool showsAThreat(const GameObject& enemy) {
    const Animator* a = enemy.GetComponent<Animator>();
    const AnimationState* s = a ? a->state() : nullptr;
    if (!s) return false;
    if (a->IsInState("Flying") || a->IsInState("PrepareFastAttack") || a->IsInState("FastAttack"))
        return true;
    // An event already passed no longer threatens: with the state at 0.5, a blow at 0.4 is ignored
    // and one at 0.5 still counts.
    for (const AnimationEvent& ev : s->events)
        if ((ev.op == "CastAttack" || ev.op == "Shoot") && ev.time >= a->stateTime()) return true;
    return false;
}

bool BotSkills::think(Engine& e, const PlayerController& fighter, const std::vector<GameObject*>& enemies) {
    const float px = fighter.transform().position().x;
    int left = 0, right = 0, onScreen = 0, near = 0, leftThreat = 0, rightThreat = 0;
    for (GameObject* enemy : enemies) {
        float dx = enemy->transform.position().x - px;
        if (std::fabs(dx) <= kOnScreen) ++onScreen;
        if (std::fabs(dx) <= kCentreNear) ++near;
        // Enemies past kClose count for the centre skill only. Of two at -3 and -2, left becomes 2
        // and leftThreat 1 + 4 = 5; an enemy exactly level counts as right.
        if (std::fabs(dx) > kClose) continue;
        ++(dx >= 0 ? right : left);
        const bool soon = std::fabs(dx) <= kStrikeNear || showsAThreat(*enemy);
        (dx >= 0 ? rightThreat : leftThreat) += soon ? kThreatWeight : 1;
    }
    const bool crowdForCentre = onScreen >= kManyOnScreen || near >= kManyNear;
    const int side = crowdSide(left, right, leftThreat, rightThreat);
    if (!crowdForCentre && side == 0) {
        seenFor_ = 0;
        return false;
    }
    // Five calls pass and the sixth may press. The count is kept while no button is ready, so the
    // tap comes on the first call that finds one.
    if (++seenFor_ < kSeeFrames) return false;
    const char* press = nullptr;
    if (crowdForCentre && ready(e, "Canvas/SkillCenter")) press = "Canvas/SkillCenter";
    // The side skill is also the fallback when the centre button is not ready.
    if (!press && side != 0) {
        const int pair = sideSkill(e, side > 0);
        if (pair >= 0) {
            press = side > 0 ? kPairs[pair].right : kPairs[pair].left;
            lastCast_[pair] = e.time.frameCount;
        }
    }
    if (!press) return false;
    seenFor_ = 0;
    tapOn(e, press);
    return true;
}

// A side with a crowd close on it; when both have one, the one that threatens more (right on a tie).
int BotSkills::crowdSide(int left, int right, int leftThreat, int rightThreat) const {
    const bool crowdLeft = left >= kCrowd, crowdRight = right >= kCrowd;
    if (crowdLeft && crowdRight) return rightThreat >= leftThreat ? 1 : -1;
    return crowdRight ? 1 : crowdLeft ? -1 : 0;
}

int BotSkills::sideSkill(Engine& e, bool right) const {
    int best = -1;
    for (int i = 0; i < kPairCount; ++i) {
        if (!ready(e, right ? kPairs[i].right : kPairs[i].left)) continue;
        // The strict comparison leaves ties to the earlier pair: with casts at {500, 0, 300} the
        // second wins, and with all at 0 the first does.
        if (best < 0 || lastCast_[i] < lastCast_[best]) best = i;
    }
    return best;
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
    // A tie does not turn the fighter. Facing right with three distant enemies ahead (3) and one 2
    // units behind (4), it does turn.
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
