/*
 * Moves and hides a leg on calls from outside, and strikes on contact while lasting skills may
 * strike. The swish sounds once in Start and again at each Move, while OnEnable just traces the
 * showing, since the same object is shown repeatedly.
 */
#include "skills/ploff_leg.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_contact.h"

namespace game {

void PloffLeg::describe(engine::TypeBuilder<PloffLeg>& t) {
    t.base<AbstractSkillObject>()
        .field("deltaX", &PloffLeg::deltaX)
        .op("Move", &PloffLeg::Move)
        .op("Hide", &PloffLeg::Hide)
        .op("MakeSwordSound", &PloffLeg::MakeSwordSound);
}

void PloffLeg::Start() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
}

void PloffLeg::OnEnable() { traceSkillObject(*this, "spawned"); }

void PloffLeg::OnTriggerEnter(engine::Collider2D& other) {
    // A kick still out when the fighter falls or the match stops scores nothing.
    if (!lastingSkillMayStrike()) return;
    strikeOnContact(*this, other, {.blow = SkillBlow::Two, .mark = SkillMark::Random});
}

void PloffLeg::Move() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeMissSound();
    // Facing is read from the turn about y: under 1 degree steps to the right, anything else to
    // the left. With deltaX 0.4, a leg at x 2 goes to 2.4 unturned and to 1.6 when turned by 180.
    const float sign = std::abs(transform().eulerAngles().y) < 1 ? 1.0f : -1.0f;
    engine::Vec3 p = transform().position();
    p.x += deltaX * sign;
    transform().setPosition(p);
}

void PloffLeg::Hide() {
    traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

void PloffLeg::MakeSwordSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeSwordSound();
}

} // namespace game
