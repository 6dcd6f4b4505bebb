// The waves of a match on a small arena of their own: a bare fighter, two spawn points, stand-in
// enemies that remember the side and speed factor they were given and die when the test says.
// One long match played to wave 41 (every enemy killed as soon as it appears) is recorded once and
// read by several tests; the rest set up what they need themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "spawning/boss_spawner.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

// An enemy as far as the spawners care: answers SetSide and MulSpeed by name and reports its
// death once.
class WaveEnemyStandIn : public Component {
    GAME_COMPONENT(WaveEnemyStandIn)
public:
    // Shared by all arenas and filled by Awake in order of creation. Arena::step walks it by
    // index, so entries must keep their places during a match; a Ref whose enemy is gone tests as
    // null.
    static inline std::vector<Ref<WaveEnemyStandIn>> made;
    int kind = 0; // 0 for the boss
    // Filled from the template and then scaled by MulSpeed, so dividing it by the template's speed
    // gives the product of the factors received.
    float moveSpeed = 0;
    std::string side;
    int speedMessages = 0;
    int wave = 0;      // the spawner's wave when it was made
    double bornAt = 0; // game time
    bool dead = false;

    // The wave and the time are noted at creation, so a later change of wave cannot move the enemy
    // to another one. Without a Spawner the wave is recorded as 0.
    void Awake() override {
        made.push_back(this);
        wave = Spawner::instance ? Spawner::instance->GetCurrentLevel() : 0;
        bornAt = engine().time.time;
    }
    void SetSide(const std::string& s) { side = s; }
    void MulSpeed(float ratio) {
        moveSpeed *= ratio;
        ++speedMessages;
    }
    // The flag makes a second call do nothing. Reporting the same death twice would let the wave's
    // kill count reach its size while another enemy still lives.
    void Die() {
        if (dead) return;
        dead = true;
        Spawner::instance->KillEnemy();
        engine().destroy(&gameObject());
    }
};
// The templates set `kind` and `moveSpeed` by these names, and the spawners reach SetSide and
// MulSpeed by name too, so the strings must stay as they are.
void WaveEnemyStandIn::describe(TypeBuilder<WaveEnemyStandIn>& t) {
    t.base<Component>()
        .field("kind", &WaveEnemyStandIn::kind)
        .field("moveSpeed", &WaveEnemyStandIn::moveSpeed)
        .op("SetSide", &WaveEnemyStandIn::SetSide)
        .op("MulSpeed", &WaveEnemyStandIn::MulSpeed);
}

// These must equal the moveSpeed values written into the templates by the Arena constructor,
// because Arena::step divides by them to get the speed ratio.
constexpr float kKindSpeed = 2, kBossSpeed = 1; // the templates' own speeds
constexpr float kFighterX = 2;
// The same distances as deltaXSpawn in arenaScene, 7 for the Spawner and 5 for the BossSpawner;
// change both places together.
constexpr float kDeltaX = 7, kBossDeltaX = 5;
constexpr float kRightPointY = -1.2f; // the left point sits lower: the height comes from the right one
constexpr float kSpawnerZ = 0.25f, kBossSpawnerZ = 0.5f;

// The arena's wave table: sizes small to keep matches short, every kind and both kinds of mix.
const Level kTable[] = {{1, 9, 3},  {2, 3, 10}, {3, 2, 1},    {4, 4, 12}, {5, 3, 2},  {6, 2, 4},
                        {7, 3, 6},  {8, 3, 7},  {9, 2, 5},    {10, 2, 8}, {11, 2, 9}, {12, 3, 67},
                        {13, 2, 1}, {14, 2, 2}, {15, 8, 123}, {16, 2, 3}, {17, 2, 4}};

// Writes one <level> per line from kTable, so the table the game reads and the values the tests
// expect come from the same rows.
std::string tableXml() {
    std::string text = "<levelcontainer>\n<levels>\n";
    for (const Level& l : kTable)
        text += "<level><id>" + std::to_string(l.id) + "</id><num>" + std::to_string(l.num) + "</num><type>" +
                std::to_string(l.type) + "</type></level>\n";
    return text + "</levels>\n</levelcontainer>\n";
}

// What each part of the arena may be replaced with, to break it.
struct ArenaOptions {
    // Raw JSON pasted into the scene text as it stands, brackets and quotes included; a test can
    // hand over a list with one point.
    std::string spawnPoints = R"(["SpawnRight", "SpawnLeft"])";
    int kinds = 10;
    bool bossSpawner = true;
    bool fighter = true;
    // The quotes belong to the value, so that the bare word null can take its place.
    std::string redAlert = R"("RedAlert")";
    bool withTable = true;
    std::string table = ""; // "" for the arena's own
};

// Scene text by parts; the right spawn point sits higher than the left one and the spawners at
// depths of their own, so a test can tell where each coordinate came from.
std::string arenaScene(const ArenaOptions& o) {
    std::string enemies;
    // Lists template:kind_1 up to template:kind_N with a comma before each but the first. With
    // kinds = 9 the list ends at kind_9 and kind 10 has no entry.
    for (int k = 1; k <= o.kinds; ++k)
        enemies += (k > 1 ? ", " : "") + std::string("\"template:kind_") + std::to_string(k) + "\"";
    std::string s = R"({"objects": [
        {"name": "Profile", "components": [{"type": "DataScript"}]},
        {"name": "SpawnRight", "position": [12, -1.2, 0], "rotation": [0, 180, 0]},
        {"name": "SpawnLeft", "position": [-12, -1.4, 0]},
        {"name": "RedAlert", "active": false},)";
    // Each optional object ends with its own comma and the Spawner always comes last without one,
    // so the text stays valid JSON whichever parts are left out.
    if (o.fighter) {
        s += R"({"name": "Fighter", "tag": "Player", "position": [2, -1.6, 0],
                 "components": [{"type": "PlayerController"}]},)";
    }
    if (o.bossSpawner) {
        s += R"({"name": "BossSpawner", "position": [-3, 4, 0.5],
                 "components": [{"type": "BossSpawner", "enabled": false, "deltaXSpawn": 5,
                                 "spawnPoints": ["SpawnRight", "SpawnLeft"], "enemies": ["template:boss"],
                                 "redAlert": )";
        s += o.redAlert + "}]},";
    }
    // Both spawners are written disabled; Arena::start enables them once the scene has loaded.
    s += R"({"name": "Spawner", "position": [0.5, 3, 0.25],
             "components": [{"type": "Spawner", "enabled": false, "deltaXSpawn": 7, "spawnPoints": )";
    s += o.spawnPoints + R"(, "enemies": [)" + enemies + "]}]}\n]}";
    return s;
}

// One enemy as it was found the frame after it came.
struct Released {
    int kind = 0;
    bool boss = false;
    int wave = 0;
    double at = 0;
    Vec3 position;
    float rotationY = 0;
    std::string side;
    float speedRatio = 1; // its speed over its template's
    int speedMessages = 0;
};

struct WaveBegun {
    int number = 0, size = 0;
    double at = 0;
};

// The ordinary enemies (or the bosses) of one wave, in the order they came.
std::vector<const Released*> ofWaveIn(const std::vector<Released>& released, int wave, bool bosses) {
    // The pointers lead into the vector passed in, so they hold only until that vector grows or
    // goes away.
    std::vector<const Released*> out;
    for (const Released& r : released)
        if (r.wave == wave && r.boss == bosses) out.push_back(&r);
    return out;
}

class Arena {
public:
    // Declared before the harness, which holds a pointer to it through its config: members are
    // destroyed in reverse order, so the resources outlive the harness.
    MemoryResources resources;
    std::unique_ptr<Harness> h;
    std::vector<Released> released;
    // Enemies that the `spare` predicate kept from being killed on arrival; killSpared ends them
    // later.
    std::vector<Ref<WaveEnemyStandIn>> alive;

    explicit Arena(const ArenaOptions& options = {}) {
        TypeRegistry& r = TypeRegistry::global();
        r.add<DataScript>();
        r.add<PlayerController>();
        r.add<Spawner>();
        r.add<BossSpawner>();
        r.add<WaveEnemyStandIn>();
        resources.add("scenes/wave_arena.json", arenaScene(options));
        // All ten templates are registered whatever options.kinds says; that option only shortens
        // the list in the scene. A missing kind is therefore a gap in the Spawner's list and not
        // an unreadable template.
        for (int k = 1; k <= 10; ++k)
            resources.add("templates/kind_" + std::to_string(k) + ".json",
                          R"({"name": "Kind)" + std::to_string(k) + R"(", "tag": "Enemy", "components": [
                              {"type": "WaveEnemyStandIn", "kind": )" +
                              std::to_string(k) + R"(, "moveSpeed": 2}]})");
        resources.add("templates/boss.json", R"({"name": "Boss", "tag": "Enemy", "components": [
                          {"type": "WaveEnemyStandIn", "kind": 0, "moveSpeed": 1}]})");
        // Without a table the resource is not added at all, which is a different failure from a
        // table whose text is broken.
        if (options.withTable)
            resources.add(WaveEnemyInfo::kResource, options.table.empty() ? tableXml() : options.table);
    }

    // Loads the arena and, as the match set-up does, enables both spawners before the first frame.
    bool start(uint64_t seed = 1, bool randomMode = false) {
        // The list is static and may still hold enemies of an earlier arena. This arena counts
        // from index 0 and would take them for its own.
        WaveEnemyStandIn::made.clear();
        HarnessConfig config;
        config.resources = &resources;
        config.houseAds = false;
        config.seed = seed;
        h = std::make_unique<Harness>(std::move(config));
        h->engine().registerScene(0, "wave_arena");
        // Stored before the scene starts, so the setting is already there when the match first
        // reads it.
        if (randomMode) h->store().setInt("randomMode", 1);
        const bool ok = h->start(0);
        // The instances may be null here, since some tests load a scene without a BossSpawner or
        // one whose loading is refused. The result of the load is returned either way.
        if (Spawner* s = Spawner::instance.get()) s->setEnabled(true);
        if (BossSpawner* b = BossSpawner::instance.get()) b->setEnabled(true);
        return ok;
    }

    // Dereferences the instance without a check, so call this only after a start that left a
    // Spawner in the scene.
    Spawner& spawner() { return *Spawner::instance.get(); }
    int wave() { return spawner().GetCurrentLevel(); }

    std::vector<WaveBegun> waves() {
        std::vector<WaveBegun> out;
        // Read from the harness trace, one entry per "wave" event, so the list shows what the game
        // announced and not what the tests worked out from the enemies.
        for (const auto& w : h->trace().ofKind("wave"))
            out.push_back({w["number"].get<int>(), w["size"].get<int>(), w["t"].get<double>()});
        return out;
    }

    // One frame; then every enemy that came in it is written down and, unless `spare` keeps it,
    // killed at once.
    void step(const std::function<bool(const Released&)>& spare = {}) {
        h->step();
        // Starts at the first enemy not yet written down, so each one is recorded once, at the end
        // of the frame it came in.
        for (size_t i = seen_; i < WaveEnemyStandIn::made.size(); ++i) {
            WaveEnemyStandIn* e = WaveEnemyStandIn::made[i].get();
            if (!e) continue;
            Released r;
            r.kind = e->kind;
            r.boss = e->kind == 0;
            r.wave = e->wave;
            r.at = e->bornAt;
            r.position = e->transform().position();
            r.rotationY = e->transform().localEulerAngles().y;
            r.side = e->side;
            // A ratio of 1 means the enemy still has its template's speed. The boss has a template
            // speed of its own, hence the two divisors.
            r.speedRatio = e->moveSpeed / (r.boss ? kBossSpeed : kKindSpeed);
            r.speedMessages = e->speedMessages;
            released.push_back(r);
            // By default enemies die on arrival, so a wave is over as soon as its last enemy has
            // come and long matches stay short. A spared enemy keeps its wave open.
            if (spare && spare(r))
                alive.push_back(e);
            else
                e->Die();
        }
        seen_ = WaveEnemyStandIn::made.size();
    }

    bool playUntil(const std::function<bool()>& done, double seconds,
                   const std::function<bool(const Released&)>& spare = {}) {
        // Time is counted in frames at 60 a second, so 2 seconds are 120 steps. The condition is
        // tested before each step and once more after the last; with a condition that stays false
        // the call simply lets the time pass.
        for (int frames = int(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            step(spare);
        }
        return done();
    }

    void killSpared() {
        // An enemy killed by hand may still be in the list. The null test and the guard in Die
        // keep it from being counted twice.
        for (Ref<WaveEnemyStandIn>& e : alive)
            if (e) e->Die();
        alive.clear();
    }

    std::vector<const Released*> ofWave(int wave, bool bosses = false) const {
        return ofWaveIn(released, wave, bosses);
    }

private:
    // How many entries of WaveEnemyStandIn::made have been handled by step so far.
    size_t seen_ = 0;
};

// A match played from the first frame until wave 41 begins, every enemy killed the frame after it
// came: what came, where, how fast and when.
struct Recording {
    std::vector<WaveBegun> waves;
    std::vector<Released> released;
    std::vector<DataError> errors;
    // The starting values are the failing ones: if the match does not start, the tests on the
    // alert and on lastWave fail instead of passing on an empty recording.
    bool alertBeforeFirstBoss = true, alertAfter = false;
    int lastWave = 0;

    std::vector<const Released*> ofWave(int wave, bool bosses = false) const {
        return ofWaveIn(released, wave, bosses);
    }
    // Returns null when no such wave began, so callers that cannot be sure must test it first.
    const WaveBegun* begun(int number) const {
        for (const WaveBegun& w : waves)
            if (w.number == number) return &w;
        return nullptr;
    }
};

const Recording& longMatch() {
    // A local static is initialised on the first call only, so the match is played once and later
    // tests read the same result. Everything is copied out of the arena, which ends with the
    // lambda.
    static const Recording recording = [] {
        Recording out;
        Arena arena;
        if (!arena.start(7)) return out;
        GameObject* alert = arena.h->find("RedAlert");
        // Stops at wave 19, one before the first boss, to read the alert while it should still be
        // down. The 600 seconds are a limit of game time for a match that gets stuck.
        arena.playUntil([&] { return arena.wave() == 19; }, 600);
        out.alertBeforeFirstBoss = alert->activeSelf();
        // Play stops as soon as wave 41 has begun, so wave 40 is the last one recorded in full.
        arena.playUntil([&] { return arena.wave() == 41; }, 600);
        out.alertAfter = alert->activeSelf();
        out.waves = arena.waves();
        out.released = arena.released;
        out.errors = arena.h->engine().dataErrors();
        out.lastWave = arena.wave();
        return out;
    }();
    return recording;
}

constexpr double kFrame = 1.0 / 60;

// A release waits while the cool-down is above 0 and comes the frame after it runs out, so a pause
// of p seconds shows as p plus up to two frames (one when it starts inside a frame's Update).
void expectPause(double measured, double pause) {
    // The margins allow for whole frames: a pause of 0.5 s passes from about 0.492 s to 0.542 s.
    EXPECT_GE(measured, pause - 0.5 * kFrame);
    EXPECT_LE(measured, pause + 2.5 * kFrame);
}

} // namespace

// ---- one long match ----

TEST(SpawnerMatch, WaveSizesComeFromTheTableThenFromTheDraw) {
    const Recording& m = longMatch();
    ASSERT_TRUE(m.errors.empty()) << m.errors.front().toString();
    ASSERT_EQ(m.lastWave, 41);
    ASSERT_EQ(m.waves.size(), 41u) << "one wave event per wave, wave 1 too";
    for (int n = 1; n <= 41; ++n) {
        SCOPED_TRACE("wave " + std::to_string(n));
        const WaveBegun& w = m.waves[size_t(n - 1)];
        EXPECT_EQ(w.number, n);
        // Waves up to 17 have one allowed size and later ones two. Wave 34, for example, may have
        // 10 + 4 = 14 or 11 + 4 = 15 enemies.
        const std::set<int> sizes = n == 1    ? std::set<int>{5} // whatever the table's first row says (9)
                                    : n <= 17 ? std::set<int>{kTable[n - 1].num}
                                    : n <= 29 ? std::set<int>{7, 8}
                                              // past wave 30 a wave grows by one every wave
                                              : std::set<int>{10 + (n - 30), 11 + (n - 30)};
        EXPECT_TRUE(sizes.count(w.size)) << w.size;
        // Wave 41 had only just begun when the recording stopped, so its enemies cannot be
        // counted.
        if (n <= 40) {
            EXPECT_EQ(int(m.ofWave(n).size()), w.size) << "a wave releases exactly its size";
        }
    }
    std::set<int> drawnSizes;
    // Takes the growth by wave off again to get back the drawn size: 14 enemies in wave 34 give 14
    // - 4 = 10. Both values of each band must turn up over the match.
    for (const WaveBegun& w : m.waves)
        if (w.number >= 18) drawnSizes.insert(w.number < 30 ? w.size : w.size - (w.number - 30));
    EXPECT_EQ(drawnSizes, (std::set<int>{7, 8, 10, 11})) << "both sizes of each band come up";
}

// The gap between two enemies is half a second until wave 30 and narrows by 5 % a wave from there.
TEST(SpawnerMatch, APauseComesBeforeEachWaveAndTheGapBetweenItsEnemiesNarrowsPastWave30) {
    const Recording& m = longMatch();
    struct Case {
        int wave;
        double pause, gap;
    };
    // The waves on either side of each change are listed. The last factor is 0.95 to the tenth
    // power, for the ten waves from 30 to 40, which makes a gap of about 0.3 s.
    const Case cases[] = {{1, 0.5, 0.5},  {2, 1.5, 0.5},  {14, 1.5, 0.5},        {15, 1.0, 0.5},
                          {29, 1.0, 0.5}, {30, 0.8, 0.5}, {31, 0.8, 0.5 * 0.95}, {40, 0.8, 0.5 * 0.598737}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        const WaveBegun* w = m.begun(c.wave);
        auto enemies = m.ofWave(c.wave);
        ASSERT_TRUE(w && !enemies.empty());
        // The first enemy is timed from the wave's own event and each later one from the enemy
        // before it, so a slip in one release does not add up over the wave.
        expectPause(enemies.front()->at - w->at, c.pause);
        for (size_t i = 1; i < enemies.size(); ++i) expectPause(enemies[i]->at - enemies[i - 1]->at, c.gap);
    }
}

TEST(SpawnerMatch, KindsFollowTheTableUntilWave17ThenTheDrawOfTheWavesParity) {
    const Recording& m = longMatch();
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("wave " + std::to_string(n) + ", code " + std::to_string(kTable[n - 1].type));
        const int code = kTable[n - 1].type;
        std::map<int, int> kinds;
        for (const Released* r : m.ofWave(n)) ++kinds[r->kind];
        // A code up to 10 is itself a kind, so 10 means kind 10 and not the digits 1 and 0. Larger
        // codes name one kind per digit.
        if (code <= 10) {
            EXPECT_EQ(kinds.size(), 1u);
            EXPECT_EQ(kinds.begin()->first, code);
            continue;
        }
        std::set<int> digits;
        // Takes the digits off from the right: 123 gives 3, then 2, then 1.
        for (int rest = code; rest > 0; rest /= 10) digits.insert(rest % 10);
        for (const auto& [kind, count] : kinds) EXPECT_TRUE(digits.count(kind)) << "kind " << kind;
        // The units digit's quota is at most 3 in a pair, 2 in a three; the tens digit's 3 in a three.
        EXPECT_LE(kinds[code % 10], code < 100 ? 3 : 2);
        if (code >= 100) {
            EXPECT_LE(kinds[(code / 10) % 10], 3);
        }
    }
    // Kind 9 belongs to both sets and kind 10 to neither, so a kind 10 from wave 18 on fails the
    // test.
    const std::set<int> odd{2, 4, 6, 7, 9}, even{1, 3, 5, 8, 9};
    std::set<int> drawn;
    for (const Released& r : m.released) {
        if (r.wave < 18 || r.boss) continue;
        EXPECT_TRUE((r.wave % 2 ? odd : even).count(r.kind)) << "wave " << r.wave << " kind " << r.kind;
        drawn.insert(r.kind);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "every kind of the draw comes up";
}

TEST(SpawnerMatch, EnemiesAppearBesideTheFighterOnTheirSideFacingIt) {
    const Recording& m = longMatch();
    std::set<std::string> sides;
    // Starting values outside the possible range, so the first enemy of kind 6 or 7 replaces both.
    float closest = 100, farthest = 0;
    for (const Released& r : m.released) {
        if (r.boss) continue;
        SCOPED_TRACE("wave " + std::to_string(r.wave) + " kind " + std::to_string(r.kind));
        // The side is worked out from where the enemy stands relative to the fighter, then
        // compared with the side it was told. With the fighter at x = 2 and a distance of 7, that
        // is x = 9 or x = -5.
        const bool right = r.position.x > kFighterX;
        EXPECT_EQ(r.side, right ? "right" : "left");
        EXPECT_FLOAT_EQ(r.rotationY, right ? 180 : 0) << "turned as its side's spawn point";
        EXPECT_FLOAT_EQ(r.position.y, kRightPointY) << "every enemy at spawn point 0's height";
        EXPECT_FLOAT_EQ(r.position.z, kSpawnerZ);
        const float distance = std::fabs(r.position.x - kFighterX);
        // These two kinds come at a drawn distance between 3.5 and 4.2 in place of the Spawner's
        // deltaXSpawn. The small margin covers float rounding.
        if (r.kind == 6 || r.kind == 7) {
            EXPECT_GE(distance, 3.5f - 1e-4f);
            EXPECT_LE(distance, 4.2f + 1e-4f);
            closest = std::min(closest, distance);
            farthest = std::max(farthest, distance);
        } else {
            EXPECT_NEAR(distance, kDeltaX, 1e-4f);
        }
        sides.insert(r.side);
    }
    EXPECT_EQ(sides.size(), 2u);
    // Only a drawn distance can spread like this; a fixed one would pass the range checks above
    // and leave the difference near 0.
    EXPECT_GT(farthest - closest, 0.3f) << "kinds 6 and 7 draw their distance each time";
}

TEST(SpawnerMatch, EnemiesSpeedUpByWaveBand) {
    const Recording& m = longMatch();
    struct Case {
        int wave;
        float factor; // 0: no message at all
    };
    // The waves stand in pairs at the edges of the bands, such as 10 and 11 or 15 and 16, so a
    // limit that is off by one shows up.
    const Case cases[] = {{1, 0},      {10, 0},    {11, 1.2f}, {15, 1.2f},  {16, 1.35f},
                          {25, 1.35f}, {26, 1.5f}, {35, 1.5f}, {36, 1.65f}, {40, 1.65f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        auto enemies = m.ofWave(c.wave);
        ASSERT_FALSE(enemies.empty());
        for (const Released* r : enemies) {
            // The count is checked beside the ratio because factors multiply: a factor of 1.2 sent
            // twice would give 1.44.
            EXPECT_EQ(r->speedMessages, c.factor == 0 ? 0 : 1);
            EXPECT_FLOAT_EQ(r->speedRatio, c.factor == 0 ? 1 : c.factor);
        }
    }
}

TEST(SpawnerMatch, ABossComesAtTheStartOfEveryTenthWaveFrom20) {
    const Recording& m = longMatch();
    std::vector<int> bossWaves;
    for (const Released& r : m.released) {
        if (!r.boss) continue;
        bossWaves.push_back(r.wave);
        SCOPED_TRACE("wave " + std::to_string(r.wave));
        // Half a frame of tolerance means the same frame: unlike ordinary enemies, the boss does
        // not wait for the pause at the start of a wave.
        EXPECT_NEAR(r.at, m.begun(r.wave)->at, 0.5 * kFrame) << "with its wave's first frame";
        const bool right = r.position.x > kFighterX;
        EXPECT_NEAR(std::fabs(r.position.x - kFighterX), kBossDeltaX, 1e-4f);
        EXPECT_EQ(r.side, right ? "right" : "left");
        EXPECT_FLOAT_EQ(r.rotationY, right ? 180 : 0);
        EXPECT_FLOAT_EQ(r.position.y, kRightPointY);
        // The depth comes from the BossSpawner's own position and the height from spawn point 0,
        // as with the ordinary enemies and their Spawner.
        EXPECT_FLOAT_EQ(r.position.z, kBossSpawnerZ);
        EXPECT_EQ(r.speedMessages, 0) << "the boss keeps its own speed";
    }
    // Comparing the whole list also shows that each of these waves brings one boss and no more.
    EXPECT_EQ(bossWaves, (std::vector<int>{20, 30, 40})) << "not 10, not 25";
    EXPECT_FALSE(m.alertBeforeFirstBoss);
    EXPECT_TRUE(m.alertAfter) << "the alert goes up with the boss (the boss lowers it)";
}

// ---- matches set up for one point each ----

TEST(Spawner, TheNextWaveComesItsPauseAfterTheLastDeathNotBefore) {
    Arena arena;
    ASSERT_TRUE(arena.start());
    auto spareAll = [](const Released&) { return true; };
    // Wave 1 has five enemies, so a counter of 5 means that all of them are out. They are all
    // spared, which leaves the wave open.
    ASSERT_TRUE(arena.playUntil([&] { return arena.spawner().counter == 5; }, 5, spareAll));
    // Two seconds are longer than both the gap of 0.5 s and the pause of 1.5 s, so a wave that
    // came too early would show here.
    arena.playUntil([] { return false; }, 2, spareAll);
    EXPECT_EQ(arena.released.size(), 5u) << "nothing more while wave 1's enemies live";
    arena.alive.back()->Die();
    arena.playUntil([] { return false; }, 2, spareAll);
    EXPECT_EQ(arena.wave(), 1) << "one enemy still alive keeps the wave going";

    arena.killSpared();
    // No frame runs between the deaths and this reading, so it is the game time of the last death.
    const double lastDeath = arena.h->engine().time.time;
    ASSERT_TRUE(arena.playUntil([&] { return arena.released.size() > 5; }, 3));
    EXPECT_EQ(arena.released.back().wave, 2);
    // The wave begins in the frame after the death; its first enemy 1.5 s later.
    expectPause(arena.released.back().at - lastDeath - kFrame, 1.5);
}

TEST(Spawner, TheWaveOfABossEndsOnlyWithTheBoss) {
    Arena arena;
    ASSERT_TRUE(arena.start());
    // Ordinary enemies still die on arrival, so after a while the boss alone holds the wave open.
    auto spareBoss = [](const Released& r) { return r.boss; };
    ASSERT_TRUE(arena.playUntil([&] { return arena.wave() == 20; }, 300, spareBoss));
    ASSERT_EQ(arena.alive.size(), 1u) << "the boss came with wave 20";
    // The wave's size counts the ordinary enemies only; the boss comes on top of it.
    const int size = arena.spawner().currentLevel.numEnemyInLevel;
    ASSERT_TRUE(arena.playUntil([&] { return int(arena.ofWave(20).size()) == size; }, 30, spareBoss));
    arena.playUntil([] { return false; }, 5, spareBoss);
    EXPECT_EQ(arena.wave(), 20) << "every ordinary enemy is dead, but the boss is not";
    // All `size` ordinary enemies are dead, yet the count stands one short: 7 in a wave of 8. The
    // boss's death supplies the last one, and that keeps the wave from ending before it.
    EXPECT_EQ(arena.spawner().numberEnemyKilled, size - 1);

    arena.killSpared();
    // This time limit comes to two frames, so the next wave must begin almost at once after the
    // boss dies.
    ASSERT_TRUE(arena.playUntil([&] { return arena.wave() == 21; }, 2 * kFrame));
    EXPECT_EQ(arena.spawner().numberEnemyKilled, 0);
}

TEST(Spawner, RandomModeDrawsTheKindsButTheTableStillSizesTheWaves) {
    Arena arena;
    ASSERT_TRUE(arena.start(3, true));
    // Stopping when wave 18 begins leaves waves 1 to 17, the ones the table covers, recorded in
    // full.
    ASSERT_TRUE(arena.playUntil([&] { return arena.wave() == 18; }, 300));
    const std::set<int> odd{2, 4, 6, 7, 9}, even{1, 3, 5, 8, 9};
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("wave " + std::to_string(n));
        auto enemies = arena.ofWave(n);
        // The size of wave 1 stays at 5 in this mode too, although the table's first row says 9.
        EXPECT_EQ(int(enemies.size()), n == 1 ? 5 : kTable[n - 1].num);
        // The table's kinds would not pass: wave 1 is all kind 3 there, wave 2 all kind 10.
        for (const Released* r : enemies)
            EXPECT_TRUE((n % 2 ? odd : even).count(r->kind)) << "kind " << r->kind;
    }
}

TEST(Spawner, MixedCodesResolveByTheirDigitsWithQuotasDrawnForEachEnemy) {
    Arena arena;
    ASSERT_TRUE(arena.start());
    // One frame lets the spawner run its own start before the test begins to call its methods and
    // replace its state.
    arena.step();
    Spawner& s = arena.spawner();
    struct Case {
        // The first kind of a mix is the units digit: code 12 gives kind 2 the share of 0.4 and
        // kind 1 the rest.
        int code;
        std::map<int, double> firstShares; // the first enemy of a fresh wave of 8
        std::map<int, int> atMost;         // per wave
    };
    const Case cases[] = {
        {12, {{2, 0.4}, {1, 0.6}}, {{2, 3}}},
        {123, {{3, 0.3}, {2, 0.3}, {1, 0.4}}, {{3, 2}, {2, 3}}},
    };
    // With 4000 waves the standard error of a share is below 0.008, so the tolerance of 0.03 is
    // more than three times that.
    constexpr int kWaves = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        std::map<int, int> first;
        for (int w = 0; w < kWaves; ++w) {
            // A new controller per wave sets the counters back to 0. Without this the quotas would
            // fill up in the first wave and distort the shares of those that follow.
            s.currentLevel = LevelSpawnDataControler(4, 8);
            std::map<int, int> made;
            for (int i = 0; i < 8; ++i) {
                const int kind = s.ConvertType(c.code);
                // Only the first pick of a wave is compared with the shares, because later picks
                // depend on which quotas are already full.
                if (i == 0) ++first[kind];
                ++made[kind];
            }
            for (const auto& [kind, limit] : c.atMost) ASSERT_LE(made[kind], limit) << "kind " << kind;
        }
        for (const auto& [kind, share] : c.firstShares)
            EXPECT_NEAR(double(first[kind]) / kWaves, share, 0.03) << "kind " << kind;
        EXPECT_EQ(first.size(), c.firstShares.size()) << "only the code's digits come out";
    }
    // The counters belong to the wave: the next one starts from nothing.
    s.currentLevel = LevelSpawnDataControler(4, 8);
    // One pick raises one of the counters, so the check for zeros below has something to find if
    // NextLevel keeps them.
    s.ConvertType(12);
    // Puts the wave in its finished state, eight enemies released and eight dead, before moving on
    // by hand.
    s.counter = s.numberEnemyKilled = 8;
    s.NextLevel();
    EXPECT_EQ(s.currentLevel.numLevel, 5);
    EXPECT_EQ(s.currentLevel.temp1 + s.currentLevel.temp2 + s.currentLevel.temp3, 0);
}

TEST(Spawner, BrokenDataStopsTheMatchBeforeItsFirstEnemy) {
    // The row lacks its <type> and stands on the third line of the text, which is where the
    // expected message places it.
    const std::string shortRow =
        "<levelcontainer>\n<levels>\n<level><id>1</id><num>5</num></level>\n</levels>\n"
        "</levelcontainer>\n";
    struct Case {
        const char* what;
        ArenaOptions options;
        DataError expected; // the message is matched from its start
        bool startRefused;  // found while the scene loads, rather than before the first frame
    };
    // Each row breaks one part of the arena and leaves the others at their defaults, so the error
    // can be put down to that part.
    const Case cases[] = {
        {"no wave table",
         {.withTable = false},
         {"tables/WaveEnemyInfo.xml", "Spawner", "Spawner.waveEnemyInfo", "cannot read the resource"},
         true},
        {"a malformed wave table",
         {.table = "<levelcontainer>\n<levels>\n<level>\n</levelcontainer>\n"},
         {"tables/WaveEnemyInfo.xml", "Spawner", "Spawner.waveEnemyInfo", "line 4: malformed XML"},
         true},
        {"a row short of a child",
         {.table = shortRow},
         {"tables/WaveEnemyInfo.xml", "Spawner", "Spawner.waveEnemyInfo",
          "line 3: <level>: missing child element <type>"},
         true},
        {"one spawn point",
         {.spawnPoints = R"(["SpawnRight"])"},
         {"", "Spawner", "Spawner.spawnPoints", "needs two spawn points (0: right, 1: left), got 1"},
         false},
        {"a kind the table names has no template",
         {.kinds = 9},
         {"", "Spawner", "Spawner.enemies", "needs a template for every kind from 1 to 10"},
         false},
        {"no boss spawner",
         {.bossSpawner = false},
         {"", "Spawner", "BossSpawner", "the scene has no BossSpawner"},
         false},
        {"a boss spawner without its alert",
         {.redAlert = "null"},
         {"", "BossSpawner", "BossSpawner.redAlert", "needs the alarm object"},
         false},
        {"no fighter", {.fighter = false}, {"", "Spawner", "Spawner.player", "no fighter"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arena arena(c.options);
        EXPECT_EQ(arena.start(), !c.startRefused);
        // Three seconds are well beyond the half second before the first enemy of a working match,
        // so an empty list means the waves really stopped.
        arena.playUntil([] { return false; }, 3);
        const std::vector<DataError>& errors = arena.h->engine().dataErrors();
        // The whole list is searched, so other errors may stand beside the expected one. The call
        // to rfind with position 0 tests whether the message starts with the expected text.
        const auto found = std::find_if(errors.begin(), errors.end(), [&](const DataError& e) {
            return e.file == c.expected.file && e.objectPath == c.expected.objectPath &&
                   e.field == c.expected.field && e.message.rfind(c.expected.message, 0) == 0;
        });
        EXPECT_NE(found, errors.end()) << (errors.empty() ? "no data error" : errors.front().toString());
        EXPECT_TRUE(arena.released.empty()) << "no enemy comes";
        EXPECT_TRUE(arena.waves().empty()) << "no wave begins";
        EXPECT_TRUE(arena.h->log().contains("the waves stop")) << "the log says why";
    }
}

TEST(Spawner, AWaveTableLookupThatFailsMidMatchStopsTheWaves) {
    Arena arena;
    ASSERT_TRUE(arena.start());
    arena.step();
    // Done after the first frame, when wave 1 is already under way, so the fault first shows when
    // wave 2 looks for its row.
    arena.spawner().waveEnemyInfo->levels.resize(1); // as if the table had ended after wave 1
    // Ten seconds leave ample time for wave 1's five enemies and for the lookup of wave 2, with
    // many more frames after it.
    arena.playUntil([] { return false; }, 10);
    const std::vector<DataError>& errors = arena.h->engine().dataErrors();
    // Exactly one error is expected although the match runs on for seconds, so the failed lookup
    // must not be repeated every frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].toString(),
              "tables/WaveEnemyInfo.xml: object \"Spawner\": Spawner.waveEnemyInfo: <level>: "
              "no row for wave 2: the table ends at wave 1");
    EXPECT_EQ(arena.released.size(), 5u) << "wave 1 came; nothing after the fault";
    // The wave number must stay at 1 after the failed lookup, so the match does not move on to a
    // wave it has no row for.
    EXPECT_EQ(arena.wave(), 1);
}
