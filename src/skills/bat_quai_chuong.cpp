/*
 * Supplies LoopingSkillCenter with this skill's pictures, probe and blow. isUsingSkill changes
 * together with the circle, while the tint has its own pair of calls and leaves that flag alone.
 */
#include "skills/bat_quai_chuong.h"

#include "enemies/abstract_enemy_script.h"
#include "platform/game_object.h"
#include "player/detector_collision.h"

namespace game {

void BatQuaiChuong::describe(engine::TypeBuilder<BatQuaiChuong>& t) {
    t.base<LoopingSkillCenter>()
        .field("circle", &BatQuaiChuong::circle)
        .field("solidColorObject", &BatQuaiChuong::solidColorObject)
        .op("EnableSolidColor", &BatQuaiChuong::EnableSolidColor)
        .op("HideSolidColor", &BatQuaiChuong::HideSolidColor);
}

void BatQuaiChuong::Awake() {
    LoopingSkillCenter::Awake();
    // Null when the fighter carries no DetectorCollision, and probe() then returns null.
    detector = gameObject().GetComponent<DetectorCollision>();
}

void BatQuaiChuong::SumonCircle() {
    show(circle, true);
    isUsingSkill = true;
}

void BatQuaiChuong::HideCircle() {
    show(circle, false);
    isUsingSkill = false;
}

void BatQuaiChuong::EnableSolidColor() { show(solidColorObject, true); }
void BatQuaiChuong::HideSolidColor() { show(solidColorObject, false); }

void BatQuaiChuong::HideEffectWhenDie() {
    LoopingSkillCenter::HideEffectWhenDie();
    // The tint belongs to this class, so it needs hiding here besides what the base clears.
    HideSolidColor();
}

void BatQuaiChuong::blow(AbstractEnemyScript& enemy) { enemy.Die(2); }

} // namespace game
