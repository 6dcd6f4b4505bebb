/*
 * Serves calls from animation events in three groups: summoning, time scale and blows. Start
 * checks both summon lists and records which entries are refused; the summon operations consult
 * those records later and return quietly, since the check has already reported them. Objects in
 * the first list are moved and activated, while templates in the second are copied. Slowing time
 * also puts this object's Animator on real time through realTime_, which Update keeps following.
 * The blows start from the current PlayerController, not from this component's object.
 */
#include "skills/skill_helper.h"

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_object_kinds.h"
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

void SkillHelper::Start() {
    // The refusal lists run parallel to the public ones, index for index. An empty entry is not
    // checked and stays false, so a refusal means only that an entry was present and failed its
    // check.
    refusedObjects_.assign(objects.size(), false);
    refusedTemplates_.assign(destroyableObjects.size(), false);
    for (size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* o = objects[i].get())
            refusedObjects_[i] = !checkReusableObject(engine(), gameObject(), *o,
                                                      "SkillHelper.objects[" + std::to_string(i) + "]");
    for (size_t i = 0; i < destroyableObjects.size(); ++i)
        if (!destroyableObjects[i].empty())
            refusedTemplates_[i] =
                !checkSpawnedTemplate(engine(), gameObject(), destroyableObjects[i].name,
                                      "SkillHelper.destroyableObjects[" + std::to_string(i) + "]");
}

void SkillHelper::Update() { realTime_.follow(gameObject().GetComponent<engine::Animator>()); }

engine::GameObject* SkillHelper::spawnPoint(int i, const char* op) {
    // The sign is tested before the cast, since -1 as a size_t would be a huge index. A missing or
    // empty entry falls back to this object, so callers can use the result without a null test.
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
    // The size test covers an index the refusal list does not reach, such as a call made before
    // Start has filled it; such an entry counts as not refused.
    if (size_t(i) < refusedObjects_.size() && refusedObjects_[size_t(i)]) return; // reported at the start
    engine::GameObject* at = spawnPoint(i, "SumonObject");
    engine::GameObject* o = objects[size_t(i)].get();
    // Place and angles are set before activation, so code that runs on enabling, such as the
    // position trace in SkillObject2, sees the new spot and not where the last cast ended.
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
    if (size_t(i) < refusedTemplates_.size() && refusedTemplates_[size_t(i)]) return; // reported at the start
    engine::GameObject* at = spawnPoint(i, "SumonDestroyableObject");
    engine::GameObject* copy = engine().instantiate(destroyableObjects[size_t(i)], at->transform.position(),
                                                    at->transform.eulerAngles());
    if (!copy) return;
    if (destroyableLifetime > 0) engine().destroy(copy, destroyableLifetime);
    // The copy's objects fly along their own facing; the direction is for those that read it.
    if (PlayerController* p = PlayerController::Instance.get())
        engine().sendMessage(*copy, "SetDirection", std::string(facingOf(*p) > 0 ? "right" : "left"));
}

// The animation moves to real time only if the new scale was accepted. Left on game time at 0.2, a
// clip event one second ahead would take five real seconds to arrive, and the event that restores
// the speed would be late by the same factor.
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

// Strikes right, then left, each over the full length, so 3 reaches 3 units either way. The
// fighter is checked once, before both blows.
void SkillHelper::StrikeAround(float length) {
    PlayerController* p = PlayerController::Instance.get();
    if (!p || p->isDie) return;
    strikeBySkill(*p, 1, length);
    strikeBySkill(*p, -1, length);
}

} // namespace game
