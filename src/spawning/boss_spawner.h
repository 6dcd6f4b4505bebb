// Brings the boss of every tenth wave from 20 on, when the spawner asks. The boss comes in beside
// the fighter like any enemy, raises the red alert (the boss lowers it when it dies) and adds one
// death to what its wave needs before the next can begin.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace game {

class PlayerController;

class BossSpawner : public engine::Component {
    GAME_COMPONENT(BossSpawner)
public:
    static inline engine::Ref<BossSpawner> instance;

    std::vector<engine::Ref<engine::GameObject>> spawnPoints; // 0: right, 1: left
    std::vector<engine::TemplateRef> enemies;                 // the boss is entry 0
    engine::Vec3 spawnPosition;
    engine::Vec3 originalPosition; // its z is the boss's depth
    float deltaXSpawn = 0;         // how far from the fighter the boss appears
    engine::Ref<PlayerController> player;
    engine::Ref<engine::GameObject> redAlert; // shown while a boss is on the field

    void Awake() override;
    void Start() override;

    // Releases the boss of kind `type` (entry type - 1); null when none could be made, and then the
    // wave needs no extra death.
    engine::GameObject* GenEnemy(int type);

    // Takes the fighter and checks the scene settings, once (Start does it, or the first caller);
    // false, with the faults reported as data errors, when no boss could come.
    bool Prepare();
    // A data fault keeps the boss from coming.
    bool halted() const { return halted_; }

private:
    void ReportFault(const std::string& field, const std::string& message);
    bool prepared_ = false;
    bool halted_ = false;
};

} // namespace game
