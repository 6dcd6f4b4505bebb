#include "spawning/spawner.h"

#include <algorithm>
#include <cmath>

#include "core/data_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"
#include "player/player_controller.h"
#include "spawning/boss_spawner.h"

namespace game {

using engine::Vec3;

namespace {
constexpr int kFirstWaveSize = 5;
constexpr float kEnemyHeight = -1.33f; // only the depth of originalPosition is used
constexpr int kFirstDrawnWave = WaveEnemyInfo::kTableWaves + 1;
constexpr int kRandomKinds = 9; // the draw for later waves names kinds 1 to 9
constexpr int kFirstBossWave = 20, kBossEvery = 10;
// Kinds 6 and 7 strike from afar, so they appear within reach instead of walking in.
constexpr float kCloseKindMin = 3.5f, kCloseKindMax = 4.2f;

// Odd and even waves draw from different casts, so consecutive waves feel different.
int drawnKind(int wave, float r) {
    if (wave % 2 != 0) {
        if (r < 0.25f) return 2;
        if (r < 0.5f) return 6;
        if (r < 0.65f) return 7;
        if (r < 0.75f) return 9;
        return 4;
    }
    if (r < 0.2f) return 1;
    if (r < 0.35f) return 9;
    if (r < 0.6f) return 3;
    if (r < 0.75f) return 8;
    return 5;
}

// The breather before a wave's first enemy shortens as the match heats up.
float pauseBefore(int wave) {
    if (wave <= 14) return 1.5f;
    if (wave <= 29) return 1.0f;
    return 0.8f;
}

// The gap between two enemies of a wave: half a second until wave 30, then it narrows by 5 % a
// wave down to 0.05 s (by wave 75), so the enemies come faster than a good player can clear them
// one by one and the crowd on both sides builds up: a bigger wave alone only lasted longer.
float spawnGap(int wave, float base) {
    if (wave <= 30) return base;
    return std::max(0.05f, base * std::pow(0.95f, float(wave - 30)));
}

// An XmlError without its resource, which the data error names on its own.
std::string describeTableFault(const engine::XmlError& err) {
    std::string text;
    if (err.line > 0) text += "line " + std::to_string(err.line) + ": ";
    if (!err.element.empty()) text += "<" + err.element + ">: ";
    return text + err.message;
}
} // namespace

void Spawner::describe(engine::TypeBuilder<Spawner>& t) {
    t.base<engine::Component>()
        .field("fastSpeed1", &Spawner::fastSpeed1)
        .field("fastSpeed2", &Spawner::fastSpeed2)
        .field("fastSpeed3", &Spawner::fastSpeed3)
        .field("fastSpeed4", &Spawner::fastSpeed4)
        .field("SPAWN_COOLDOWN", &Spawner::SPAWN_COOLDOWN)
        .field("spawnPoints", &Spawner::spawnPoints)
        .field("enemies", &Spawner::enemies)
        .field("spawnPosition", &Spawner::spawnPosition)
        .field("originalPosition", &Spawner::originalPosition)
        .field("deltaXSpawn", &Spawner::deltaXSpawn)
        .field("deltaXOfSkillObject", &Spawner::deltaXOfSkillObject)
        .field("player", &Spawner::player)
        .field("counter", &Spawner::counter)
        .field("numberEnemyKilled", &Spawner::numberEnemyKilled)
        .field("spawnCooldown", &Spawner::spawnCooldown)
        .op("KillEnemy", &Spawner::KillEnemy)
        .op("NextLevel", &Spawner::NextLevel)
        .op("GenEnemy", &Spawner::GenEnemy);
}

// ---- creation and the first frame ----

void Spawner::Awake() {
    instance = this;
    engine::Resources* resources = engine().services().resources;
    if (!resources) {
        ReportFault(WaveEnemyInfo::kResource, "Spawner.waveEnemyInfo",
                    "the engine has no resources to read it from");
        return;
    }
    // Read while the scene loads, so a broken table stops the match before its first frame.
    waveEnemyInfo.emplace(*resources);
    if (!waveEnemyInfo->ok()) ReportTableFault();
}

void Spawner::Start() {
    currentLevel = LevelSpawnDataControler(1, kFirstWaveSize);
    player = PlayerController::Instance;
    spawnCooldown = SPAWN_COOLDOWN;
    counter = 0;
    const Vec3 own = transform().position();
    originalPosition = {own.x, kEnemyHeight, own.z};
    if (!halted_) CheckSettings();
    if (!halted_) TraceWave();
}

void Spawner::CheckSettings() {
    const std::string file = gameObject().templateName().empty()
                                 ? std::string()
                                 : "templates/" + gameObject().templateName() + ".json";
    if (!player)
        ReportFault(file, "Spawner.player", "no fighter: enemies are placed beside the PlayerController");
    if (spawnPoints.size() != 2) {
        ReportFault(file, "Spawner.spawnPoints",
                    "needs two spawn points (0: right, 1: left), got " + std::to_string(spawnPoints.size()));
    } else {
        for (size_t i = 0; i < spawnPoints.size(); ++i)
            if (!spawnPoints[i])
                ReportFault(file, "Spawner.spawnPoints", "item " + std::to_string(i) + " names no object");
    }
    const int needed = std::max(kRandomKinds, waveEnemyInfo ? waveEnemyInfo->highestKind() : 0);
    if (int(enemies.size()) < needed) {
        ReportFault(file, "Spawner.enemies",
                    "needs a template for every kind from 1 to " + std::to_string(needed) +
                        " (the wave table and the later waves' draw name them), got " +
                        std::to_string(enemies.size()));
    } else {
        for (int i = 0; i < needed; ++i)
            if (enemies[size_t(i)].empty())
                ReportFault(file, "Spawner.enemies",
                            "item " + std::to_string(i) + " (kind " + std::to_string(i + 1) +
                                ") names no template");
    }
    BossSpawner* boss = BossSpawner::instance.get();
    if (!boss) {
        ReportFault(file, "BossSpawner",
                    "the scene has no BossSpawner, and waves 20, 30, 40 and so on bring a boss");
    } else if (!boss->Prepare()) {
        // It has reported why; a match whose bosses cannot come does not start either.
        halted_ = true;
        engine().log(gameObject().path() + ": the waves stop: the BossSpawner cannot bring its boss");
    }
}

// ---- every frame ----

void Spawner::Update() {
    if (halted_) return;
    if (spawnCooldown > 0) {
        spawnCooldown -= engine().time.deltaTime;
        return;
    }
    if (counter < currentLevel.numEnemyInLevel)
        LevelSpawnEnemy();
    else if (numberEnemyKilled == currentLevel.numEnemyInLevel)
        NextLevel();
}

void Spawner::KillEnemy() { numberEnemyKilled += 1; }

int Spawner::GetCurrentLevel() { return currentLevel.numLevel; }

void Spawner::LevelSpawnEnemy() {
    DataScript* data = DataScript::Instance.get();
    const int wave = currentLevel.numLevel;
    if ((data && data->IsEnableRandomMode()) || wave >= kFirstDrawnWave) {
        AutoGenEnemy();
    } else {
        int type = waveEnemyInfo->GetTypeEnemy(wave);
        if (!waveEnemyInfo->ok()) return ReportTableFault();
        if (type > 10) type = ConvertType(type);
        GenEnemy(type);
    }
    spawnCooldown = spawnGap(wave, SPAWN_COOLDOWN);
}

void Spawner::AutoGenEnemy() {
    GenEnemy(drawnKind(currentLevel.numLevel, engine().services().random->value()));
}

int Spawner::ConvertType(int type) {
    engine::Random& random = *engine().services().random;
    // The quotas are drawn for every enemy; the counters they are held against last the wave.
    if (type < 100) {
        const int n1 = random.range(1, 4);
        return currentLevel.GetRandomTypeInTwo(type % 10, type / 10, currentLevel.numEnemyInLevel, n1,
                                               random);
    }
    const int n1 = random.range(1, 3);
    const int n2 = random.range(2, 4);
    return currentLevel.GetRandomTypeInThree(type % 10, (type / 10) % 10, type / 100,
                                             currentLevel.numEnemyInLevel, n1, n2, random);
}

void Spawner::NextLevel() {
    numberEnemyKilled = 0;
    const int number = currentLevel.numLevel + 1;
    engine::Random& random = *engine().services().random;
    int size = 0;
    if (number <= WaveEnemyInfo::kTableWaves) {
        size = waveEnemyInfo->GetNumEnemyInWave(number);
        if (!waveEnemyInfo->ok()) return ReportTableFault();
    } else if (number < 30) {
        size = random.range(7, 9);
    } else {
        // Past wave 30 a wave grows by one enemy every wave (up to 80): with its enemies coming ever
        // faster (spawnGap) the crowd on the field grows until it beats any player.
        size = random.range(10, 12) + std::min(number - 30, 70);
    }
    currentLevel = LevelSpawnDataControler(number, size);
    counter = 0;
    numberEnemyKilled = 0;
    spawnCooldown = pauseBefore(number);
    TraceWave();
    if (number >= kFirstBossWave && number % kBossEvery == 0) {
        if (BossSpawner* boss = BossSpawner::instance.get())
            boss->GenEnemy(1);
        else
            engine().log(gameObject().path() + ": wave " + std::to_string(number) +
                         " has no boss: no BossSpawner");
    }
}

engine::GameObject* Spawner::GenEnemy(int type) {
    if (halted_) return nullptr;
    if (type < 1 || type > int(enemies.size()) || enemies[size_t(type - 1)].empty()) {
        ReportFault("", "Spawner.enemies", "kind " + std::to_string(type) + " has no template");
        return nullptr;
    }
    PlayerController* fighter = player.get();
    engine::GameObject* right = spawnPoints.empty() ? nullptr : spawnPoints[0].get();
    if (!fighter || !right) {
        // Only a scene torn down mid-match gets here; the wave simply stops.
        engine().log(gameObject().path() + ": no enemy released: the fighter or spawn point 0 is gone");
        return nullptr;
    }
    counter += 1;
    engine::Random& random = *engine().services().random;
    const int side = random.range(0, int(spawnPoints.size()));
    float distance = deltaXSpawn;
    if (type == 6 || type == 7) {
        deltaXOfSkillObject = random.range(kCloseKindMin, kCloseKindMax);
        distance = deltaXOfSkillObject;
    }
    engine::GameObject* sidePoint = spawnPoints[size_t(side)].get();
    const float fighterX = fighter->transform().position().x;
    spawnPosition = {side == 0 ? fighterX + distance : fighterX - distance, right->transform.position().y,
                     originalPosition.z};
    const Vec3 rotation = sidePoint ? sidePoint->transform.localEulerAngles() : Vec3{};
    engine::GameObject* enemy = engine().instantiate(enemies[size_t(type - 1)], spawnPosition, rotation);
    if (!enemy) {
        // The template is broken (instantiate has said how); a wave waiting on an enemy that never
        // came would never end.
        halted_ = true;
        engine().log(gameObject().path() + ": the waves stop: kind " + std::to_string(type) +
                     " cannot be made");
        return nullptr;
    }
    engine().sendMessage(*enemy, "SetSide", std::string(side == 0 ? "right" : "left"));
    SetSpeedForEnemy(*enemy);
    return enemy;
}

void Spawner::SetSpeedForEnemy(engine::GameObject& newEnemy) {
    const int wave = currentLevel.numLevel;
    if (wave <= 10) return; // the first waves keep the templates' own speed
    float factor = fastSpeed4;
    if (wave <= 15)
        factor = fastSpeed1;
    else if (wave <= 25)
        factor = fastSpeed2;
    else if (wave <= 35)
        factor = fastSpeed3;
    engine().sendMessage(newEnemy, "MulSpeed", factor);
}

// ---- reports ----

void Spawner::ReportFault(const std::string& file, const std::string& field, const std::string& message) {
    engine().reportDataError(engine::DataError{file, gameObject().path(), field, message});
    if (!halted_) engine().log(gameObject().path() + ": the waves stop: no enemy is released from now on");
    halted_ = true;
}

void Spawner::ReportTableFault() {
    const engine::XmlError& err = waveEnemyInfo->error();
    ReportFault(err.resource, "Spawner.waveEnemyInfo", describeTableFault(err));
}

void Spawner::TraceWave() {
    if (engine().tracing())
        engine().trace("wave", {{"number", currentLevel.numLevel}, {"size", currentLevel.numEnemyInLevel}});
}

} // namespace game
