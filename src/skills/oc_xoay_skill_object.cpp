/*
 * Uncoils a chain of links step by step and hides it when all of them are moving. Awake checks the
 * setup and records the coiled pose, OnEnable restores that pose for each cast, and FixedUpdate
 * advances the chain. currentLength drives it all: it says how many links, counted from the end of
 * part, are moving now. The start values must be saved in Awake, since each cast overwrites the
 * live ones.
 */
#include "skills/oc_xoay_skill_object.h"

#include "skills/skill_object_kinds.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "skills/skill_object_contact.h"

namespace game {

void OcXoaySkillObject::describe(engine::TypeBuilder<OcXoaySkillObject>& t) {
    t.base<engine::Component>()
        .field("part", &OcXoaySkillObject::part)
        .field("widthOfPart", &OcXoaySkillObject::widthOfPart)
        .field("currentLength", &OcXoaySkillObject::currentLength)
        .field("size", &OcXoaySkillObject::size)
        .field("speed", &OcXoaySkillObject::speed);
}

// The checks form one chain, so only the first fault found is reported. Missing links are counted
// before the size is compared, and speed is tested as "not above 0" so that a NaN fails too.
bool OcXoaySkillObject::CheckLinks() {
    std::string field, message;
    int links = 0;
    for (const auto& link : part) links += link ? 1 : 0;
    if (links != int(part.size()))
        field = "part",
        message = "names " + std::to_string(part.size() - size_t(links)) + " link(s) that do not exist";
    else if (int(part.size()) != size)
        field = "part", message = "holds " + std::to_string(part.size()) + " links but size is " +
                                  std::to_string(size) + ": give the chain exactly size links";
    else if (currentLength < 1 || currentLength > size)
        field = "currentLength", message = "is " + std::to_string(currentLength) + ", outside 1.." +
                                           std::to_string(size) + " (the links moving at the start)";
    else if (!(speed > 0))
        field = "speed",
        message = "is " + std::to_string(speed) + ": the chain would never uncoil (give it above 0)";
    if (field.empty()) return true;
    const std::string file = templateFileOf(gameObject()), where = "OcXoaySkillObject." + field;
    for (const engine::DataError& known : engine().dataErrors()) // once per chain, not per look
        if (known.file == file && known.objectPath == gameObject().path() && known.field == where)
            return false;
    engine().reportDataError({file, gameObject().path(), where, message});
    return false;
}

void OcXoaySkillObject::Awake() {
    sound_ = CheckLinks();
    startLength_ = currentLength;
    coiled_.clear();
    // A missing link still gets an entry, which keeps coiled_ and part on the same indices.
    for (const auto& link : part) coiled_.push_back(link ? link->transform.localPosition() : engine::Vec3{});
}

void OcXoaySkillObject::OnEnable() {
    // Coiled again for this cast: a chain left uncoiled would hide at once and never work again.
    currentLength = startLength_;
    for (size_t i = 0; i < part.size() && i < coiled_.size(); ++i)
        if (engine::GameObject* link = part[i].get()) link->transform.setLocalPosition(coiled_[i]);
    traceSkillObject(*this, "spawned");
}

// Reduces the facing to a sign, so the same formulas serve both sides.
float OcXoaySkillObject::Ahead() const { return transform().right().x < 0 ? -1.0f : 1.0f; }

void OcXoaySkillObject::FixedUpdate() {
    if (!sound_) return; // reported when it loaded
    // Besides ending the cast, this keeps Uncoil within the array: with currentLength equal to
    // size, its index for the next link would be -1.
    if (currentLength >= size) {
        traceSkillObject(*this, "hidden");
        gameObject().setActive(false);
        return;
    }
    Uncoil(engine().time.fixedDeltaTime);
}

void OcXoaySkillObject::Uncoil(float step) {
    const float ahead = Ahead();
    for (int i = 1; i <= currentLength; ++i) {
        // Counts from the back, where the head is. With size 10 and currentLength 2, it moves
        // part[9] and then part[8].
        engine::GameObject* link = part[size_t(size - i)].get();
        if (!link) return; // a link destroyed under the chain: it stops where it is
        engine::Vec3 p = link->transform.position();
        link->transform.setPosition({p.x + speed * step * ahead, p.y, 0});
    }
    const engine::GameObject* last = part[size_t(size - currentLength)].get();
    // The first link still at rest: with size 10 and currentLength 2, last is part[8] and next is
    // part[7].
    const engine::GameObject* next = part[size_t(size - currentLength - 1)].get();
    // Multiplying by ahead makes the gap positive on either side. Facing left with last at 0.77
    // and next at 1.00, -0.23 times -1 gives 0.23, which is above 0.22, so the next link joins. At
    // most one link joins per physics step.
    if (last && next && (last->transform.position().x - next->transform.position().x) * ahead > widthOfPart)
        ++currentLength;
}

} // namespace game
