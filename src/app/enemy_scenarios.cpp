#include "app/enemy_scenarios.h"

#include "enemies/boss.h"
#include "enemies/enemy_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "spawning/boss_spawner.h"

namespace game {

using namespace engine;

namespace {

StartMatch startMatch_ = nullptr;

bool startMatch(Engine& e, std::string& error) { return startMatch_ && startMatch_(e, error); }

// An enemy of `kind` `distance` units to one side of the fighter, facing him, told its side as a
// spawner tells it.
GameObject* sendIn(Engine& e, const std::string& kind, const std::string& side, float distance) {
    const Vec3 p = PlayerController::Instance->transform().position();
    const bool right = side == "right";
    GameObject* enemy = e.instantiate(TemplateRef{kind}, {right ? p.x + distance : p.x - distance, p.y, 0},
                                      {0, right ? 180.0f : 0.0f, 0});
    if (enemy) e.sendMessage(*enemy, "SetSide", side);
    return enemy;
}

// Kinds 1 to 10, every other one from the right, each a little further out than the last, so
// they arrive one after another; the fighter stands unhittable to watch them.
bool setUpKinds(Engine& e, std::string& error) {
    if (!startMatch(e, error)) return false;
    PlayerController::Instance->canGetHit = false;
    for (int kind = 1; kind <= 10; ++kind) {
        // The appearing kinds come up close by, as the spawner drops them.
        const float distance = kind == 6 || kind == 7 ? 3.8f : 5.5f + 0.8f * float(kind);
        if (!sendIn(e, "enemy_" + std::to_string(kind), kind % 2 ? "right" : "left", distance)) {
            error = "the template of kind " + std::to_string(kind) + " did not instantiate";
            return false;
        }
    }
    return true;
}

// The boss as its wave brings it: the boss spawner raises the alarm and sends it in.
Boss* bringBoss(Engine& e, std::string& error) {
    if (!startMatch(e, error)) return nullptr;
    BossSpawner* spawner = BossSpawner::instance.get();
    GameObject* boss = spawner ? spawner->GenEnemy(1) : nullptr;
    Boss* script = boss ? boss->GetComponent<Boss>() : nullptr;
    if (!script) error = "the boss spawner brought no boss";
    return script;
}

bool setUpBoss(Engine& e, std::string& error) { return bringBoss(e, error) != nullptr; }

// The boss 2 units to the fighter's right at 15 health, one hit short of its escape: the next blow
// sends it away, and from then on, at 14, it teleports after every close blow.
bool setUpBossEscape(Engine& e, std::string& error) {
    Boss* boss = bringBoss(e, error);
    if (!boss) return false;
    const Vec3 p = PlayerController::Instance->transform().position();
    boss->transform().setPosition({p.x + 2, boss->origionalY, boss->transform().position().z});
    boss->transform().setEulerAngles({0, 180, 0});
    boss->SetSide("right");
    boss->health = 15;
    boss->MaxHitCanGet = 3;
    boss->currentHitGet = 2;
    return true;
}

} // namespace

void addEnemyScenarios(std::vector<Scenario>& scenarios, StartMatch start) {
    startMatch_ = start;
    scenarios.push_back({"kinds", "one enemy of each kind 1 to 10 walking in, from both sides", setUpKinds});
    scenarios.push_back({"boss", "the boss on its own, brought in with its alarm", setUpBoss});
    scenarios.push_back({"bossEscape",
                         "the boss beside the fighter at 15 health, one hit short of its escape",
                         setUpBossEscape});
}

} // namespace game
