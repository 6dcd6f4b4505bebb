// The match's waves: releases the current wave's enemies one at a time beside the fighter, waits
// until every one has reported its death, pauses, and begins the next, bigger and faster as the
// numbers grow. Waves 1 to 17 take their kinds from the wave table, later ones (and every wave in
// the profile's random mode) from a fixed draw; from wave 20 every tenth wave also brings a boss.
// A broken wave table or scene setting is reported as a data error and then nothing is released:
// a match that cannot run as designed does not start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "spawning/level_spawn_data_controler.h"
#include "spawning/wave_tables.h"

namespace game {

class PlayerController;

class Spawner : public engine::Component {
    GAME_COMPONENT(Spawner)
public:
    static inline engine::Ref<Spawner> instance;

    float fastSpeed1 = 1.2f, fastSpeed2 = 1.35f, fastSpeed3 = 1.5f, fastSpeed4 = 1.65f; // by wave band
    float SPAWN_COOLDOWN = 0.5f;                              // between two enemies of a wave
    std::vector<engine::Ref<engine::GameObject>> spawnPoints; // 0: right, 1: left
    std::vector<engine::TemplateRef> enemies;                 // kind k is entry k - 1
    engine::Vec3 spawnPosition;                               // where the last enemy went
    engine::Vec3 originalPosition;                            // its z is every enemy's depth
    float deltaXSpawn = 0;                                    // how far from the fighter enemies appear
    float deltaXOfSkillObject = 0; // the distance drawn for kinds 6 and 7, which appear close by
    engine::Ref<PlayerController> player;
    int counter = 0;           // enemies released in the current wave
    int numberEnemyKilled = 0; // enemies of the current wave killed so far
    float spawnCooldown = 0;   // seconds before the next release
    std::optional<WaveEnemyInfo> waveEnemyInfo;
    // The first wave always has five enemies, whatever the table's first row says.
    LevelSpawnDataControler currentLevel{1, 5};

    void Awake() override;
    void Start() override;
    void Update() override;

    // Each enemy calls it once when it dies; a wave ends when the count equals its size.
    void KillEnemy();
    // The current wave's number, from 1.
    int GetCurrentLevel();

    void LevelSpawnEnemy();
    void AutoGenEnemy();
    void NextLevel();
    // Releases one enemy of kind `type` (1..enemies.size()); null when none could be made.
    engine::GameObject* GenEnemy(int type);
    // A mixed wave's code (12, 123) to the kind of its next enemy, by the current wave's quotas.
    int ConvertType(int type);
    void SetSpeedForEnemy(engine::GameObject& newEnemy);

    // A data fault has stopped the waves.
    bool halted() const { return halted_; }

private:
    void CheckSettings();
    void ReportFault(const std::string& file, const std::string& field, const std::string& message);
    void ReportTableFault();
    void TraceWave();
    bool halted_ = false;
};

} // namespace game
