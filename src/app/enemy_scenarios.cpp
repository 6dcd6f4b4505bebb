#include "app/enemy_scenarios.h"

#include "enemies/boss.h"
#include "enemies/enemy_script.h"
#include "platform/animator.h"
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

// ---- the galleries: the kinds and the boss held mid-behaviour, for screenshots ----

struct HeldPose {
    const char* kind;
    const char* state;
    float clipTime; // where the state is shown, about `kHoldAt` seconds in
    Vec2 at;        // from the fighter
    bool facingLeft;
};

constexpr float kHoldAt = 2.0f; // screenshots are taken then

// An enemy frozen in one of its states: its behaviour switched off, its animator slowed so that
// at kHoldAt it is `clipTime` into the state.
GameObject* hold(Engine& e, const HeldPose& pose, std::string& error) {
    const Vec3 p = PlayerController::Instance->transform().position();
    GameObject* o = e.instantiate(TemplateRef{pose.kind}, {p.x + pose.at.x, p.y + pose.at.y, 0},
                                  {0, pose.facingLeft ? 180.0f : 0.0f, 0});
    if (!o) {
        error = std::string("the template ") + pose.kind + " did not instantiate";
        return nullptr;
    }
    for (Component* c : o->GetComponents<AbstractEnemyScript>()) c->setEnabled(false);
    if (auto* a = o->GetComponent<Animator>()) {
        a->Play(pose.state);
        a->speed = pose.clipTime / kHoldAt;
    }
    return o;
}

bool holdAll(Engine& e, const HeldPose* poses, size_t n, std::string& error) {
    if (!startMatch(e, error)) return false;
    PlayerController::Instance->canGetHit = false;
    for (size_t i = 0; i < n; ++i)
        if (!hold(e, poses[i], error)) return false;
    return true;
}

// Every kind at its tell: two rows, the fighter between them.
bool setUpEnemyGallery(Engine& e, std::string& error) {
    static const HeldPose kPoses[] = {
        {"enemy_1", "Attack1", 0.3f, {-7.2f, 0}, false},
        {"enemy_2", "PrepareFastAttack", 0.45f, {-5.2f, 0}, false},
        {"enemy_2", "FastAttack", 0.1f, {-3.2f, 0}, false},
        {"enemy_3", "Slam", 0.5f, {-1.6f, 3.2f}, false},
        {"enemy_4", "Stop", 0.3f, {3.0f, 0}, true},
        {"enemy_5", "Grab", 0.3f, {5.0f, 0}, true},
        {"enemy_6", "Emerge", 0.35f, {7.0f, 0}, true},
        {"enemy_7", "Emerge", 0.2f, {-7.0f, 3.2f}, false},
        {"enemy_7", "SkillAttack", 0.5f, {-4.6f, 3.2f}, false},
        {"enemy_8", "Teleport", 0.2f, {1.6f, 3.2f}, true},
        {"enemy_9", "SkillAttack", 0.5f, {4.4f, 3.2f}, true},
        {"enemy_9", "GetHit", 0.08f, {7.0f, 3.2f}, true},
        {"enemy_10", "Attack1", 0.3f, {-1.6f, 0}, false},
    };
    if (!holdAll(e, kPoses, sizeof kPoses / sizeof kPoses[0], error)) return false;
    // A bomb in flight between the robot and the fighter, hanging there.
    const Vec3 p = PlayerController::Instance->transform().position();
    GameObject* bomb = e.instantiate(TemplateRef{"enemy_bomb"}, {p.x + 2.6f, p.y + 3.6f, 0}, {0, 180, 0});
    if (!bomb) return error = "the enemy bomb did not instantiate", false;
    for (Component* c : bomb->GetComponents<AbstractEnemyScript>()) c->setEnabled(false);
    return true;
}

// The boss in its skill mode casting, in a teleport strike, and in its long leap back.
bool setUpBossGallery(Engine& e, std::string& error) {
    static const HeldPose kPoses[] = {
        {"boss", "Skill", 0.45f, {-4.5f, 0}, false},
        {"boss", "TeleportAttack", 0.3f, {1.6f, 0}, true},
        {"boss", "Idle", 0.3f, {5.5f, 0}, true},
    };
    if (!holdAll(e, kPoses, sizeof kPoses / sizeof kPoses[0], error)) return false;
    std::vector<GameObject*> bosses;
    e.findAllWithTag("Enemy", bosses);
    for (GameObject* o : bosses)
        if (auto* boss = o->GetComponent<Boss>()) {
            if (o->transform.position().x < -1) boss->currentState = 2;  // skill mode's glow
            if (o->transform.position().x > 3) boss->isFloating = false; // mid-leap
            Boss::Instance = boss;
        }
    if (BossSpawner* spawner = BossSpawner::instance.get())
        if (GameObject* alarm = spawner->redAlert.get()) alarm->setActive(true);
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
    scenarios.push_back({"enemy_gallery",
                         "every kind held at its tell, and a bomb in flight (screenshots at 2 s)",
                         setUpEnemyGallery});
    scenarios.push_back({"boss_gallery",
                         "the boss casting, in a teleport strike and mid-leap (screenshots at 2 s)",
                         setUpBossGallery});
}

} // namespace game
