#include "skills/ice_sword_bonus_script.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "presentation/sound_manager.h"
#include "skills/skill_object_kinds.h"

namespace game {

void IceSwordBonusScript::describe(engine::TypeBuilder<IceSwordBonusScript>& t) {
    t.base<engine::Component>()
        .field("iceObject1", &IceSwordBonusScript::iceObject1)
        .field("iceObject2", &IceSwordBonusScript::iceObject2)
        .field("iceObject1Transform", &IceSwordBonusScript::iceObject1Transform)
        .field("iceObject2Transform", &IceSwordBonusScript::iceObject2Transform)
        .field("percentBonus", &IceSwordBonusScript::percentBonus)
        .op("ShowIceObject1", &IceSwordBonusScript::ShowIceObject1)
        .op("ShowIceObject2", &IceSwordBonusScript::ShowIceObject2);
}

// A blade without its spawn point would burst up wherever it was last put away: refused, and said.
void IceSwordBonusScript::Start() {
    const engine::Ref<engine::GameObject>* blades[] = {&iceObject1, &iceObject2};
    const engine::Ref<engine::GameObject>* points[] = {&iceObject1Transform, &iceObject2Transform};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* o = blades[i]->get();
        if (!o) continue;
        const std::string field = "IceSwordBonusScript.iceObject" + std::to_string(i + 1);
        refused_[i] = !checkReusableObject(engine(), gameObject(), *o, field);
        if (!points[i]->get()) {
            refused_[i] = true;
            engine().reportDataError({templateFileOf(gameObject()), gameObject().path(), field + "Transform",
                                      "\"" + o->name + "\" has no spawn point to burst up at"});
        }
    }
}

void IceSwordBonusScript::ShowIceObject1() { show(0); }
void IceSwordBonusScript::ShowIceObject2() { show(1); }

void IceSwordBonusScript::show(int which) {
    PlayerController* p = PlayerController::Instance.get();
    if (!p || p->isDie) return;
    engine::GameObject* blade = (which == 0 ? iceObject1 : iceObject2).get();
    engine::GameObject* at = (which == 0 ? iceObject1Transform : iceObject2Transform).get();
    if (!blade || !at || refused_[which]) return;
    // The draw includes 1, which is not below a chance of 1: a sure chance must still be sure.
    const float roll = engine().services().random->value();
    if (!(roll < percentBonus || percentBonus >= 1)) return;
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSwordSound();
    blade->transform.setPosition(at->transform.position());
    blade->transform.setEulerAngles(at->transform.eulerAngles());
    // Shown again while still up, it starts over: its animation restarts on activation.
    if (blade->activeSelf()) blade->setActive(false);
    blade->setActive(true);
}

} // namespace game
