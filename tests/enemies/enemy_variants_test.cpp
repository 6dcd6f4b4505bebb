// The kinds' own behaviours where they used to go wrong: a hit at the wrong moment that left an
// enemy stuck for good, a boss that could never be hurt again after a teleport, a boss death
// that left the alarm on and the fighter unhealed, a bomb that flew forever. Each case drives the
// real templates and their animation states; hits come through the hit operations, as the
// fighter's strike, a throw or a skill would deliver them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "enemies/appearable_enemy.h"
#include "enemies/aut_explosion_skill.h"
#include "enemies/boss.h"
#include "enemies/fast_attack_enemy.h"
#include "enemies/long_attacker.h"
#include "enemies/robot_enemy.h"
#include "enemies/teleportable_enemy.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "player/player_controller.h"
#include "spawning/boss_spawner.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

// A fighter that only stands there and counts the blows it takes.
class VariantsStandInFighter : public AbstractPlayerController {
    GAME_COMPONENT(VariantsStandInFighter)
public:
    int blows = 0;
    using AbstractPlayerController::Die;
    void Die(const std::string&) override { ++blows; }
};
void VariantsStandInFighter::describe(TypeBuilder<VariantsStandInFighter>& t) {
    t.base<AbstractPlayerController>();
}

VariantsStandInFighter* standInFighter(Harness& h) {
    TypeRegistry::global().add<VariantsStandInFighter>();
    GameObject* fighter = h.engine().createObject("Fighter");
    fighter->tag = "Player";
    auto* box = fighter->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.8f, 1.8f};
    box->layer = Layer::Fighter; // where the enemies' probes look for the fighter
    return fighter->AddComponent<VariantsStandInFighter>();
}

std::vector<std::string> stepsOf(Harness& h, const std::string& name) {
    std::vector<std::string> steps;
    for (const auto& e : h.trace().ofKind("enemyStep"))
        if (e.value("name", "") == name) steps.push_back(e.value("step", ""));
    return steps;
}

// ---- a hit at the wrong moment ----

struct Interrupted {
    const char* kind;
    float distance;
    const char* duringState;                  // the step the hit cuts short
    std::function<bool(EnemyScript&)> goesOn; // what shows it has come out of it
};

TEST(EnemyVariants, AHitThatCutsAStepShortNeverLeavesTheEnemyStuckInIt) {
    const Interrupted cases[] = {
        // Its restart was a routine the hit stopped: it stood halted with no speed for good.
        {"enemy_4", 7, "Stop", [](EnemyScript& e) { return e.moveSpeed > 0 && e.isRunning; }},
        // "GetHit" replaced the crouch before it called FastAttack: it never charged.
        {"enemy_2", 7, "PrepareFastAttack",
         [](EnemyScript& e) { return static_cast<FastAttackEnemy&>(e).charging(); }},
        // "GetHit" replaced the entrance before it called Appear: it never walked.
        {"enemy_6", 4, "Emerge", [](EnemyScript& e) { return static_cast<AppearableEnemy&>(e).isAppear; }},
        {"enemy_7", 4, "Emerge", [](EnemyScript& e) { return static_cast<AppearableEnemy&>(e).isAppear; }},
    };
    for (const Interrupted& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " hit during " + c.duringState);
        Harness h;
        ASSERT_TRUE(h.start(0));
        VariantsStandInFighter* fighter = standInFighter(h);
        GameObject* o = h.engine().instantiate(TemplateRef{c.kind}, {c.distance, 0, 0}, {0, 180, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        auto* e = o->GetComponent<EnemyScript>();
        e->health = 3; // it must survive the hit to be stuck by it
        ASSERT_TRUE(h.stepUntil([&] { return e->animator->IsInState(c.duringState); }, 8))
            << "never reached " << c.duringState;
        h.step(3);
        e->Die();
        ASSERT_FALSE(e->isDie);
        EXPECT_TRUE(h.stepUntil([&] { return c.goesOn(*e); }, 3)) << "stuck in " << c.duringState;
        const int taken = fighter->blows;
        EXPECT_TRUE(h.stepUntil([&] { return fighter->blows > taken; }, 8)) << "never fights again";
    }
}

// A hit from afar (a thrown weapon's blast, a skill) lands while the enemy walks. Its walk and its
// push-back pulled against each other every frame, and the robot, the ambushers and the lancer and
// charger made tougher stood on the push-back's end for the rest of the match; and the kinds that
// bob by routine lost the bob's turn with the routines the hit stopped, drifted off the fighter's
// line and walked past him without a blow.
TEST(EnemyVariants, AHitOnTheWayInPushesTheEnemyItsWholeDistanceThenItWalksOnAndFightsAgain) {
    for (const char* kind : {"enemy_1", "enemy_2", "enemy_3", "enemy_4", "enemy_5", "enemy_6", "enemy_7",
                             "enemy_9", "enemy_10"}) {
        SCOPED_TRACE(kind);
        Harness h;
        ASSERT_TRUE(h.start(0));
        VariantsStandInFighter* fighter = standInFighter(h);
        const float spawnX = 10;
        GameObject* o = h.engine().instantiate(TemplateRef{kind}, {spawnX, 0, 0}, {0, 180, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        auto* robot = o->GetComponent<RobotEnemy>();
        auto* walker = o->GetComponent<EnemyScript>();
        ASSERT_TRUE(robot || walker);
        // It must survive the hit to be stuck by it.
        (robot ? robot->health : walker->health) = 3;
        auto x = [&] { return o->transform.position().x; };
        ASSERT_TRUE(h.stepUntil([&] { return x() < spawnX - 0.3f; }, 8)) << "never walked in";

        const float hitX = x();
        o->GetComponent<AbstractEnemyScript>()->Die(1);
        ASSERT_TRUE(robot ? !robot->isDie : !walker->isDie);
        EXPECT_EQ(fighter->blows, 0) << "the hit was meant to land out of its reach";
        const float hop = robot ? 1.0f : walker->deltaXPullback;
        float farthest = hitX;
        EXPECT_TRUE(h.stepUntil(
            [&] {
                farthest = std::max(farthest, x());
                return x() < hitX - 0.5f;
            },
            4))
            << "stuck at x " << x() << " after the push-back";
        EXPECT_NEAR(farthest, hitX + hop, 0.05f) << "the walk ate into the push-back";
        EXPECT_TRUE(h.stepUntil([&] { return fighter->blows > 0; }, 10))
            << "never fights again (at x " << x() << ", y " << o->transform.position().y << ")";
    }
}

// ---- the boss ----

struct BossMatch {
    Harness h;
    Boss* boss = nullptr;
    explicit BossMatch(const char* scenario = "boss", uint64_t seed = 1) : h(config(seed)) {
        std::string error;
        EXPECT_TRUE(h.startScenario(scenario, error)) << error;
        h.step();
        if (GameObject* o = h.find("Boss")) boss = o->GetComponent<Boss>();
        EXPECT_NE(boss, nullptr);
    }
    static HarnessConfig config(uint64_t seed) {
        HarnessConfig c;
        c.seed = seed;
        return c;
    }
    PlayerController& fighter() { return *PlayerController::Instance.get(); }
    GameObject& alarm() { return *BossSpawner::instance->redAlert.get(); }
    int kills() { return int(h.trace().ofKind("kill").size()); }
};

// After either escape, in either mode, at a health from which nothing else makes it hittable
// again, the boss can be hurt as soon as it is back in sight.
TEST(Boss, AfterEveryEscapeItCanBeHurtAgainOnceItIsBack) {
    bool teleported = false, leapt = false;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BossMatch m("bossEscape", seed);
        Boss& b = *m.boss;
        b.health = 20; // above 14: no close blow or skill of its own would make it hittable again
        b.Die(1);      // the hit that completes the count
        ASSERT_FALSE(b.canGetHit) << "an escape begins unhittable";
        const std::vector<std::string> steps = stepsOf(m.h, "Boss");
        teleported = teleported || std::count(steps.begin(), steps.end(), "teleport") > 0;
        leapt = leapt || std::count(steps.begin(), steps.end(), "leap") > 0;
        ASSERT_TRUE(m.h.stepUntil([&] { return !b.isTeleporting && !b.isPullback; }, 4)) << "never came back";
        EXPECT_TRUE(b.canGetHit) << "back in sight and still unhittable";
        const int before = b.health;
        b.Die(1);
        EXPECT_EQ(b.health, before - 1) << "a blow on the boss back in sight did nothing";
    }
    EXPECT_TRUE(teleported && leapt) << "the seeds should show both escapes";
}

// A one-point blow while the boss is out of sight would cut its teleport short and leave it
// unhittable for good; it finds nothing there.
TEST(Boss, AOnePointBlowWhileItIsOutOfSightFindsNothing) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        BossMatch m("bossEscape", seed);
        Boss& b = *m.boss;
        b.Die(1);
        if (!b.isTeleporting) continue; // it leapt this time
        const int health = b.health;
        b.Die();
        EXPECT_EQ(b.health, health);
        EXPECT_TRUE(m.h.stepUntil([&] { return !b.isTeleporting && b.canGetHit; }, 3)) << "seed " << seed;
        return;
    }
    FAIL() << "no seed made the boss teleport";
}

// However the last blow comes, the boss's death is one death: its wave's count, one kill, the
// alarm off, one health point back for the fighter (never above the maximum).
TEST(Boss, EveryKindOfKillingBlowEndsTheAlarmHealsTheFighterOnceAndCountsOnce) {
    struct Blow {
        const char* name;
        std::function<void(Boss&)> land;
    };
    const Blow blows[] = {
        {"the one-point Die (a skill, a weapon)", [](Boss& b) { b.Die(); }},
        {"Die(damage) (the strike)", [](Boss& b) { b.Die(3); }},
        {"DieBySkill", [](Boss& b) { b.DieBySkill(); }},
        {"all three in one frame",
         [](Boss& b) {
             b.Die();
             b.Die(3);
             b.DieBySkill();
         }},
    };
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.name);
        BossMatch m;
        Boss& b = *m.boss;
        ASSERT_TRUE(m.alarm().activeSelf()) << "the alarm goes up with the boss";
        const int wanted = Spawner::instance->numberEnemyKilled;
        m.fighter().currentHealth = 2;
        b.health = 1;
        blow.land(b);
        EXPECT_TRUE(b.isDie);
        EXPECT_FALSE(m.alarm().activeSelf()) << "the alarm stays on after the boss's death";
        EXPECT_EQ(m.fighter().currentHealth, 3) << "the fighter gets one point back";
        EXPECT_EQ(m.kills(), 1);
        EXPECT_EQ(Spawner::instance->numberEnemyKilled, wanted + 1) << "its wave counts it once";
    }
    BossMatch full;
    full.boss->health = 1;
    full.boss->Die(5);
    EXPECT_EQ(full.fighter().currentHealth, full.fighter().maxHealth) << "healed past the maximum";
}

// The wave of a boss, from the real match: the boss comes at wave 20 and the next wave waits for
// its death, whichever blow brings it.
TEST(Boss, TheWaveOfTheBossEndsOnlyAtItsDeathEvenByTheOnePointDie) {
    Harness h;
    ASSERT_TRUE(h.start(1));
    h.step(3);
    Spawner& spawner = *Spawner::instance.get();
    spawner.currentLevel = LevelSpawnDataControler(19, 0);
    spawner.counter = 0;
    spawner.numberEnemyKilled = 0;
    spawner.spawnCooldown = 0;
    ASSERT_TRUE(h.stepUntil([&] { return h.find("Boss") != nullptr; }, 3)) << "no boss at wave 20";
    EXPECT_EQ(spawner.GetCurrentLevel(), 20);
    PlayerController::Instance->canGetHit = false;
    Boss* boss = h.find("Boss")->GetComponent<Boss>();
    // The wave's own enemies fall as they come; the boss stands.
    std::vector<GameObject*> enemies;
    const int size = spawner.currentLevel.numEnemyInLevel;
    ASSERT_TRUE(h.stepUntil(
        [&] {
            h.engine().findAllWithTag("Enemy", enemies);
            for (GameObject* o : enemies)
                if (o != &boss->gameObject())
                    if (auto* e = o->GetComponent<AbstractEnemyScript>()) e->DieBySkill();
            return spawner.counter == size && spawner.numberEnemyKilled == size - 1;
        },
        30))
        << "the wave's own enemies never all came and fell";
    h.stepSeconds(3);
    EXPECT_EQ(spawner.GetCurrentLevel(), 20) << "the wave ended with the boss alive";
    boss->health = 1;
    ASSERT_TRUE(h.stepUntil([&] { return !boss->isTeleporting; }, 3));
    boss->Die();
    EXPECT_TRUE(h.stepUntil([&] { return spawner.GetCurrentLevel() == 21; }, 4))
        << "the wave of a boss killed by the one-point Die never ended";
}

// ---- the enemies' bomb ----

struct BombFlight {
    const char* name;
    float speed, lifeTime;
    const char* endedBy;
};

TEST(EnemyBomb, ABombThatMissesGoesOnceOutOfViewOrAfterItsLifetime) {
    const BombFlight flights[] = {
        {"flying off the screen", 6, 60, "view"},
        {"hanging in the air", 0, 2, "lifetime"},
    };
    for (const BombFlight& f : flights) {
        SCOPED_TRACE(f.name);
        Harness h;
        std::string error;
        ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
        const float fx = PlayerController::Instance->transform().position().x;
        // Sent off from the fighter's side, away from him: it meets nobody.
        GameObject* o = h.engine().instantiate(TemplateRef{"enemy_bomb"}, {fx + 2, -1.2f, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("left"));
        auto* bomb = o->GetComponent<AutExplosionSkill>();
        bomb->moveSpeedX = f.speed;
        bomb->lifeTime = f.lifeTime;
        Ref<GameObject> body(o);
        EXPECT_TRUE(h.stepUntil([&] { return !body || !body->activeSelf(); }, 20))
            << "the bomb flies on forever";
        const auto ended = h.trace().ofKind("bomb");
        ASSERT_FALSE(ended.empty());
        EXPECT_EQ(ended.back().value("what", ""), "ended");
        EXPECT_EQ(ended.back().value("cause", ""), f.endedBy);
    }
}

TEST(EnemyBomb, ItCostsTheFighterOneBlowAndAStrikeOrASkillObjectSetsItOffHarmlessly) {
    struct Case {
        const char* name;
        const char* meets; // the tag of what stands in its way, or "" for a strike
        int blows;
        const char* cause;
    };
    const Case cases[] = {
        {"reaching the fighter", "Player", 1, "fighter"},
        {"meeting a skill object", "Skill", 0, "skill"},
        {"struck on its way", "", 0, "struck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ASSERT_TRUE(h.start(0));
        VariantsStandInFighter* fighter = standInFighter(h);
        if (std::string(c.meets) == "Skill") {
            GameObject* wall = h.engine().createObject("SkillWall");
            wall->tag = "Skill";
            wall->transform.setPosition({1.5f, 0, 0});
            auto* box = wall->AddComponent<BoxCollider2D>();
            box->size = {0.3f, 2};
            box->layer = Layer::SkillObject;
        }
        GameObject* o = h.engine().instantiate(TemplateRef{"enemy_bomb"}, {4, 0, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        auto* bomb = o->GetComponent<AutExplosionSkill>();
        if (!*c.meets) {
            h.step(5);
            bomb->Die(2);
        }
        EXPECT_TRUE(h.stepUntil([&] { return bomb->hasExplore; }, 3));
        h.stepSeconds(1);
        EXPECT_EQ(fighter->blows, c.blows);
        EXPECT_EQ(o->tag, "Enemy_Die");
        const auto events = h.trace().ofKind("bomb");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().value("cause", ""), c.cause);
        EXPECT_TRUE(h.trace().ofKind("kill").empty()) << "a bomb is no kill";
    }
}

} // namespace

namespace {

// ---- the kinds' own rules, at their edges ----

TEST(EnemyVariants, TheRobotDrawsItsOwnReachAndAHitHopsItOneUnitBackStunned) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    standInFighter(h);
    GameObject* o = h.engine().instantiate(TemplateRef{"enemy_9"}, {9, 0, 0}, {0, 180, 0});
    ASSERT_TRUE(o);
    h.engine().sendMessage(*o, "SetSide", std::string("right"));
    auto* robot = o->GetComponent<RobotEnemy>();
    robot->attackLength = 9; // the template's word does not count
    h.step();
    EXPECT_GE(robot->attackLength, 3.6f);
    EXPECT_LE(robot->attackLength, 4.0f);
    ASSERT_TRUE(h.stepUntil([&] { return robot->isAttacking; }, 8));
    EXPECT_EQ(robot->animator->stateName(), "SkillAttack") << "its one attack";
    const float x = o->transform.position().x;
    robot->Die(1);
    EXPECT_TRUE(robot->isStun);
    h.stepSeconds(0.05);
    EXPECT_GT(o->transform.position().x, x) << "on its way back towards its side";
    EXPECT_TRUE(robot->isStun);
    ASSERT_TRUE(h.stepUntil([&] { return !robot->isStun; }, 1)) << "the stun never ends";
    EXPECT_NEAR(o->transform.position().x, x + 1, 0.05f) << "exactly one unit back";
}

TEST(EnemyVariants, APhantomCrossesToTheFightersOtherSideAtEachHitItSurvivesAndFallsToTheLast) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
    const float fx = PlayerController::Instance->transform().position().x;
    GameObject* o = h.engine().instantiate(TemplateRef{"enemy_8"}, {fx + 3, -1.6f, 0}, {0, 180, 0});
    ASSERT_TRUE(o);
    h.engine().sendMessage(*o, "SetSide", std::string("right"));
    auto* phantom = o->GetComponent<TeleportableEnemy>();
    phantom->health = 3;
    h.step();
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(std::string("to the ") + side);
        phantom->Die();
        EXPECT_EQ(o->tag, "Teleporting") << "out of every strike's sight";
        ASSERT_TRUE(h.stepUntil([&] { return !phantom->isTeleporting; }, 2)) << "never came back";
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(phantom->currentSide, side);
        const float dx = o->transform.position().x - PlayerController::Instance->transform().position().x;
        EXPECT_NEAR(std::fabs(dx), phantom->teleportDistance, 0.3f);
        EXPECT_EQ(dx < 0, std::string(side) == "left") << "on that side of the fighter";
        EXPECT_EQ(phantom->GetDirection(), dx < 0 ? "right" : "left") << "facing him";
    }
    phantom->Die();
    EXPECT_TRUE(phantom->isDie) << "the last hit fells it without a teleport";
    EXPECT_EQ(o->tag, "Enemy_Die");
}

TEST(Boss, ASkillHitCostsThreeAndCountsAsThreeAndEachEscapeDrawsANewCountFromOneToFive) {
    std::set<int> drawn;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        BossMatch m("bossEscape", seed);
        Boss& b = *m.boss;
        b.currentHitGet = 0;
        b.MaxHitCanGet = 3;
        const int health = b.health;
        b.DieBySkill();
        EXPECT_EQ(b.health, health - 3);
        EXPECT_FALSE(b.canGetHit) << "three counted hits reach a count of three: it escapes";
        EXPECT_EQ(b.currentHitGet, 0);
        EXPECT_GE(b.MaxHitCanGet, 1);
        EXPECT_LE(b.MaxHitCanGet, 5);
        drawn.insert(b.MaxHitCanGet);
    }
    EXPECT_GE(drawn.size(), 3u) << "the count after an escape is drawn afresh";
}

} // namespace

namespace {

// The charger hurts the fighter at most once a pass, and again on the next pass after it has come
// back in at the other edge; it never plays an attack of its own.
TEST(EnemyVariants, TheChargerHurtsOnceAPassAndAgainAfterEachEdge) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("match_without_waves", error)) << error;
    const float fx = PlayerController::Instance->transform().position().x;
    GameObject* o = h.engine().instantiate(TemplateRef{"enemy_2"}, {fx + 6, -1.6f, 0}, {0, 180, 0});
    ASSERT_TRUE(o);
    h.engine().sendMessage(*o, "SetSide", std::string("right"));
    auto* charger = o->GetComponent<FastAttackEnemy>();
    h.stepSeconds(14);
    std::vector<double> blows;
    for (const auto& e : h.trace().ofKind("blowBy"))
        if (e.value("name", "") == o->name) blows.push_back(e.value("t", 0.0));
    ASSERT_GE(blows.size(), 2u) << "a second pass never hurt";
    for (size_t i = 1; i < blows.size(); ++i)
        EXPECT_GT(blows[i] - blows[i - 1], 1.0) << "two blows in one pass";
    EXPECT_TRUE(charger->charging());
    EXPECT_FALSE(charger->isAttacking) << "it never plays an attack of its own";
}

} // namespace
