#include "skills/skill_helper.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_strike.h"

namespace game {

void SkillHelper::describe(engine::TypeBuilder<SkillHelper>& t) {
    t.base<engine::Component>()
        .field("objects", &SkillHelper::objects)
        .field("destroyableObjects", &SkillHelper::destroyableObjects)
        .field("transforms", &SkillHelper::transforms)
        .field("destroyableLifetime", &SkillHelper::destroyableLifetime)
        .op("SumonObject", &SkillHelper::SumonObject)
        .op("SumonDestroyableObject", &SkillHelper::SumonDestroyableObject)
        .op("SlowTimeScale", &SkillHelper::SlowTimeScale)
        .op("SlowdownWhenUseSkill", &SkillHelper::SlowdownWhenUseSkill)
        .op("NormalTimeScale", &SkillHelper::NormalTimeScale)
        .op("NormalWhenUseSkill", &SkillHelper::NormalWhenUseSkill)
        .op("StrikeAhead", &SkillHelper::StrikeAhead)
        .op("StrikeAround", &SkillHelper::StrikeAround);
}

void SkillHelper::Update() { realTime_.follow(gameObject().GetComponent<engine::Animator>()); }

engine::GameObject* SkillHelper::spawnPoint(int i, const char* op) {
    if (i >= 0 && size_t(i) < transforms.size() && transforms[size_t(i)]) return transforms[size_t(i)].get();
    engine().log(gameObject().path() + ": SkillHelper." + op + "(" + std::to_string(i) +
                 ") has no spawn point; the fighter's own place is used");
    return &gameObject();
}

void SkillHelper::SumonObject(int i) {
    if (i < 0 || size_t(i) >= objects.size() || !objects[size_t(i)]) {
        engine().log(gameObject().path() + ": SkillHelper.SumonObject(" + std::to_string(i) +
                     ") has no object");
        return;
    }
    engine::GameObject* at = spawnPoint(i, "SumonObject");
    engine::GameObject* o = objects[size_t(i)].get();
    o->transform.setPosition(at->transform.position());
    o->transform.setEulerAngles(at->transform.eulerAngles());
    o->setActive(true);
}

void SkillHelper::SumonDestroyableObject(int i) {
    if (i < 0 || size_t(i) >= destroyableObjects.size()) {
        engine().log(gameObject().path() + ": SkillHelper.SumonDestroyableObject(" + std::to_string(i) +
                     ") has no template");
        return;
    }
    engine::GameObject* at = spawnPoint(i, "SumonDestroyableObject");
    engine::GameObject* copy = engine().instantiate(destroyableObjects[size_t(i)], at->transform.position(),
                                                    at->transform.eulerAngles());
    if (copy && destroyableLifetime > 0) engine().destroy(copy, destroyableLifetime);
}

void SkillHelper::slowTo(float scale) {
    if (!setSkillTimeScale(engine(), scale)) return;
    realTime_.switchOn(gameObject().GetComponent<engine::Animator>());
}

void SkillHelper::SlowTimeScale() { slowTo(0.2f); }
void SkillHelper::SlowdownWhenUseSkill() { slowTo(0.3f); }
void SkillHelper::NormalTimeScale() { setSkillTimeScale(engine(), 1); }
void SkillHelper::NormalWhenUseSkill() { setSkillTimeScale(engine(), 1); }

void SkillHelper::StrikeAhead(float length) {
    PlayerController* p = PlayerController::Instance.get();
    if (p && !p->isDie) strikeBySkill(*p, facingOf(*p), length);
}

void SkillHelper::StrikeAround(float length) {
    PlayerController* p = PlayerController::Instance.get();
    if (!p || p->isDie) return;
    strikeBySkill(*p, 1, length);
    strikeBySkill(*p, -1, length);
}

} // namespace game
