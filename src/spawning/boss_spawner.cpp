/*
 * Places a boss beside the fighter on request, after checking the scene settings once. `GenEnemy`
 * goes through `Prepare` first, so it works whether or not `Start` has run. Faults in the data go
 * through `ReportFault`, which sets `halted_` and so refuses later requests as well; objects that
 * have merely gone missing since the check refuse only the current one. A boss that is made also
 * changes the kill count of the Spawner.
 */
#include "spawning/boss_spawner.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "spawning/spawner.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kBossHeight = -1.33f; // only the depth of originalPosition is used
}

void BossSpawner::describe(engine::TypeBuilder<BossSpawner>& t) {
    t.base<engine::Component>()
        .field("spawnPoints", &BossSpawner::spawnPoints)
        .field("enemies", &BossSpawner::enemies)
        .field("spawnPosition", &BossSpawner::spawnPosition)
        .field("originalPosition", &BossSpawner::originalPosition)
        .field("deltaXSpawn", &BossSpawner::deltaXSpawn)
        .field("player", &BossSpawner::player)
        .field("redAlert", &BossSpawner::redAlert)
        .op("GenEnemy", &BossSpawner::GenEnemy);
}

// Set in `Awake`, so other components can find this spawner before its own `Start` has run.
void BossSpawner::Awake() { instance = this; }

void BossSpawner::Start() { Prepare(); }

bool BossSpawner::Prepare() {
    // The spawner may ask before this one's first frame (or of one the set-up left disabled): the
    // boss still comes, from the same place.
    if (prepared_) return !halted_;
    // Set before the checks, so a failed set-up is not checked and reported again at each request.
    prepared_ = true;
    player = PlayerController::Instance;
    const Vec3 own = transform().position();
    originalPosition = {own.x, kBossHeight, own.z};
    if (!player)
        ReportFault("BossSpawner.player", "no fighter: the boss is placed beside the PlayerController");
    // The checks do not stop at the first fault, so one run reports all the settings that are
    // wrong.
    if (spawnPoints.size() != 2) {
        ReportFault("BossSpawner.spawnPoints",
                    "needs two spawn points (0: right, 1: left), got " + std::to_string(spawnPoints.size()));
    } else {
        for (size_t i = 0; i < spawnPoints.size(); ++i)
            if (!spawnPoints[i])
                ReportFault("BossSpawner.spawnPoints", "item " + std::to_string(i) + " names no object");
    }
    // The emptiness of the list is tested first, which keeps `enemies[0]` from being read when
    // there is no item.
    if (enemies.empty() || enemies[0].empty())
        ReportFault("BossSpawner.enemies", "needs the boss's template as item 0");
    if (!redAlert)
        ReportFault("BossSpawner.redAlert", "needs the alarm object shown while a boss is on the field");
    return !halted_;
}

engine::GameObject* BossSpawner::GenEnemy(int type) {
    if (!Prepare()) return nullptr;
    // `type` counts from 1 while the list counts from 0: with one template only type 1 passes and
    // reads item 0, and type 0 is refused before it could become index -1.
    if (type < 1 || type > int(enemies.size()) || enemies[size_t(type - 1)].empty()) {
        ReportFault("BossSpawner.enemies", "boss " + std::to_string(type) + " has no template");
        return nullptr;
    }
    PlayerController* fighter = player.get();
    engine::GameObject* right = spawnPoints[0].get();
    engine::GameObject* alert = redAlert.get();
    // The set-up was sound but an object is gone by now. This is logged without setting `halted_`,
    // so a later request is tried afresh.
    if (!fighter || !right || !alert) {
        engine().log(gameObject().path() +
                     ": no boss released: the fighter, spawn point 0 or the alert is gone");
        return nullptr;
    }
    alert->setActive(true);
    const int side = engine().services().random->range(0, int(spawnPoints.size()));
    engine::GameObject* sidePoint = spawnPoints[size_t(side)].get();
    const float fighterX = fighter->transform().position().x;
    // With the fighter at x = 3 and `deltaXSpawn` 10, the boss appears at 13 on the right or -7 on
    // the left. The height is taken from spawn point 0 for both sides, and the depth from this
    // spawner.
    spawnPosition = {side == 0 ? fighterX + deltaXSpawn : fighterX - deltaXSpawn,
                     right->transform.position().y, originalPosition.z};
    // The chosen side's point gives only the rotation; if that object is gone, zero rotation is
    // used and the boss still comes.
    const Vec3 rotation = sidePoint ? sidePoint->transform.localEulerAngles() : Vec3{};
    engine::GameObject* boss = engine().instantiate(enemies[size_t(type - 1)], spawnPosition, rotation);
    if (!boss) {
        alert->setActive(false); // instantiate has said why; no boss, no alarm
        return nullptr;
    }
    engine().sendMessage(*boss, "SetSide", std::string(side == 0 ? "right" : "left"));
    // Its wave now needs one more death, the boss's, before the next can begin.
    if (Spawner* spawner = Spawner::instance.get()) spawner->numberEnemyKilled -= 1;
    return boss;
}

void BossSpawner::ReportFault(const std::string& field, const std::string& message) {
    const std::string& name = gameObject().templateName();
    // An object without a template name is reported with an empty file, and its path alone tells
    // where the fault is.
    const std::string file = name.empty() ? std::string() : "templates/" + name + ".json";
    engine().reportDataError(engine::DataError{file, gameObject().path(), field, message});
    // Each fault gets its own data error, but this log line is written only for the first, before
    // `halted_` is set.
    if (!halted_) engine().log(gameObject().path() + ": no boss will come");
    halted_ = true;
}

} // namespace game
