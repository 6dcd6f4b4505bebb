// The enemies' bomb: the robot and the shooting enemy fire it at the fighter. It flies until its
// probe meets the fighter (one blow) or one of the fighter's skill objects (tag "Skill"), or until
// a strike or skill sets it off; its "Explosion" state removes it. A bomb that misses goes once
// it has left the view, or after `lifeTime` seconds wherever it is: no bomb flies forever.
// Each shooter keeps the bombs it fired in a BombRack: a removed bomb is put away (deactivated)
// and fired again by that shooter's next shot, so a field full of shooters makes no objects in the
// long run.
#pragma once

#include <string>
#include <vector>

#include "enemies/abstract_enemy_script.h"

namespace engine {
class Renderer;
}

namespace game {

class AutExplosionSkill : public AbstractEnemyScript {
    GAME_COMPONENT(AutExplosionSkill)
public:
    engine::Ref<engine::GameObject> rayOrigion;
    int health = 1;
    std::string currentDirection = "right";
    std::string currentSide = "right";
    float moveSpeedX = 0, moveSpeedY = 0; // along its own axes
    bool hasExplore = false;
    float attackLength = 0.5f;
    float lifeTime = 6; // seconds before a bomb that met nothing is removed

    AutExplosionSkill() { time_remove = 1; }

    void Start() override;
    void Update() override;

    using AbstractEnemyScript::Die;
    void Die() override;
    void Die(int damage) override;
    void DieBySkill() override;

    void Remove() override;
    void SetSide(const std::string& side);
    void ChangeDirection(const std::string& direction);
    // Animation event of "Explosion".
    void ChangeTag();

private:
    friend class BombRack;
    void Rearm();
    void PutAway();
    void Explode(const char* cause);
    void Ended(const char* cause);
    double bornAt_ = 0;
    bool ended_ = false;
    bool removing_ = false;
    double putAwayAt_ = 0;
    bool kept_ = false;
    std::string firedBy_;                  // the shooter's name, for the blow it lands
    bool seen_ = false;                    // its picture has been on screen since it was fired
    engine::Ref<engine::Renderer> sprite_; // a shooter's rack will fire it again: put away, not destroyed
};

// The bombs one shooter has fired, to fire again once they are put away.
class BombRack {
public:
    static constexpr size_t kKept = 4;
    // Fires a bomb of `bomb` (one put away, or a new one) from there with that rotation, sent off
    // from `side`. Null when the template cannot be made.
    engine::GameObject* Fire(engine::Engine& engine, const std::string& shooter,
                             const engine::TemplateRef& bomb, engine::Vec3 position, engine::Vec3 rotation,
                             const std::string& side);
    // The shooter is gone: bombs put away go, bombs in flight go once they are done.
    void Release(engine::Engine& engine);

private:
    std::vector<engine::Ref<AutExplosionSkill>> bombs_;
};

} // namespace game
