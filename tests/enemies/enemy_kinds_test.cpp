// The ten enemy kinds and the boss the spawner sends, and the 22 fighters of the roster. Their
// numbers are a designer's call; what is checked here is what breaks a match when a number or a
// state name slips: a kind missing from the spawner's list, a blow cut off by the return to idle,
// a push-back that outlasts its stun, a kind that never reaches the fighter or never dies, a
// fighter whose dash strikes nothing, two fighters a player cannot tell apart.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/harness.h"
#include "enemies/boss.h"
#include "enemies/enemy_script.h"
#include "enemies/item_drop.h"
#include "enemies/robot_enemy.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "player/player_controller.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kKinds = 10;    // the spawner's list: kind k is entry k - 1
constexpr int kFighters = 22; // fighter ids 0 to 21

std::vector<std::string> kindTemplates() {
    std::vector<std::string> names;
    for (int k = 1; k <= kKinds; ++k) names.push_back("enemy_" + std::to_string(k));
    return names;
}

// Seconds of clip time at which a state first calls `op`; negative when it never does.
float eventTime(const AnimationState& state, const std::string& op) {
    for (const AnimationEvent& e : state.events)
        if (e.op == op) return e.time / state.speed;
    return -1;
}

// What a template sets, read from a live instance, so the numbers are the ones a match plays with.
struct EnemyTuning {
    std::string templateName, objectName, picture;
    int health = 0, coins = 0;
    float moveSpeed = 0, reach = 0, smallDelayAfterAttack = 0, delayToReturnIdle = 0;
    float stun = 0, pullback = 0, pullbackSpeed = 0;
    bool hasSkill = false;
    std::vector<std::string> attacks;
    Vec2 box, sprite;
    float nothingChance = 1; // the gap above the weapon threshold
    std::string controller;
};

EnemyTuning readEnemy(Harness& h, const std::string& name) {
    EnemyTuning t;
    t.templateName = name;
    GameObject* o = h.engine().instantiate(TemplateRef{name}, {500, 0, 0});
    if (!o) {
        ADD_FAILURE() << "templates/" << name << ".json does not instantiate";
        return t;
    }
    t.objectName = o->name;
    if (auto* e = o->GetComponent<EnemyScript>()) {
        t.health = e->health;
        t.moveSpeed = e->moveSpeed;
        t.reach = e->attackLength;
        t.smallDelayAfterAttack = e->smallDelayAfterAttack;
        t.delayToReturnIdle = e->delayToReturnIdle;
        t.stun = e->MAX_STUN_COOLDOWN;
        t.pullback = e->deltaXPullback;
        t.pullbackSpeed = e->speedPullBack;
        t.hasSkill = e->hasSkill;
        t.attacks = e->attackNames;
    } else if (auto* r = o->GetComponent<RobotEnemy>()) {
        // The robot keeps its own copy of the ordinary enemy's numbers; its one attack is fixed.
        t.health = r->health;
        t.moveSpeed = r->moveSpeed;
        t.reach = 3.6f; // drawn from 3.6 to 4.0 before its first frame
        t.smallDelayAfterAttack = r->smallDelayAfterAttack;
        t.delayToReturnIdle = r->delayToReturnIdle;
        t.attacks = {"SkillAttack"};
    } else {
        ADD_FAILURE() << name << " has neither an EnemyScript nor a RobotEnemy";
    }
    if (auto* d = o->GetComponent<ItemDrop>()) {
        t.coins = d->coinValue;
        t.nothingChance = 1 - d->percentWeapon;
    }
    if (auto* b = o->GetComponent<BoxCollider2D>()) t.box = b->size;
    if (auto* r = o->GetComponentInChildren<Renderer>(true)) {
        t.picture = r->picture.name;
        t.sprite = r->size;
    }
    if (auto* a = o->GetComponent<Animator>()) t.controller = a->controller;
    h.engine().destroy(o);
    return t;
}

std::vector<EnemyTuning> readKinds(Harness& h) {
    std::vector<EnemyTuning> kinds;
    for (const std::string& name : kindTemplates()) kinds.push_back(readEnemy(h, name));
    return kinds;
}

// A fighter that only stands there and counts the blows it takes.
class KindsStandInFighter : public AbstractPlayerController {
    GAME_COMPONENT(KindsStandInFighter)
public:
    int blows = 0;
    using AbstractPlayerController::Die;
    void Die(const std::string&) override { ++blows; }
};
void KindsStandInFighter::describe(TypeBuilder<KindsStandInFighter>& t) {
    t.base<AbstractPlayerController>();
}

KindsStandInFighter* standInFighter(Harness& h) {
    GameObject* fighter = h.engine().createObject("Fighter");
    fighter->tag = "Player";
    auto* box = fighter->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->layer = Layer::Fighter; // the enemies' probes look on this layer only
    box->size = {0.8f, 1.8f};
    return fighter->AddComponent<KindsStandInFighter>();
}

// ---- the enemy kinds ----

TEST(EnemyKinds, EveryKindTheSpawnerNamesAndTheBossIsAnEnemyOfItsOwn) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    std::vector<EnemyTuning> all = readKinds(h);
    all.push_back(readEnemy(h, "boss"));
    EXPECT_EQ(all.back().objectName, "Boss");

    std::set<std::string> names, pictures, controllers;
    std::set<std::tuple<int, float, float, float, float>> tunings;
    for (const EnemyTuning& t : all) {
        SCOPED_TRACE(t.templateName);
        EXPECT_TRUE(names.insert(t.objectName).second) << "the name " << t.objectName << " is taken";
        EXPECT_TRUE(pictures.insert(t.picture).second) << "the picture " << t.picture << " is another kind's";
        EXPECT_TRUE(controllers.insert(t.controller).second)
            << "the controller " << t.controller << " is shared";
        EXPECT_TRUE(tunings.insert({t.health, t.moveSpeed, t.reach, t.box.x, t.box.y}).second)
            << "plays exactly as another kind: a copy left untuned";
        EXPECT_FALSE(t.hasSkill) << "the kinds with their own update never cast the opening skill; the "
                                    "long skill reach would stay for good";
        EXPECT_GT(t.coins, 0) << "a coin drop would pay nothing";
        EXPECT_GE(t.nothingChance, 0) << "the weapon threshold is above 1";
        EXPECT_GE(t.sprite.x, t.box.x) << "the body is wider than its picture: blows land on thin air";
    }
    for (const EnemyTuning& t : readKinds(h)) {
        SCOPED_TRACE(t.templateName);
        EXPECT_GE(t.health, 1);
        EXPECT_LE(t.health, 3) << "an ordinary kind that takes more than three blows stalls the waves";
    }
}

TEST(EnemyKinds, TheBossOutlastsOutgrowsAndOutpaysEveryKind) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    const EnemyTuning boss = readEnemy(h, "boss");
    for (const EnemyTuning& k : readKinds(h)) {
        SCOPED_TRACE(k.templateName);
        EXPECT_GT(boss.health, k.health);
        EXPECT_GT(boss.coins, k.coins);
        EXPECT_GT(boss.box.y, k.box.y) << "the boss should stand taller than every kind";
        EXPECT_LE(boss.moveSpeed, k.moveSpeed) << "the boss is the slowest walker";
        EXPECT_LE(boss.nothingChance, k.nothingChance) << "the boss's loot should be the most generous";
    }
}

// The return to "Idle" starts smallDelayAfterAttack after the swing does and replaces the attack
// clip: a blow scheduled later never lands. A "GetHit" without EndStun leaves the stun to the
// countdown alone, and a "Dying" without Remove leaves the body on the field.
TEST(EnemyKinds, EveryAttackLandsBeforeTheReturnToIdleAndEveryStunAndDeathEnds) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    AssetLibrary& assets = h.engine().assets();
    std::vector<EnemyTuning> all = readKinds(h);
    all.push_back(readEnemy(h, "boss"));
    for (const EnemyTuning& t : all) {
        SCOPED_TRACE(t.templateName + " (controller " + t.controller + ")");
        DataError error;
        const AnimationController* moves = assets.findController(t.controller, &error);
        ASSERT_TRUE(moves) << error.toString();
        EXPECT_GE(t.delayToReturnIdle, EnemyScript::DELAY_TO_RETURN_IDLE)
            << "the wait after an attack would be negative";
        ASSERT_FALSE(t.attacks.empty());
        for (const std::string& attack : t.attacks) {
            SCOPED_TRACE(attack);
            const int at = moves->findState(attack);
            ASSERT_GE(at, 0) << "attackNames names a state the controller lacks";
            const AnimationState& s = moves->states[size_t(at)];
            const float blow = std::max(eventTime(s, "CastAttack"), eventTime(s, "Shoot"));
            EXPECT_GE(blow, 0) << "the attack never strikes";
            EXPECT_LT(blow, t.smallDelayAfterAttack) << "the return to idle cuts the blow off";
            EXPECT_LE(s.length / s.speed, t.smallDelayAfterAttack + 1e-4f)
                << "the return to idle cuts the follow-through short";
        }
        const int hit = moves->findState("GetHit");
        ASSERT_GE(hit, 0);
        EXPECT_GE(eventTime(moves->states[size_t(hit)], "EndStun"), 0) << "\"GetHit\" never calls EndStun";
        const int dying = moves->findState("Dying");
        ASSERT_GE(dying, 0);
        EXPECT_GE(eventTime(moves->states[size_t(dying)], "Remove"), 0) << "\"Dying\" never calls Remove";
    }
}

// Each kind, as the spawner would send it, against a fighter that stands still: it shows its
// behaviour step (the trace's `enemyStep`) on its way in, lands a blow, shows the step a
// surviving hit brings out and fights on after it, takes exactly `health` one-point blows to
// die, reports that death once and is gone once it has tumbled. A kind that a hit leaves stuck
// (a halt, a crouch or an entrance cut short, a teleport it never comes back from) never fights
// on; one whose state events are missing never shows its step.
struct Encounter {
    const char* kind;
    float distance;                      // where it comes in, right of the fighter
    std::vector<std::string> onTheWayIn; // steps before its first blow lands
    std::vector<std::string> afterAHit;  // steps a surviving hit brings out
    bool fightsOnAfterAHit = true;       // false: it charges on off the field
};

std::vector<std::string> stepsOf(Harness& h, const std::string& name) {
    std::vector<std::string> steps;
    for (const auto& e : h.trace().ofKind("enemyStep"))
        if (e.value("name", "") == name) steps.push_back(e.value("step", ""));
    return steps;
}

bool hittable(GameObject& o) {
    if (o.tag != "Enemy") return false;
    if (auto* b = o.GetComponent<Boss>()) return b->canGetHit && !b->isTeleporting;
    return true;
}

TEST(EnemyKinds, EachKindShowsItsBehaviourFightsOnAfterAHitAndFallsToItsHealth) {
    const Encounter encounters[] = {
        {"enemy_1", 7, {}, {}},
        {"enemy_2", 7, {"crouch", "charge"}, {}, false},
        {"enemy_3", 7, {}, {}},
        {"enemy_4", 7, {"halt"}, {}},
        {"enemy_5", 7, {}, {"thrownBack"}},
        {"enemy_6", 4, {"appear"}, {}},
        {"enemy_7", 4, {"appear"}, {}},
        {"enemy_8", 7, {}, {"teleport", "reappear"}},
        {"enemy_9", 7, {"shoot"}, {"recoil"}},
        {"enemy_10", 7, {}, {}},
        {"boss", 7, {}, {"thrownBack"}},
    };
    for (const Encounter& enc : encounters) {
        SCOPED_TRACE(enc.kind);
        Harness h;
        ASSERT_TRUE(h.start(0));
        KindsStandInFighter* fighter = standInFighter(h);
        GameObject* o = h.engine().instantiate(TemplateRef{enc.kind}, {enc.distance, 0, 0}, {0, 180, 0});
        ASSERT_TRUE(o);
        h.engine().sendMessage(*o, "SetSide", std::string("right"));
        Ref<GameObject> body(o);
        const std::string name = o->name;
        auto* enemy = o->GetComponent<AbstractEnemyScript>();
        int health = 0;
        if (auto* e = o->GetComponent<EnemyScript>()) health = e->health;
        if (auto* r = o->GetComponent<RobotEnemy>()) health = r->health;
        ASSERT_GE(health, 1);

        ASSERT_TRUE(h.stepUntil([&] { return fighter->blows >= 1; }, 12)) << "never landed a blow";
        EXPECT_THAT(stepsOf(h, name), ::testing::IsSupersetOf(enc.onTheWayIn));

        for (int blow = 1; blow <= health; ++blow) {
            SCOPED_TRACE("blow " + std::to_string(blow));
            ASSERT_TRUE(h.stepUntil([&] { return body && hittable(*body); }, 6)) << "never hittable again";
            const int taken = fighter->blows;
            enemy->Die();
            if (blow == health) break;
            EXPECT_EQ(body->tag == "Enemy_Die", false) << "fell before blow " << health;
            if (blow == 1) {
                h.stepSeconds(0.6);
                EXPECT_THAT(stepsOf(h, name), ::testing::IsSupersetOf(enc.afterAHit));
                if (enc.fightsOnAfterAHit) {
                    EXPECT_TRUE(h.stepUntil([&] { return fighter->blows > taken; }, 10)) << "never fights on";
                }
            }
        }
        EXPECT_EQ(body->tag, "Enemy_Die") << "should fall to blow " << health;
        EXPECT_TRUE(enemy->deathReported());
        h.stepSeconds(4); // its fall, then time_remove
        EXPECT_FALSE(body) << "the body stays on the field";
        int kills = 0;
        for (const auto& e : h.trace().ofKind("kill")) kills += e.value("name", "") == name;
        EXPECT_EQ(kills, 1);
        for (const DataError& d : h.engine().dataErrors()) ADD_FAILURE() << d.toString();
    }
}

// ---- the fighters ----

struct FighterTuning {
    std::string objectName, picture, controller;
    float moveSpeed = 0, distanceMove = 0, attackLength = 0, afterStrike = 0;
    int superDamage = 0, maxTypeAttack = 0;
};

TEST(FighterRoster, EveryFighterIsAPlayerWithEveryStateItPlays) {
    Harness h;
    ASSERT_TRUE(h.start(0));
    AssetLibrary& assets = h.engine().assets();
    std::set<std::string> names, pictures, controllers;
    std::set<std::tuple<float, float, float, float, int>> tunings;
    for (int id = 0; id < kFighters; ++id) {
        const std::string name = "fighter_" + std::to_string(id);
        SCOPED_TRACE(name);
        GameObject* root = h.engine().instantiate(TemplateRef{name}, {500, 0, 0});
        ASSERT_TRUE(root) << "templates/" << name << ".json does not instantiate";
        // The controller's object: the root, or the child a PlayerControler2 sits on.
        auto* pc = root->GetComponentInChildren<PlayerController>(true);
        ASSERT_TRUE(pc) << "no PlayerController";
        GameObject* o = &pc->gameObject();
        EXPECT_EQ(&pc->movingObject(), root) << "what moves is not the fighter's root";
        EXPECT_EQ(o->tag, "Player") << "the enemies' probes look for this tag";
        EXPECT_TRUE(o->GetComponent<BoxCollider2D>()) << "the strike probe starts at its box";
        auto* animator = o->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        auto* sprite = o->GetComponentInChildren<Renderer>(true);
        ASSERT_TRUE(sprite);
        FighterTuning t{root->name,       sprite->picture.name, animator->controller,   pc->moveSpeed,
                        pc->distanceMove, pc->attackLength,     pc->deltaXMoveAfterAtk, pc->superAtkDamage,
                        pc->maxTypeAttack};
        h.engine().destroy(root);

        EXPECT_TRUE(names.insert(t.objectName).second) << "the name " << t.objectName << " is taken";
        EXPECT_TRUE(pictures.insert(t.picture).second)
            << "the picture " << t.picture << " is another fighter's";
        EXPECT_TRUE(controllers.insert(t.controller).second)
            << "the controller " << t.controller << " is shared";
        EXPECT_TRUE(
            tunings.insert({t.moveSpeed, t.distanceMove, t.attackLength, t.afterStrike, t.superDamage})
                .second)
            << "plays exactly as another fighter: a copy left untuned";
        EXPECT_GT(t.attackLength, 0.4f) << "the reach ends inside its own box: no strike ever lands";

        DataError error;
        const AnimationController* moves = assets.findController(t.controller, &error);
        ASSERT_TRUE(moves) << error.toString();
        std::vector<std::string> states = {"Idle", "IdleSuper", "Move", "MoveSuper", "FastMove", "Dying"};
        std::vector<std::string> attacks;
        ASSERT_GE(t.maxTypeAttack, 1);
        for (int a = 1; a <= t.maxTypeAttack; ++a) {
            attacks.push_back("Attack" + std::to_string(a));
            attacks.push_back("Attack" + std::to_string(a) + "Super");
        }
        states.insert(states.end(), attacks.begin(), attacks.end());
        for (const std::string& s : states)
            EXPECT_GE(moves->findState(s), 0) << "controller " << t.controller << " has no state " << s;
        for (const std::string& s : attacks) {
            if (int at = moves->findState(s); at >= 0) {
                EXPECT_GE(eventTime(moves->states[size_t(at)], "CastAttack"), 0) << s << " never strikes";
            }
        }
    }
}

// Each fighter as the match plays it when the player has chosen it: a tap towards an enemy standing
// within its dash strikes the enemy down, and the fighter comes back to "Idle" for the next tap.
TEST(FighterRoster, EveryFighterDashesIntoAnEnemyAndStrikesItDown) {
    for (int id = 0; id < kFighters; ++id) {
        const std::string name = "fighter_" + std::to_string(id);
        SCOPED_TRACE(name);
        Harness h;
        h.store().setInt("currentId", id);
        ASSERT_TRUE(h.start(1));
        h.step();
        PlayerController* pc = PlayerController::Instance.get();
        ASSERT_TRUE(pc) << "the match has no fighter";
        ASSERT_EQ(pc->movingObject().templateName(), name) << "the match plays another fighter";
        const Vec3 at = pc->transform().position();

        GameObject* foe = h.engine().instantiate(TemplateRef{"enemy_1"}, {at.x + 2.0f, at.y, 0}, {0, 180, 0});
        ASSERT_TRUE(foe);
        h.engine().sendMessage(*foe, "SetSide", std::string("right"));
        auto* e = foe->GetComponent<EnemyScript>();
        e->moveSpeed = 0; // it waits where it is put
        h.step();

        h.tap(1700, 400);
        EXPECT_TRUE(h.stepUntil([&] { return e->isDie; }, 1.0)) << "the dash struck nothing";
        EXPECT_TRUE(h.stepUntil([&] { return pc->animator->stateName() == "Idle"; }, 2.0))
            << "never returned to Idle; it is in " << pc->animator->stateName();
        EXPECT_FALSE(pc->isAttacking) << "locked: the next tap would do nothing";
        for (const DataError& d : h.engine().dataErrors()) ADD_FAILURE() << d.toString();
    }
}

// The roster is what the renderer will draw the 22 faces from, so each fighter needs a name, two or
// three colours and an accessory of its own: no two fighters may look alike.
TEST(FighterRoster, TheRosterGivesEveryFighterANamePaletteAndAccessoryOfItsOwn) {
    Harness h;
    std::string text;
    ASSERT_TRUE(h.resources().read("roster.json", text)) << "assets/roster.json is missing";
    nlohmann::json roster = nlohmann::json::parse(text, nullptr, false, true);
    ASSERT_FALSE(roster.is_discarded()) << "assets/roster.json is not JSON";
    ASSERT_TRUE(roster.contains("fighters") && roster["fighters"].is_array());
    const nlohmann::json& fighters = roster["fighters"];
    ASSERT_EQ(fighters.size(), size_t(kFighters));

    auto isColour = [](const nlohmann::json& c) {
        if (!c.is_string()) return false;
        const std::string s = c.get<std::string>();
        return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                   return std::isxdigit(static_cast<unsigned char>(ch));
               });
    };
    std::set<std::string> names, accessories, looks;
    for (size_t i = 0; i < fighters.size(); ++i) {
        const nlohmann::json& f = fighters[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        ASSERT_TRUE(f.is_object());
        EXPECT_EQ(f.value("id", -1), int(i)) << "the entries go by fighter id, 0 to 21";
        const std::string name = f.value("name", "");
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "the name " << name << " is taken";
        const std::string accessory = f.value("accessory", "");
        EXPECT_FALSE(accessory.empty());
        accessories.insert(accessory);
        ASSERT_TRUE(f.contains("palette") && f["palette"].is_array());
        const nlohmann::json& palette = f["palette"];
        EXPECT_GE(palette.size(), 2u);
        EXPECT_LE(palette.size(), 3u);
        for (const nlohmann::json& c : palette) EXPECT_TRUE(isColour(c)) << c.dump() << " is not #rrggbb";
        EXPECT_TRUE(looks.insert(palette.dump() + accessory).second) << "looks exactly like another fighter";
    }
    EXPECT_GT(accessories.size(), 1u) << "every face wears the same accessory";
}

} // namespace
