// The ordinary enemy on a small arena of its own: it walks at a stand-in fighter, strikes it,
// is stunned and pushed back, dies, drops loot and reports its death, all read back through the
// fighter's blows, the spawner's count, the score, the trace and the enemy's own flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/ui_item.h"
#include "enemies/enemy_script.h"
#include "enemies/item_drop.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "player/box_points.h"
#include "player/detector_collision.h"
#include "player/item.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

// Counts the blows it takes, with the side each came from.
class FighterStandIn : public AbstractPlayerController {
    GAME_COMPONENT(FighterStandIn)
public:
    std::vector<std::string> blows;
    using AbstractPlayerController::Die;
    // Only records the side and never calls the base, so a blow costs the fighter nothing and a
    // test can wait for a second one. The using line above keeps the base's other Die overloads
    // visible, which this declaration would otherwise hide.
    void Die(const std::string& directionOfAttack) override { blows.push_back(directionOfAttack); }
};
void FighterStandIn::describe(TypeBuilder<FighterStandIn>& t) { t.base<AbstractPlayerController>(); }

// What an enemy's skill releases; remembers the side it was sent off from.
class BombStandIn : public Component {
    GAME_COMPONENT(BombStandIn)
public:
    std::string side;
    void SetSide(const std::string& s) { side = s; }
};
// SetSide is registered under its own name because a released object is told its side by name, the
// way spawn() below tells an enemy.
void BombStandIn::describe(TypeBuilder<BombStandIn>& t) {
    t.base<Component>().op("SetSide", &BombStandIn::SetSide);
}

void registerTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<Rigidbody2D>();
    r.add<BoxCollider2D>();
    r.add<Animator>();
    r.add<DataScript>();
    r.add<GameController>();
    r.add<SoundManager>();
    r.add<SpecialEffectsHelper>();
    r.add<DetectorCollision>();
    r.add<BoxPointLeft>();
    r.add<BoxPointRight>();
    r.add<Spawner>();
    r.add<EnemyScript>();
    r.add<ItemDrop>();
    r.add<HealthItem>();
    r.add<ManaItem>();
    r.add<UI_Item>();
    r.add<FighterStandIn>();
    r.add<BombStandIn>();
}

// The fighter stands at 0; the battlefield's edges are at ±8.
const char* kArena = R"({"objects": [
    {"name": "Profile", "components": [{"type": "DataScript"}]},
    {"name": "GameController", "components": [{"type": "GameController"}]},
    {"name": "SoundManager", "components": [{"type": "SoundManager", "hit1": "clip:hit1", "hit2": "clip:hit2",
        "hit3": "clip:hit3", "heal": "clip:heal", "coin": "clip:coin", "sword": "clip:sword"}]},
    {"name": "Effects", "components": [{"type": "SpecialEffectsHelper", "coin": "template:pickup"}]},
    {"name": "Spawner", "components": [{"type": "Spawner"}]},
    {"name": "Fighter", "tag": "Player", "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "layer": "fighter", "size": [0.8, 1.8]}, {"type": "FighterStandIn"}]},
    {"name": "EdgeLeft", "tag": "BoxPointLeft", "position": [-8, 0, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 10]}, {"type": "BoxPointLeft"}]},
    {"name": "EdgeRight", "tag": "BoxPointRight", "position": [8, 0, 0], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 10]}, {"type": "BoxPointRight"}]}
]})";

// Every drop is coins (a draw of exactly 0 aside), so a death shows as one coin drop.
const char* kGrunt = R"({"name": "Grunt", "tag": "Enemy", "components": [
    {"type": "Rigidbody2D", "bodyType": "kinematic", "gravityScale": 1, "mass": 1},
    {"type": "BoxCollider2D", "isTrigger": true, "size": [0.8, 1.8]},
    {"type": "Animator", "controller": "grunt"},
    {"type": "DetectorCollision"},
    {"type": "EnemyScript", "health": 1, "moveSpeed": 1.5, "attackLength": 1.1,
     "smallDelayAfterAttack": 0.7, "delayToReturnIdle": 0.8, "MAX_STUN_COOLDOWN": 0.5,
     "deltaXPullback": 0.6, "speedPullBack": 4, "attackNames": ["Attack1"], "time_remove": 1,
     "skillObject": "template:bomb", "spawmSkillPoint": "SkillPoint", "delayAfterSkill": 1.0},
    {"type": "ItemDrop", "percentLife": -1, "percentMana": -1, "percentCoin": 1, "percentWeapon": 1,
     "coinValue": 5}],
  "children": [{"name": "SkillPoint", "position": [0.5, 0.3, 0]}]})";

// The tests' expected times come from these events: a blow lands 0.35 s into Attack1, the skill
// object appears 0.4 s into Skill, and EndStun fires at the end of the 0.45 s GetHit clip. Dying
// has no next state, and its Remove event at 1.0 s begins the wait of time_remove.
const char* kGruntMoves = R"({"entry": "Running", "states": {
    "Running": {"length": 0.5, "loop": true},
    "Idle": {"length": 1.0, "loop": true},
    "Attack1": {"length": 0.6, "next": "Idle", "events": [{"time": 0.35, "op": "CastAttack"}]},
    "Skill": {"length": 0.8, "next": "Idle", "events": [{"time": 0.4, "op": "Shoot"}]},
    "GetHit": {"length": 0.45, "next": "Idle", "events": [{"time": 0.45, "op": "EndStun"}]},
    "Dying": {"length": 1.0, "events": [{"time": 1.0, "op": "Remove"}]}}})";

// Each test gets its own arena. The harness is given a pointer to resources, so resources is
// declared first and is therefore destroyed after the harness.
struct EnemyArena : ::testing::Test {
    MemoryResources resources;
    // Replaced by each call to start(), which leaves every enemy pointer and every fighter or
    // spawner reference from the earlier run dangling.
    std::unique_ptr<Harness> h;

    EnemyArena() {
        registerTypes();
        resources.add("scenes/arena.json", kArena);
        resources.add("templates/grunt.json", kGrunt);
        resources.add("animations/grunt.json", kGruntMoves);
        resources.add("templates/bomb.json", R"({"name": "Bomb", "components": [{"type": "BombStandIn"}]})");
        resources.add("templates/pickup.json", R"({"name": "Pickup"})");
        // The arena's spawner reads the game's own wave table.
        std::ifstream table(std::string(GAME_ASSETS_DIR) + "/tables/WaveEnemyInfo.xml");
        std::stringstream text;
        text << table.rdbuf();
        resources.add("tables/WaveEnemyInfo.xml", text.str());
    }
    // Starting belongs here and not in the constructor because start() uses ASSERT_TRUE, which
    // needs a plain void function to return from.
    void SetUp() override { start(); }
    // Tests that loop over cases call this again for each case, so that the kill count, score,
    // coins and trace begin from zero and can be compared with absolute numbers.
    void start() {
        HarnessConfig config;
        config.resources = &resources;
        config.houseAds = false;
        // The new harness is built before the assignment destroys the old one, so for a moment
        // both exist.
        h = std::make_unique<Harness>(std::move(config));
        h->engine().registerScene(0, "arena");
        ASSERT_TRUE(h->start(0));
        h->step();
    }

    // As the spawner releases one: made facing the fighter, then told its side, tuned, and started
    // with the next frame.
    EnemyScript* spawn(float x, const std::string& side, const std::function<void(EnemyScript&)>& tune = {},
                       const std::string& templateName = "grunt") {
        // A yaw of 180 turns an enemy from the right side to face left. It also mirrors its
        // children, so the skill point at local x 0.5 ends up 0.5 to the left of the enemy.
        GameObject* o = h->engine().instantiate(TemplateRef{templateName}, {x, 0, 0},
                                                {0, side == "right" ? 180.0f : 0.0f, 0});
        // EXPECT and an explicit null return are used because ASSERT cannot leave a function that
        // returns a value.
        EXPECT_NE(o, nullptr);
        if (!o) return nullptr;
        h->engine().sendMessage(*o, "SetSide", side);
        auto* e = o->GetComponent<EnemyScript>();
        // Tuning comes before the enemy's first frame, so whatever it settles at its start, such
        // as the skill roll, already sees the changed values.
        if (tune) tune(*e);
        return e;
    }
    FighterStandIn& fighter() { return *h->find("Fighter")->GetComponent<FighterStandIn>(); }
    Spawner& spawner() { return *Spawner::instance.get(); }
    int score() { return DataScript::Instance->currentScore; }
    // Counts the trace entries of one kind since the last start(), not since the last call.
    size_t traced(const char* kind) { return h->trace().ofKind(kind).size(); }
    static float x(const EnemyScript& e) { return e.transform().position().x; }
    static float y(const EnemyScript& e) { return e.transform().position().y; }
    static std::string state(const EnemyScript& e) { return e.animator->stateName(); }
    size_t routines(const EnemyScript& e, const char* name) { return h->engine().routines().count(e, name); }
    // The limit is in simulated seconds. A false result means the condition was not met in time,
    // so callers wrap it in ASSERT_TRUE instead of reading on from a state that was never reached.
    bool stepUntil(const std::function<bool()>& done, double seconds = 5) {
        return h->stepUntil(done, seconds);
    }
};

// ---- walking and attacking ----

TEST_F(EnemyArena, WalksAtTheFighterBobbingThenHaltsInReachAndStrikesOncePerAttack) {
    // From x = 4 to the halt at 1.5 is 2.5 units, about 1.7 s at speed 1.5, well inside the 5 s
    // limit.
    EnemyScript* e = spawn(4, "right");
    h->step();
    const float startY = y(*e);
    float lowest = startY, highest = startY;
    // Starts at the largest float so that the first sample counts as closer whatever the position
    // is.
    float lastX = std::numeric_limits<float>::max();
    bool alwaysCloser = true;
    ASSERT_TRUE(stepUntil([&] {
        lowest = std::min(lowest, y(*e));
        highest = std::max(highest, y(*e));
        // The comparison is strict, so a single frame without progress fails the test, and that
        // includes the frame in which the fighter is first found in reach.
        alwaysCloser = alwaysCloser && x(*e) < lastX;
        lastX = x(*e);
        return e->isNearPlayer;
    }));
    EXPECT_TRUE(alwaysCloser) << "walks left, towards the fighter, every frame until in reach";
    // Reach 1.1 from its centre meets the fighter's box edge at 0.4.
    EXPECT_NEAR(x(*e), 1.5f, 1.5f / 60 + 1e-3f);
    EXPECT_GT(highest - lowest, 0.05f) << "bobs while it walks";
    // The upper bound is 0.15 * 0.7 = 0.105 plus 0.01 of slack, so together with the check above
    // the bob must span between 0.05 and 0.115 units.
    EXPECT_LT(highest - lowest, 0.15f * 0.7f + 0.01f) << "within one stretch of its slowest reversal";
    EXPECT_FALSE(e->isRunning);
    EXPECT_TRUE(e->isAttacking) << "attacks in the first frame the fighter is in reach";
    EXPECT_EQ(state(*e), "Attack1");

    // The wait above ended in the very frame the attack began, so this is the attack's own start
    // time. The 0.02 s tolerance below is a little more than one frame of 1/60 s.
    const double attackStart = h->engine().time.time;
    const float haltedAt = x(*e);
    ASSERT_TRUE(stepUntil([&] { return !fighter().blows.empty(); }));
    const double firstBlow = h->engine().time.time;
    EXPECT_NEAR(firstBlow - attackStart, 0.35, 0.02) << "the blow comes at the clip's blow frame";
    // Comparing the whole list checks the number of blows as well as the side: one attack must not
    // land twice.
    EXPECT_EQ(fighter().blows, std::vector<std::string>{"right"}) << "the blow names the enemy's side";
    // Matches on the prefix because the scene gives three hit clips and the test does not care
    // which one was played.
    EXPECT_TRUE(std::any_of(h->audio().played.begin(), h->audio().played.end(),
                            [](const RecordingAudio::Played& p) { return p.clip.rfind("hit", 0) == 0; }));

    ASSERT_TRUE(stepUntil([&] { return fighter().blows.size() == 2; }));
    // The next attack waits for the return to idle: 0.7 s, then 0.8 - 0.3 s, then the wind-up.
    EXPECT_NEAR(h->engine().time.time - firstBlow, 0.7 + 0.5 + 0.017, 0.02);
    EXPECT_FLOAT_EQ(x(*e), haltedAt) << "stands still in reach";
}

// A pack walking in as one: every enemy's ray starts inside the whole pack's boxes, more than a
// probe keeps. Each must still see the fighter at the end of its reach and halt there, not walk
// on until it stands on the fighter.
TEST_F(EnemyArena, EveryEnemyOfAPackHaltsInReachOfTheFighter) {
    // Tied to the probe's own constant, so the pack still exceeds what one probe can hold if
    // kMaxHits is changed.
    constexpr int kPack = 2 * DetectorCollision::kMaxHits;
    std::vector<EnemyScript*> pack;
    // All are placed on the same spot with the same speed, which keeps their boxes stacked for the
    // whole walk.
    for (int i = 0; i < kPack; ++i) pack.push_back(spawn(4, "right"));
    h->step();
    ASSERT_TRUE(stepUntil([&] {
        return std::all_of(pack.begin(), pack.end(), [](EnemyScript* e) { return e->isNearPlayer; });
    }));
    // The reach of 1.1 plus the fighter's half width of 0.4 gives 1.5. The tolerance is one frame
    // of walking, 1.5 / 60 = 0.025, plus 0.001 for rounding.
    for (EnemyScript* e : pack) EXPECT_NEAR(x(*e), 1.5f, 1.5f / 60 + 1e-3f) << "halts at its reach";
}

TEST_F(EnemyArena, TheSpawnerReachesSideAndSpeedByName) {
    for (const char* side : {"left", "right"}) {
        SCOPED_TRACE(side);
        // No frame is stepped in this test, so the side, the direction and the speed must all take
        // effect during the messages themselves, before the enemy has started.
        EnemyScript* e = spawn(3, side);
        EXPECT_EQ(e->currentSide, side);
        EXPECT_EQ(e->currentDirection, std::string(side) == "right" ? "left" : "right")
            << "walks away from its side";
        // The message has to be answered exactly once, and the speed goes from 1.5 to 1.5 * 1.5 =
        // 2.25.
        EXPECT_EQ(h->engine().sendMessage(e->gameObject(), "MulSpeed", 1.5f), 1);
        EXPECT_FLOAT_EQ(e->moveSpeed, 2.25f) << "the walker's own MulSpeed, not the base's that does nothing";
    }
}

// ---- hits ----

TEST_F(EnemyArena, EveryKindOfHitEitherStunsOrKills) {
    struct Case {
        const char* what;
        int health;
        std::function<void(EnemyScript&)> hit;
        int healthAfter;
        bool dies;
        // Left empty for hits that only stun, where no kill entry exists to compare it with.
        const char* cause;
    };
    // A call without a number takes one point. Health is not clamped, so 3 - 5 leaves -2, while a
    // skill sets it to 0 outright. A hit of 0 takes nothing but still stuns.
    const Case cases[] = {
        {"one point, any hit kills", 1, [](EnemyScript& e) { e.Die(); }, 0, true, "hit"},
        {"a hit that leaves health stuns", 2, [](EnemyScript& e) { e.Die(); }, 1, false, ""},
        {"damage equal to health kills", 3, [](EnemyScript& e) { e.Die(3); }, 0, true, "hit"},
        {"damage above health kills", 3, [](EnemyScript& e) { e.Die(5); }, -2, true, "hit"},
        {"no damage still stuns", 3, [](EnemyScript& e) { e.Die(0); }, 3, false, ""},
        {"a skill kills whatever the health", 9, [](EnemyScript& e) { e.DieBySkill(); }, 0, true, "skill"},
        {"a strike by message", 2, [](EnemyScript& e) { e.engine().sendMessage(e.gameObject(), "Die", 2); },
         0, true, "hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        EnemyScript* e = spawn(4, "right", [&](EnemyScript& s) { s.health = c.health; });
        // Lets the enemy start and walk before it is struck. Nothing is stepped after the hit, so
        // health, flags, animation, spawner count and trace must all change inside the call.
        h->step(2);
        c.hit(*e);
        EXPECT_EQ(e->health, c.healthAfter);
        EXPECT_EQ(e->isDie, c.dies);
        EXPECT_EQ(e->isStun, !c.dies);
        EXPECT_EQ(state(*e), c.dies ? "Dying" : "GetHit");
        EXPECT_EQ(spawner().numberEnemyKilled, c.dies ? 1 : 0);
        auto kills = h->trace().ofKind("kill");
        // Stops here on a wrong count because the lines below index the first entry.
        ASSERT_EQ(kills.size(), c.dies ? 1u : 0u);
        if (c.dies) {
            EXPECT_EQ(kills[0]["name"], "Grunt");
            EXPECT_EQ(kills[0]["cause"], c.cause);
        }
    }
}

TEST_F(EnemyArena, ASecondHitRestartsTheStunAndMeasuresANewPullBackFromWhereItStands) {
    EnemyScript* e = spawn(3, "right", [](EnemyScript& s) {
        // Enough health for both hits to stun: 5 - 1 - 1 leaves the 3 checked at the end.
        s.health = 5;
        s.moveSpeed = 0; // only the push-back moves it
    });
    h->step(2);
    e->Die();
    EXPECT_FALSE(e->isRunning);
    EXPECT_FLOAT_EQ(e->stunCooldown, 0.5f);
    // Six frames are 0.1 s, in which a push at speed 4 covers about 0.4 of its 0.6 units. The
    // second hit therefore arrives while the first push is still under way, with the enemy near
    // 3.4.
    h->step(6);
    const float between = x(*e);
    EXPECT_GT(between, 3.1f) << "pushed back towards its own side (the right)";
    EXPECT_LT(between, 3.6f);
    EXPECT_LT(e->stunCooldown, 0.5f);

    e->Die();
    EXPECT_FLOAT_EQ(e->stunCooldown, 0.5f) << "the stun starts over";
    // Two routines here would mean that both pushes move the enemy at once.
    EXPECT_EQ(routines(*e, "PullBack"), 1u) << "the first push-back was stopped";
    // Long enough for both the push, 0.6 / 4 = 0.15 s, and the stun of 0.5 s to finish.
    h->stepSeconds(1);
    // With the second hit at about 3.4 the end is about 4.0. A push still measured from the first
    // hit would stop at 3.6.
    EXPECT_NEAR(x(*e), between + 0.6f, 1e-4f)
        << "the second push-back is measured from where the hit found it";
    EXPECT_FALSE(e->isStun) << "the stun ran out";
    EXPECT_EQ(e->health, 3);
}

TEST_F(EnemyArena, AHitDuringAnAttackCancelsItUntilEndStunClearsIsAttacking) {
    EnemyScript* e = spawn(2, "right", [](EnemyScript& s) { s.health = 5; });
    ASSERT_TRUE(stepUntil([&] { return e->isAttacking; }));
    // Struck in the frame the attack begins, 0.35 s before its blow is due. GetHit replaces
    // Attack1, so the CastAttack event is never reached.
    e->Die();
    EXPECT_EQ(routines(*e, "AutoReturnToIdle"), 0u) << "the attack's return to idle is stopped";
    EXPECT_TRUE(e->isAttacking) << "stays set, so no attack starts during the stun";

    ASSERT_TRUE(stepUntil([&] { return !e->isStun; }));
    EXPECT_FALSE(e->isAttacking) << "EndStun clears what the stopped routine would have";
    EXPECT_TRUE(fighter().blows.empty()) << "the cut attack never landed and none started while stunned";

    // The push leaves it near 1.5 + 0.6 = 2.1, out of reach, so it first walks back for about 0.4
    // s and then winds up for 0.35 s.
    ASSERT_TRUE(stepUntil([&] { return !fighter().blows.empty(); }));
    EXPECT_EQ(fighter().blows.size(), 1u) << "once free and back in reach it attacks again";
}

// ---- death ----

TEST_F(EnemyArena, DeathThrowsTheBodyTowardsItsOwnSideDropsOnceAndCountsOnce) {
    struct Case {
        const char* side;
        float x;
        // Multiplying the distance moved by this sign lets one check serve both sides.
        float away; // the sign of the throw
    };
    for (Case c : {Case{"right", 4, +1}, Case{"left", -4, -1}}) {
        SCOPED_TRACE(c.side);
        start();
        EnemyScript* e = spawn(c.x, c.side);
        // Turns false when the object is destroyed, which the plain pointer e cannot show.
        Ref<GameObject> body(&e->gameObject());
        h->step(2);
        const float x0 = x(*e), y0 = y(*e);
        e->Die();
        // The template's body is kinematic. It has to become dynamic for the throw and gravity to
        // carry it.
        EXPECT_EQ(e->rig2D->kind(), BodyKind::Dynamic);
        EXPECT_EQ(e->gameObject().tag, "Enemy_Die");
        EXPECT_EQ(state(*e), "Dying");
        EXPECT_EQ(e->currentDirection, std::string(c.side) == "right" ? "left" : "right");
        EXPECT_EQ(traced("drop"), 1u);
        // The template's coinValue is 5 and the count starts at 0, so a separate reward for the
        // kill would show up here as more than 5.
        EXPECT_EQ(GameController::Instance->currentCoin, 5)
            << "the coin drop, and nothing for the death itself";
        EXPECT_EQ(spawner().numberEnemyKilled, 1);
        EXPECT_EQ(score(), 1);

        h->stepSeconds(0.3);
        EXPECT_GT((x(*e) - x0) * c.away, 0.5f) << "thrown towards the side it came from";
        EXPECT_GT(y(*e), y0 + 0.5f) << "and upwards";
        // This brings the time since death to 1.8 s, just short of the 1.0 s clip plus the 1 s of
        // time_remove. The next step takes it to 2.4 s, past both.
        h->stepSeconds(1.5);
        EXPECT_TRUE(body) << "stays until its dying animation has ended and time_remove has passed";
        h->stepSeconds(0.6);
        // From here on e points to a destroyed object, so only the spawner is read.
        EXPECT_FALSE(body);
        EXPECT_EQ(spawner().numberEnemyKilled, 1);
    }
}

// Whatever reaches an enemy in the frame it dies (a strike, a skill, a throw, a second strike), the
// spawner hears of one death and the score grows by one: a wave ends when the count reaches its
// size, so a death counted twice ends it with an enemy still alive.
TEST_F(EnemyArena, EveryEnemyReportsItsDeathOnceWhateverKillsItInTheSameFrame) {
    struct Case {
        const char* what;
        int health;
        std::function<void(EnemyScript&)> causes;
        const char* cause;
    };
    // The expected cause is that of the first call that kills, and later calls must not overwrite
    // it. In the fourth case the first strike takes health from 2 to 1 and stuns, and the second
    // takes it to 0, so the cause is a hit although a skill follows.
    const Case cases[] = {
        {"strike, skill, touch", 1,
         [](EnemyScript& e) {
             e.Die(5);
             e.DieBySkill();
             e.Die();
         },
         "hit"},
        {"skill, strike, touch", 3,
         [](EnemyScript& e) {
             e.DieBySkill();
             e.Die(5);
             e.Die();
         },
         "skill"},
        {"two strikes by message", 1,
         [](EnemyScript& e) {
             e.engine().sendMessage(e.gameObject(), "Die", 1);
             e.engine().sendMessage(e.gameObject(), "Die");
         },
         "hit"},
        {"a stun, then the killing throw, then a skill", 2,
         [](EnemyScript& e) {
             e.Die(1);
             e.Die(1);
             e.DieBySkill();
         },
         "hit"},
        {"a kind that reports twice on its own", 1,
         [](EnemyScript& e) {
             // Calls RealDie directly, past the checks in Die and DieBySkill, so RealDie itself
             // has to refuse the second report.
             e.RealDie("skill");
             e.RealDie("hit");
         },
         "skill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        EnemyScript* e = spawn(4, "right", [&](EnemyScript& s) { s.health = c.health; });
        h->step(2);
        const int killed = spawner().numberEnemyKilled, before = score();
        // Runs all the causes back to back at the start of one frame, so no update of the enemy
        // can come between them.
        h->atNextFrameStart([&] { c.causes(*e); });
        h->step(2);
        EXPECT_EQ(spawner().numberEnemyKilled, killed + 1);
        EXPECT_EQ(score(), before + 1);
        auto kills = h->trace().ofKind("kill");
        ASSERT_EQ(kills.size(), 1u);
        EXPECT_EQ(kills[0]["cause"], c.cause);
        // At most one and not exactly one, since a draw of exactly 0 gives no coins.
        EXPECT_LE(traced("drop"), 1u);
    }
}

TEST_F(EnemyArena, ADeadEnemyIgnoresEveryHitAndEveryEdge) {
    EnemyScript* e = spawn(4, "right");
    h->step(2);
    e->Die();
    h->step();
    e->Die();
    e->Die(3);
    e->DieBySkill();
    h->engine().sendMessage(e->gameObject(), "Die", 2);
    // A dead enemy must not even lose health: the hits of 1, 3 and 2 above would otherwise have
    // taken it to -6.
    EXPECT_EQ(e->health, 0);
    EXPECT_FALSE(e->isStun);
    EXPECT_EQ(state(*e), "Dying");
    EXPECT_EQ(spawner().numberEnemyKilled, 1);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(traced("drop"), 1u);
    EXPECT_EQ(traced("kill"), 1u);

    // It faces left, and drifts into the left edge: a live one would come back in at the right.
    e->transform().setPosition({-8, 0, 0});
    h->step(3);
    // A wrap would have put it near x = 8, so any negative position shows that the edge was
    // ignored.
    EXPECT_LT(x(*e), 0);
}

// ---- the edges ----

TEST_F(EnemyArena, AnEnemyThatWalksOffAnEdgeItFacesComesBackAtTheOtherAndWalksOn) {
    struct Case {
        const char* what;
        const char* side;
        float x;
        bool wraps;
        // Read only when wraps is true.
        float comesBackAt;
    };
    // In the last case the enemy begins outside the arena and walks in through the right edge
    // while facing left. That is an entrance and must not send it across.
    const Case cases[] = {
        {"facing right, off the right edge", "left", 6, true, -8},
        {"facing left, off the left edge", "right", -6, true, 8},
        {"facing left through the right edge", "right", 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // The fighter stands behind it, outside the probe, so it never halts.
        EnemyScript* e = spawn(c.x, c.side, [](EnemyScript& s) { s.moveSpeed = 3; });
        h->step();
        // The sign of its walk, +1 to the right and -1 to the left, so that progress can be
        // checked the same way for both directions.
        const float way = float(e->GetIntDirection());
        float jumpFrom = 0, jumpTo = 0, lastX = x(*e), lastY = y(*e), yAtJump = 0;
        bool jumped = false;
        // Ninety frames are 1.5 s, or 4.5 units at speed 3. That takes an enemy from 6 to the edge
        // and on for more than a unit after the jump, and one from 10 right through the edge to
        // about 5.5.
        for (int i = 0; i < 90; ++i) {
            h->step();
            // An ordinary frame moves it 3 / 60 = 0.05 units and a wrap about 16, so 5 separates
            // the two clearly. Only the first jump is recorded.
            if (std::abs(x(*e) - lastX) > 5 && !jumped) {
                jumped = true;
                jumpFrom = lastX;
                jumpTo = x(*e);
                yAtJump = y(*e) - lastY;
            }
            lastX = x(*e);
            lastY = y(*e);
        }
        EXPECT_EQ(jumped, c.wraps);
        if (c.wraps) {
            EXPECT_NEAR(jumpTo, c.comesBackAt, 0.1f) << "from " << jumpFrom;
            EXPECT_LT(std::abs(yAtJump), 0.01f) << "keeps its height";
            EXPECT_GT((lastX - jumpTo) * way, 1.0f) << "and walks on the same way";
        }
    }
}

// ---- the skill opening ----

TEST_F(EnemyArena, OnlyFromWaveSixteenDoesASkilledEnemyRollItsLongOpening) {
    // Fifteen and sixteen are the two sides of the threshold, so being off by one wave fails in
    // one of the runs.
    for (int wave : {15, 16}) {
        SCOPED_TRACE(wave);
        start();
        // Set after start(), which makes a new spawner, and before the enemies' first frame, when
        // they roll.
        spawner().currentLevel.numLevel = wave;
        std::vector<EnemyScript*> enemies;
        // They stand from x = 30 outwards, beyond both edges and far outside even the longest
        // reach of 4, so no skill is used up before it is counted. With a coin flip each, sixteen
        // of them make it very unlikely that none rolls.
        for (int i = 0; i < 16; ++i)
            enemies.push_back(spawn(30 + 3 * float(i), "right", [](EnemyScript& s) { s.hasSkill = true; }));
        h->step();
        int rolled = 0;
        for (EnemyScript* e : enemies) {
            if (!e->skillPending()) {
                EXPECT_FLOAT_EQ(e->attackLength, 1.1f);
                continue;
            }
            ++rolled;
            EXPECT_GE(e->attackLength, 3.8f);
            EXPECT_LE(e->attackLength, 4.0f);
            // The normal reach is kept aside while the long one is in force, so that it can be
            // restored when the skill is used.
            EXPECT_FLOAT_EQ(e->origionalAtkLength, 1.1f);
        }
        if (wave == 15) {
            EXPECT_EQ(rolled, 0);
        } else {
            EXPECT_GT(rolled, 0);
        }
    }
}

TEST_F(EnemyArena, ARolledSkillHaltsFarOffShootsOnceAndGivesBackTheNormalReach) {
    EnemyScript* e = nullptr;
    spawner().currentLevel.numLevel = 20;
    // Draw until one rolls its skill: the roll is a coin flip from the one seeded generator.
    for (int i = 0; i < 20 && !(e && e->skillPending()); ++i) {
        // Removes the enemy that did not roll, so that only one is left to shoot. The pointer is
        // overwritten at once by the next spawn.
        if (e) h->engine().destroy(&e->gameObject());
        e = spawn(6, "right", [](EnemyScript& s) { s.hasSkill = true; });
        h->step();
    }
    ASSERT_TRUE(e && e->skillPending());
    // Saved now because attackLength is back at 1.1 as soon as the skill starts. The rolled reach
    // is at most 4, so the halt is at 4.4 or nearer, and an enemy from 6 has to walk there first.
    const float reach = e->attackLength;
    ASSERT_TRUE(stepUntil([&] { return e->isAttacking; }));
    EXPECT_NEAR(x(*e), 0.4f + reach, 1.5f / 60 + 1e-3f)
        << "halts as soon as the long reach meets the fighter";
    EXPECT_EQ(state(*e), "Skill");
    EXPECT_TRUE(e->usingSkill());
    EXPECT_FALSE(e->skillPending());
    EXPECT_FLOAT_EQ(e->attackLength, 1.1f);

    // Taken at the halt and compared again once the bomb is out, 0.4 s into the clip. Any bobbing
    // in between would also move the bomb's starting height.
    const float frozenY = y(*e);
    ASSERT_TRUE(stepUntil([&] { return h->engine().findObjectOfType<BombStandIn>() != nullptr; }));
    auto* bomb = h->engine().findObjectOfType<BombStandIn>();
    EXPECT_EQ(bomb->side, "right") << "an enemy facing left sends its bomb off from the right";
    EXPECT_NEAR(bomb->transform().position().x, x(*e) - 0.5f, 1e-4f) << "from its skill point, mirrored";
    EXPECT_NEAR(bomb->transform().position().y, frozenY + 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(y(*e), frozenY) << "no bobbing during the skill";

    // The skill ends in two stages: usingSkill clears first with the enemy idle, and only when
    // isAttacking clears as well does it walk again.
    ASSERT_TRUE(stepUntil([&] { return !e->usingSkill(); }));
    EXPECT_EQ(state(*e), "Idle");
    ASSERT_TRUE(stepUntil([&] { return !e->isAttacking; }));
    EXPECT_EQ(state(*e), "Running") << "the fighter is out of the normal reach: it walks in again";
    ASSERT_TRUE(stepUntil([&] { return e->isNearPlayer; }));
    EXPECT_NEAR(x(*e), 1.5f, 1.5f / 60 + 1e-3f);
}

// ---- bad data ----

TEST_F(EnemyArena, ATemplateMissingComponentsIsNamedAndTheEnemyStillRunsAndDies) {
    // Leaves out the animator, the detector, the item drop and the attack names, and each of these
    // must produce its own fault. The arena is started again after the template is added.
    resources.add("templates/broken_grunt.json", R"({"name": "Broken", "tag": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": "kinematic"},
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.8, 1.8]},
        {"type": "EnemyScript", "health": 2, "moveSpeed": 1.5, "attackLength": 1.1}]})");
    start();
    EnemyScript* e = spawn(3, "right", {}, "broken_grunt");
    // A second enemy from the same template, so that reporting a fault per enemy would show as a
    // count of two.
    spawn(-3, "left", {}, "broken_grunt");
    // Two seconds of frames, so a fault raised anew on each update would also break the count
    // below.
    h->step(120);
    std::vector<std::string> faults;
    for (const DataError& d : h->engine().dataErrors()) faults.push_back(d.toString());
    using ::testing::HasSubstr;
    // The fault must give the template's path, the object and the field, which is what someone
    // needs to find the mistake in the data.
    EXPECT_THAT(faults, ::testing::Contains(HasSubstr("templates/broken_grunt.json: object \"Broken\": "
                                                      "EnemyScript.detector")));
    EXPECT_THAT(faults, ::testing::Contains(HasSubstr("EnemyScript.animator")));
    EXPECT_THAT(faults, ::testing::Contains(HasSubstr("EnemyScript.ItemDrop")));
    EXPECT_THAT(faults, ::testing::Contains(HasSubstr("EnemyScript.attackNames: is empty")));
    auto aboutDetector = [](const std::string& f) {
        return f.find("EnemyScript.detector") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(faults.begin(), faults.end(), aboutDetector), 1)
        << "once for the template, not once per enemy made from it";

    // A value of the wrong type is logged and refused, and it must not fall back to the one-point
    // hit that a bare Die gives.
    h->engine().sendMessage(e->gameObject(), "Die", std::string("lots"));
    EXPECT_TRUE(h->log().contains("EnemyScript.Die takes nothing or a whole number of hit points, got"));
    EXPECT_EQ(e->health, 2);
    // Takes exactly the health it has left. The death must still reach the spawner although there
    // is no animation to play and nothing to drop.
    e->Die(2);
    h->step(3);
    EXPECT_TRUE(e->isDie);
    EXPECT_EQ(spawner().numberEnemyKilled, 1);
}

} // namespace
