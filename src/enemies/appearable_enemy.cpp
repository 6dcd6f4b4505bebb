/*
 * Puts an entrance before the ordinary walk: until isAppear turns true, Update neither moves nor
 * bobs the enemy, though it still ends stuns and passes the flag to MeetFighterAhead. Appear
 * either ends the entrance at once or starts the skill entrance, which stays open until
 * FinishSkillAttack closes it.
 */
#include "enemies/appearable_enemy.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/sound_manager.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float kFasterShare = 0.8f, kFasterBy = 1.2f; // one in five walks faster
}

void AppearableEnemy::describe(engine::TypeBuilder<AppearableEnemy>& t) {
    t.base<EnemyScript>()
        .field("isAppear", &AppearableEnemy::isAppear)
        .field("percent_skill_attack", &AppearableEnemy::percent_skill_attack)
        .op("Appear", &AppearableEnemy::Appear)
        .op("FinishSkillAttack", &AppearableEnemy::FinishSkillAttack)
        .op("MakeTeleportSound", &AppearableEnemy::MakeTeleportSound);
}

void AppearableEnemy::Awake() {
    EnemyScript::Awake();
    // Drawn once per enemy: 0.9 turns a moveSpeed of 2 into 2.4, while exactly 0.8 leaves it
    // alone.
    if (engine().services().random->value() > kFasterShare) moveSpeed *= kFasterBy;
}

void AppearableEnemy::Update() {
    EndStunOnceGetHitIsOver();
    if (isAppear) {
        Vec3 p = transform().position();
        if (mayWalk()) p.x += moveSpeed * float(GetIntDirection()) * engine().time.deltaTime;
        BobByRoutine(p);
        transform().setPosition(p);
    }
    MeetFighterAhead(isAppear);
}

void AppearableEnemy::Appear() {
    if (isDie || isAppear) return; // an entrance already over is not made again
    // With percent_skill_attack at 0.6, a draw of 0.7 makes the skill entrance and 0.6 the plain
    // one. isAppear stays false on this branch.
    if (engine().services().random->value() > percent_skill_attack) {
        PlayState("SkillAttack");
        TraceStep("skillEntrance");
        return;
    }
    isAppear = true;
    PlayState("Running");
    TraceStep("appear");
}

void AppearableEnemy::FinishSkillAttack() {
    if (!isDie) PlayState("Running");
    // Checked before the flag is set, so a finish that comes after EndStun has already closed the
    // entrance traces nothing more.
    if (!isAppear) TraceStep("appear");
    isAppear = true;
}

void AppearableEnemy::MakeTeleportSound() {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeTeleportSound();
}

void AppearableEnemy::EndStun() {
    EnemyScript::EndStun();
    if (!isAppear && !isDie) FinishSkillAttack();
}

} // namespace game
