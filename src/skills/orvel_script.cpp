/*
 * Stretches a beam from its start cap: each frame the body widens, the end cap is pushed out, and
 * a probe of fixed length kills along the way. Awake validates the parts and records their rest
 * pose; if that fails, ready_ stays false and the beam neither grows nor strikes. Growth is
 * measured from the world positions taken by takeStartPositions, which must therefore be taken
 * again at each showing and each turn. Hide puts the size back for the next cast.
 */
#include "skills/orvel_script.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "skills/beam_geometry.h"
#include "skills/lasting_skill.h"
#include "skills/skill_object_contact.h"

namespace game {

void OrvelScript::describe(engine::TypeBuilder<OrvelScript>& t) {
    t.base<engine::Component>()
        .field("orvelStart", &OrvelScript::orvelStart)
        .field("orvelMiddle", &OrvelScript::orvelMiddle)
        .field("orvelEnd", &OrvelScript::orvelEnd)
        .field("speed", &OrvelScript::speed)
        .field("rayOrigion", &OrvelScript::rayOrigion)
        .field("rayLength", &OrvelScript::rayLength)
        .op("Hide", &OrvelScript::Hide)
        .op("ChangeDirection", &OrvelScript::ChangeDirection);
}

// Stops at the first fault and reports that one alone. The order matters: the body must exist
// before its box is fetched, and the box before its width is read. The box found here is kept in
// box_ for the later measurements.
bool OrvelScript::readParts() {
    const char* field = !orvelStart    ? "orvelStart"
                        : !orvelMiddle ? "orvelMiddle"
                        : !orvelEnd    ? "orvelEnd"
                                       : nullptr;
    std::string message = field ? "the beam needs its start cap, body and end cap" : "";
    if (!field) box_ = orvelMiddle->GetComponent<engine::BoxCollider2D>();
    if (!field && !box_) {
        field = "orvelMiddle";
        message = "the beam's body needs a BoxCollider2D: its width is what the beam grows from";
    } else if (!field && (speed < 0 || rayLength < 0)) {
        field = speed < 0 ? "speed" : "rayLength";
        message = "must not be negative (the beam would shrink or probe backwards)";
    } else if (!field && worldWidthOf(*box_) <= 0) {
        field = "orvelMiddle";
        message = "the body's box has no width to grow from";
    }
    if (!field) return true;
    engine().reportDataError(
        {templateFileOf(gameObject()), gameObject().path(), std::string("OrvelScript.") + field, message});
    return false;
}

void OrvelScript::Awake() {
    ready_ = readParts();
    if (!ready_) return;
    // All three sizes start from the width as loaded; only currentOrvelSize grows, while the other
    // two stay as the references for scale and growth.
    currentOrvelSize = midWidth = originalMidWidth = worldWidthOf(*box_);
    restMiddle_ = orvelMiddle->transform.localPosition();
    restEnd_ = orvelEnd->transform.localPosition();
    // The caps turn with the beam, never on their own.
    orvelStart->transform.setLocalEulerAngles({});
    orvelEnd->transform.setLocalEulerAngles({});
    // Comes after the rest positions are saved, because it moves the parts back to them.
    takeStartPositions();
}

void OrvelScript::OnEnable() {
    if (!ready_) return;
    // The fighter may have moved or turned since the last cast.
    takeStartPositions();
    if (engine().tracing()) traceSkillObject(*this, "shown");
}

// Puts the body and end cap at rest first and only then reads their world x; read the other way
// round, the growth so far would be counted into the start. The current size is not touched, so a
// beam that turns keeps its length.
void OrvelScript::takeStartPositions() {
    orvelMiddle->transform.setLocalPosition(restMiddle_);
    orvelEnd->transform.setLocalPosition(restEnd_);
    startMidx = orvelMiddle->transform.position().x;
    startOrvelEndPosX = orvelEnd->transform.position().x;
    castDirection_ = beamDirectionOf(gameObject());
}

void OrvelScript::Update() {
    // The parts passed the check in Awake but may have been destroyed since, so they are tested on
    // every frame.
    if (!ready_ || !orvelMiddle || !orvelEnd || !box_) return;
    // A tap turned the fighter (and the beam with it): the beam leaves the hands on the new side,
    // as long as it had grown.
    if (beamDirectionOf(gameObject()) != castDirection_) takeStartPositions();
    grow();
    strikeAlongProbe();
}

void OrvelScript::grow() {
    // speed is added once per frame, weighted by the time scale and not by the frame's duration.
    // At a scale of 0 the beam stops growing.
    currentOrvelSize += speed * engine().time.timeScale();
    engine::Transform& body = orvelMiddle->transform;
    engine::Vec3 scale = body.localScale();
    // Size becomes a scale relative to the loaded width: from a width of 2, a size of 3 gives 1.5.
    // Only x changes, so the beam gets longer but not thicker.
    body.setLocalScale({currentOrvelSize / midWidth, scale.y, scale.z});
    currentBoxSize = worldWidthOf(*box_);
    const float dir = beamDirectionOf(gameObject());
    // Taken from the measured box and not from currentOrvelSize, so the parts follow the body's
    // real width.
    const float growth = currentBoxSize - originalMidWidth;
    // The body's centre moves by half the growth, so its back edge stays at the hands.
    body.setPosition({startMidx + growth / (2 * dir), body.position().y, 0});
    engine::Transform& end = orvelEnd->transform;
    // The end cap moves by the full growth. If the width goes from 2 to 3, the body's centre moves
    // 0.5 and the cap 1; facing left, both moves are negative.
    end.setPosition({startOrvelEndPosX + growth * dir, end.position().y, 0});
}

void OrvelScript::strikeAlongProbe() {
    // Only the blow is held back here; the beam has already grown for this frame.
    if (!lastingSkillMayStrike()) return;
    // Without a ray origin the probe starts from the beam object itself. Its length is rayLength
    // whatever the beam's drawn size.
    const engine::GameObject* from = rayOrigion ? rayOrigion.get() : &gameObject();
    const engine::Vec3 o = from->transform.position();
    const float dir = orvelStart ? beamDirectionOf(*orvelStart) : beamDirectionOf(gameObject());
    // The hit's sound and effect come before the kill.
    blast_.strike(*this, {o.x, o.y}, dir, rayLength,
                  {SkillBlow::Kill, SkillMark::RandomSkill, SkillSound::RandomHit, true, true});
}

// Resets the size and scale as well as the places, because OnEnable restores only the places;
// without this the next cast would start at the old length.
void OrvelScript::Hide() {
    if (ready_ && orvelMiddle && orvelEnd) {
        currentOrvelSize = originalMidWidth;
        engine::Transform& body = orvelMiddle->transform;
        body.setLocalScale({1, 1, body.localScale().z});
        body.setLocalPosition(restMiddle_);
        orvelEnd->transform.setLocalEulerAngles({});
        orvelEnd->transform.setLocalPosition(restEnd_);
    }
    // A beam that is already hidden is still reset above, but it is not traced or switched off
    // again.
    if (!gameObject().activeSelf()) return;
    if (engine().tracing()) traceSkillObject(*this, "hidden");
    gameObject().setActive(false);
}

void OrvelScript::ChangeDirection(const std::string& direction) {
    // Any other word leaves the facing as it is.
    if (direction != "left" && direction != "right") return;
    engine::Vec3 e = transform().eulerAngles();
    // Only the yaw is set. The next Update notices the changed direction and takes new start
    // positions.
    transform().setEulerAngles({e.x, direction == "left" ? 180.0f : 0.0f, e.z});
}

} // namespace game
