// What a fighter's skill animations call by event besides their slot's own operations: bring out
// its objects, slow or stop time and bring it back, and strike along the probe.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"
#include "skills/skill_time.h"

namespace game {

class SkillHelper : public engine::Component {
    GAME_COMPONENT(SkillHelper)
public:
    // objects[i] (a scene object, shown again and again) and destroyableObjects[i] (a template,
    // copied each time) appear at transforms[i].
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::TemplateRef> destroyableObjects;
    std::vector<engine::Ref<engine::GameObject>> transforms;
    // Seconds of game time a copy lives (a flash); 0 leaves its end to the copy itself.
    float destroyableLifetime = 0;

    // Checks each object and template is of the kind its list needs (see skill_object_kinds.h).
    void Start() override;
    void Update() override;

    void SumonObject(int i);
    void SumonDestroyableObject(int i);
    // Slow motion at 0.2 and 0.3; from then on this object's animation runs on real time.
    void SlowTimeScale();
    void SlowdownWhenUseSkill();
    // Back to normal speed; the animation stays on real time.
    void NormalTimeScale();
    void NormalWhenUseSkill();
    // The skill's blow along the probe: towards the facing, or both ways, `length` units.
    void StrikeAhead(float length);
    void StrikeAround(float length);

private:
    void slowTo(float scale);
    engine::GameObject* spawnPoint(int i, const char* op);
    RealTimeAnimation realTime_;
    // Entries whose kind is wrong: reported at the start and never brought out.
    std::vector<bool> refusedObjects_, refusedTemplates_;
};

} // namespace game
