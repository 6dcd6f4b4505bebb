/*
 * Plays a fixed list of six casts from one routine that Start launches. Each round makes the
 * fighter unhittable, replaces the crowd around him, readies the buttons, lets a frame pass and
 * then presses, and that order matters because the press needs a ready button and a started crowd.
 */
#include "app/directional_showcase.h"

#include <string>

#include "app/skill_scenarios.h"
#include "enemies/enemy_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"

namespace game {

using namespace engine;

namespace {
// The two sides of a pair lie three casts apart, about 6 seconds at the default `castEvery`.
const char* const kOrder[] = {"Canvas/Skill1Left",  "Canvas/Skill2Right", "Canvas/Skill3Left",
                              "Canvas/Skill1Right", "Canvas/Skill2Left",  "Canvas/Skill3Right"};
} // namespace

void DirectionalShowcase::describe(TypeBuilder<DirectionalShowcase>& t) {
    t.base<Component>()
        .field("firstCast", &DirectionalShowcase::firstCast)
        .field("castEvery", &DirectionalShowcase::castEvery);
}

void DirectionalShowcase::Start() { startRoutine(castInTurn(), "castInTurn"); }

// What the last cast left standing goes, and three enemies a side stand in every skill's reach.
void DirectionalShowcase::standCrowd() {
    Engine& e = engine();
    PlayerController* p = PlayerController::Instance.get();
    // With no fighter there is nothing to centre on, so the old crowd is left alone.
    if (!p) return;
    for (GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(enemy);
    const Vec3 at = p->transform().position();
    for (bool right : {false, true})
        for (float d : {1.6f, 2.6f, 3.6f}) {
            // With the fighter at x = 10 they stand at 8.4, 7.4 and 6.4, then at 11.6, 12.6 and
            // 13.6, those on the right turned 180 degrees to face him.
            GameObject* o = e.instantiate(TemplateRef{"enemy_walker"}, {right ? at.x + d : at.x - d, at.y, 0},
                                          {0, right ? 180.0f : 0.0f, 0});
            if (!o) continue;
            e.sendMessage(*o, "SetSide", std::string(right ? "right" : "left"));
            if (auto* script = o->GetComponent<EnemyScript>()) script->moveSpeed = 0;
        }
}

Routine DirectionalShowcase::castInTurn() {
    Engine& e = engine();
    co_await WaitRealSeconds{firstCast};
    for (const char* path : kOrder) {
        // The fighter is looked up afresh each round, since the routine spans many frames.
        if (PlayerController* p = PlayerController::Instance.get()) p->canGetHit = false;
        standCrowd();
        readyEverySkillButton(e);
        co_await NextFrame{}; // the crowd starts before the press
        if (GameObject* button = e.find(path)) pressWidgetOn(*button);
        if (e.tracing()) e.traceLine("directionalShowcase").text("button", path);
        co_await WaitRealSeconds{castEvery};
    }
}

} // namespace game
