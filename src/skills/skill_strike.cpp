/*
 * Turns a ray probe into a list of enemies, then strikes that list in a second pass. The list
 * holds engine::Ref handles rather than bare pointers, so strikeBySkill looks each enemy up again
 * at its turn and passes over one that an earlier death has removed.
 */
#include "skills/skill_strike.h"

#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"

namespace game {

// Any direction other than "right", even an empty one, gives -1.
float facingOf(const PlayerController& fighter) { return fighter.currentDirection == "right" ? 1.0f : -1.0f; }

ProbedEnemies probeEnemies(PlayerController& fighter, float direction, float length) {
    ProbedEnemies found;
    DetectorCollision* detector = fighter.detector.get();
    if (!detector) return found;
    engine::BoxCollider2D* box = fighter.boxCollider.get();
    engine::Vec3 origin = box ? engine::Vec3(box->bounds().center) : fighter.transform().position();
    int n = detector->DetectedCollision(origin, {direction, 0, 0}, length);
    // A count of 1 returns an empty result; from 2 upwards the tag test below picks the enemies
    // out.
    if (n < 2) return found;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* o = detector->hitObject(i);
        if (!o || o->tag != "Enemy") continue;
        // The index is safe only while n stays within kMaxHits, the size of the array.
        if (auto* enemy = o->GetComponent<AbstractEnemyScript>())
            found.enemies[size_t(found.count++)] = enemy;
    }
    return found;
}

int strikeBySkill(PlayerController& fighter, float direction, float length) {
    ProbedEnemies found = probeEnemies(fighter, direction, length);
    int struck = 0;
    for (int i = 0; i < found.count; ++i) {
        AbstractEnemyScript* enemy = found.enemies[size_t(i)].get();
        if (!enemy) continue;
        if (SoundManager* s = SoundManager::Instance.get()) s->MakeNormalSound(s->sword);
        if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
            fx->GenSwordSkillEffect(&enemy->gameObject());
        enemy->DieBySkill();
        ++struck;
    }
    return struck;
}

} // namespace game
