/*
 * Carries one beam copy from its first width to its removal. Awake measures the body's collider
 * and judges the settings, Start removes a copy that failed, and Update then lengthens the body
 * and moves the cap until currentSize reaches maxSize. Contacts are passed on as kills until
 * destroyCopy sets gone_, after which further updates and contacts do nothing.
 */
#include "skills/orvel_skill_object.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "skills/beam_geometry.h"
#include "skills/skill_object_contact.h"

namespace game {

void OrvelSkillObject::describe(engine::TypeBuilder<OrvelSkillObject>& t) {
    t.base<engine::Component>()
        .field("speed", &OrvelSkillObject::speed)
        .field("origionPosition", &OrvelSkillObject::origionPosition)
        .field("maxSize", &OrvelSkillObject::maxSize)
        .field("orvelEnd", &OrvelSkillObject::orvelEnd);
}

void OrvelSkillObject::Awake() {
    const auto* box = gameObject().GetComponent<engine::BoxCollider2D>();
    // Both sizes begin at the width measured before Update scales the body. Without a box they are
    // 0, which checkSettings refuses, so Update never divides by a zero startWidth.
    currentSize = startWidth = box ? worldWidthOf(*box) : 0;
    ready_ = checkSettings();
}

bool OrvelSkillObject::checkSettings() {
    const char* field = nullptr;
    const char* message = nullptr;
    if (startWidth <= 0) {
        field = "OrvelSkillObject";
        message = "the beam's body needs a BoxCollider2D with a width: it is what the beam grows from";
    } else if (!origionPosition) {
        field = "OrvelSkillObject.origionPosition";
        message = "the beam needs its fixed start";
    } else if (speed <= 0) {
        field = "OrvelSkillObject.speed";
        message = "must be above 0, or the beam would never reach maxSize and never end";
    } else if (maxSize <= startWidth) {
        field = "OrvelSkillObject.maxSize";
        message = "must be larger than the body's own width, or the beam ends before it shows";
    }
    if (!field) return true;
    engine().reportDataError({templateFileOf(gameObject()), gameObject().path(), field, message});
    return false;
}

void OrvelSkillObject::Start() {
    if (engine().tracing()) traceSkillObject(*this, "spawned");
    // A copy set up wrong is taken away at once rather than left in play for ever.
    if (!ready_) destroyCopy("refused");
}

void OrvelSkillObject::Update() {
    if (!ready_ || gone_) return;
    // Tested before growing, so the beam keeps its full length until the next update. From width 1
    // to maxSize 10 at 0.2 a frame takes about 45 updates at time scale 1.
    if (currentSize >= maxSize) {
        destroyCopy("maxSize");
        return;
    }
    currentSize += speed * engine().time.timeScale();
    engine::Vec3 scale = transform().localScale();
    transform().setLocalScale({currentSize / startWidth, scale.y, scale.z});
    engine::GameObject* root = gameObject().parent();
    const float dir = beamDirectionOf(root ? *root : gameObject());
    const engine::Vec3 from = origionPosition->transform.position();
    // The body is scaled about its centre, so the centre moves by half the growth: from width 2 to
    // 5 it sits 1.5 ahead of the start with dir 1, and 1.5 the other way with dir -1.
    transform().setPosition({from.x + (currentSize - startWidth) / (2 * dir), from.y, 0});
    if (engine::GameObject* end = orvelEnd.get()) {
        engine::Vec3 at = end->transform.position();
        end->transform.setPosition({from.x + currentSize * dir, at.y, at.z});
    }
}

void OrvelSkillObject::OnTriggerEnter(engine::Collider2D& other) {
    if (gone_) return;
    strikeOnContact(*this, other, {SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::Hit1, false});
}

void OrvelSkillObject::destroyCopy(const char* cause) {
    gone_ = true;
    if (engine().tracing()) traceSkillObject(*this, "gone", cause);
    engine::GameObject* root = gameObject().parent();
    engine().destroy(root ? root : &gameObject());
}

} // namespace game
