// A fighter whose controller sits on a child of the object that moves (fighter 6, the brawler):
// the child carries the controller, its box, animator, probe and skills, the parent moves and
// turns. It reads taps only (no floating, no arrow keys), strikes from rayOrigion for one point a
// blow, and its dash (Move2) stops where it strikes instead of gliding past the enemy. Health and
// defeat are the base's, the time scale and the thrown body included, on the parent.
#pragma once

#include "platform/reflection.h"
#include "player/player_controller.h"

namespace game {

class PlayerControler2 : public PlayerController {
    GAME_COMPONENT(PlayerControler2)
public:
    engine::Ref<engine::GameObject> rayOrigion; // where its probes start

    void Awake() override;
    void Start() override;
    void Update() override;
    void MoveRight() override;
    void MoveLeft() override;
    void ChangeDirection(const std::string& direction) override;
    int CastStrikeProbe() override;
    engine::GameObject& movingObject() override;
    virtual engine::Routine Move2(engine::Vec3 target);

protected:
    void strikeEnemy(AbstractEnemyScript& enemy) override;

private:
    void move2(const char* direction);
    bool enemyAhead();
};

} // namespace game
