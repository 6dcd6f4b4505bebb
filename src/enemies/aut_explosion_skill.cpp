/*
 * Flies a bomb from its shooter towards the fighter and ends it by a blast, by age or by leaving
 * the view. BombRack keeps a limited number of bombs for reuse: Fire wakes an idle one or creates
 * another, and PutAway switches a kept bomb off or destroys one no rack keeps. kept_ links the
 * two, and Rearm resets the state of a flight, so anything added to that state has to be reset
 * there too.
 */
#include "enemies/aut_explosion_skill.h"

#include "enemies/enemy_step.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/abstract_player_controller.h"
#include "presentation/sound_manager.h"

namespace game {

using engine::Vec3;

engine::GameObject* BombRack::Fire(engine::Engine& engine, const std::string& shooter,
                                   const engine::TemplateRef& bomb, Vec3 position, Vec3 rotation,
                                   const std::string& side) {
    for (const engine::Ref<AutExplosionSkill>& kept : bombs_) {
        AutExplosionSkill* b = kept.get();
        // An inactive object marks a bomb as free; one still flying or exploding is passed over.
        if (!b || b->gameObject().activeSelf()) continue;
        engine::GameObject& shot = b->gameObject();
        shot.transform.setPosition(position);
        shot.transform.setEulerAngles(rotation);
        shot.setActive(true);
        b->firedBy_ = shooter;
        engine.sendMessage(shot, "SetSide", side);
        // Comes after the position and side are set, because Rearm traces both; earlier, it would
        // write those of the previous flight.
        b->Rearm();
        return &shot;
    }
    engine::GameObject* shot = engine.instantiate(bomb, position, rotation);
    if (!shot) return nullptr; // instantiate has said why
    if (auto* b = shot->GetComponent<AutExplosionSkill>()) {
        b->firedBy_ = shooter;
        // A rack full of bombs still in flight fires a new one that goes for good when done.
        for (engine::Ref<AutExplosionSkill>& kept : bombs_)
            if (!kept) {
                kept = b;
                b->kept_ = true;
                break;
            }
        // Reached with kept_ still false only when no empty slot took the bomb. Reserving kKept
        // places at once lets the list grow to its limit without allocating again.
        if (!b->kept_ && bombs_.size() < kKept) {
            if (bombs_.capacity() < kKept) bombs_.reserve(kKept);
            bombs_.emplace_back(b);
            b->kept_ = true;
        }
    }
    engine.sendMessage(*shot, "SetSide", side); // it starts, and says it was fired, next frame
    return shot;
}

void BombRack::Release(engine::Engine& engine) {
    for (engine::Ref<AutExplosionSkill>& kept : bombs_) {
        if (AutExplosionSkill* b = kept.get()) {
            // A bomb still active destroys itself in PutAway once this is false. An idle one has
            // already been put away, so it is destroyed here.
            b->kept_ = false;
            if (!b->gameObject().activeSelf()) engine.destroy(&b->gameObject());
        }
        kept = {};
    }
}

void AutExplosionSkill::describe(engine::TypeBuilder<AutExplosionSkill>& t) {
    t.base<AbstractEnemyScript>()
        .field("rayOrigion", &AutExplosionSkill::rayOrigion)
        .field("health", &AutExplosionSkill::health)
        .field("currentDirection", &AutExplosionSkill::currentDirection)
        .field("currentSide", &AutExplosionSkill::currentSide)
        .field("moveSpeedX", &AutExplosionSkill::moveSpeedX)
        .field("moveSpeedY", &AutExplosionSkill::moveSpeedY)
        .field("hasExplore", &AutExplosionSkill::hasExplore)
        .field("attackLength", &AutExplosionSkill::attackLength)
        .field("lifeTime", &AutExplosionSkill::lifeTime)
        .op("SetSide", &AutExplosionSkill::SetSide)
        .op("ChangeDirection", &AutExplosionSkill::ChangeDirection)
        .op("ChangeTag", &AutExplosionSkill::ChangeTag);
}

void AutExplosionSkill::Start() {
    sprite_ = gameObject().GetComponentInChildren<engine::Renderer>(true);
    // The first flight is armed here; for a reused bomb Fire calls Rearm itself.
    Rearm();
}

void AutExplosionSkill::Rearm() {
    hasExplore = false;
    ended_ = false;
    removing_ = false;
    seen_ = false;
    // Undoes the "Enemy_Die" of the last blast. currentSide and firedBy_ are left as they are,
    // since Fire sets them before calling this.
    gameObject().tag = "Enemy";
    if (engine::Animator* a = animator.get()) a->Play("Flying");
    bornAt_ = engine().time.time;
    engine()
        .traceLine("bomb")
        .text("what", "fired")
        .number("x", transform().position().x)
        .text("from", currentSide);
}

// Replaces the base's timed destroy with a time stamp that Update checks, so a kept bomb survives.
// After a blast this call is what gets the bomb put away, because Update skips the age and view
// checks once hasExplore is set. Repeated calls do not push the time back.
void AutExplosionSkill::Remove() {
    if (removing_) return;
    removing_ = true;
    putAwayAt_ = engine().time.time + time_remove;
}

void AutExplosionSkill::PutAway() {
    removing_ = false;
    if (kept_)
        gameObject().setActive(false);
    else
        engine().destroy(&gameObject()); // no shooter keeps it: nothing will fire it again
}

void AutExplosionSkill::SetSide(const std::string& side) {
    currentSide = side;
    // Away from the side it was fired from: towards the fighter.
    ChangeDirection(side == "right" ? "left" : "right");
    transform().setEulerAngles({0, side == "right" ? 180.0f : 0.0f, 0});
}

void AutExplosionSkill::ChangeDirection(const std::string& direction) { currentDirection = direction; }

void AutExplosionSkill::Update() {
    if (removing_) {
        // Its blast has faded: put away (a stamp, not a routine: a rack fires the bomb again).
        if (engine().time.time >= putAwayAt_) PutAway();
        return;
    }
    const float dt = engine().time.deltaTime;
    if (!hasExplore) {
        Vec3 p = transform().position();
        // Fired from the "right", a bomb heads "left": a moveSpeedX of 4 over a 0.05 second frame
        // changes x by -0.2.
        const float along = currentDirection == "left" ? -1.0f : 1.0f; // its own x axis, turned with it
        p.x += moveSpeedX * along * dt;
        p.y += moveSpeedY * dt;
        transform().setPosition(p);
        // No blast is shown at the end of its life, so the bomb is put away at once, without the
        // time_remove wait.
        if (engine().time.time - bornAt_ >= lifeTime) {
            Ended("lifetime");
            PutAway();
            return;
        }
        // Out of the view it was seen in: nobody can meet it there any more.
        if (const engine::Renderer* r = sprite_.get()) {
            if (r->isVisible()) {
                seen_ = true;
            } else if (seen_) {
                // Needs seen_, so a bomb fired from outside the view is not put away before it has
                // come in.
                Ended("view");
                PutAway();
                return;
            }
        }
    }
    engine::GameObject* origin = rayOrigion.get();
    // The ray follows currentSide, not currentDirection: ChangeDirection alone turns the flight
    // but not the probe.
    Probe(origin ? origin->transform.position() : transform().position(),
          currentSide == "right" ? -1.0f : 1.0f, attackLength,
          engine::layerBit(engine::Layer::Fighter) | engine::layerBit(engine::Layer::SkillObject));
    if (hits.empty() || hasExplore) return;
    for (const engine::Ref<engine::Collider2D>& hit : hits) {
        engine::Collider2D* c = hit.get();
        if (!c) continue;
        const std::string& tag = c->gameObject().tag;
        // The nearest hit with either tag decides, and the return below ends the search. A skill
        // object in front of the fighter therefore takes the blast, and the fighter is not hurt.
        if (tag != "Player" && tag != "Skill") continue;
        Explode(tag == "Player" ? "fighter" : "skill");
        if (SoundManager* sound = SoundManager::Instance.get()) sound->MakeExplosionSound();
        // The blow is put down to the shooter; a bomb with no shooter recorded goes by its own
        // object's name.
        if (tag == "Player") tellBlow(engine(), firedBy_.empty() ? gameObject().name : firedBy_);
        if (tag == "Player")
            if (auto* fighter = c->gameObject().GetComponent<AbstractPlayerController>())
                fighter->Die(currentSide);
        return;
    }
}

// Every kind of strike sets the bomb off, whatever the damage. None of the three calls RealDie, so
// a bomb shot down adds no kill to the wave or the score.
void AutExplosionSkill::Die() { Explode("struck"); }
void AutExplosionSkill::Die(int) { Explode("struck"); }
void AutExplosionSkill::DieBySkill() { Explode("struck"); }

void AutExplosionSkill::Explode(const char* cause) {
    // One blast per flight: a strike and a probe hit in the same frame play the animation and
    // trace the end once.
    if (hasExplore) return;
    hasExplore = true;
    gameObject().tag = "Enemy_Die";
    if (engine::Animator* a = animator.get()) a->Play("Explosion");
    Ended(cause);
}

void AutExplosionSkill::ChangeTag() { gameObject().tag = "Enemy_Die"; }

void AutExplosionSkill::Ended(const char* cause) {
    // Keeps one "ended" line for each "fired" line, with the first cause winning, until Rearm
    // clears the flag.
    if (ended_) return;
    ended_ = true;
    engine()
        .traceLine("bomb")
        .text("what", "ended")
        .number("x", transform().position().x)
        .text("cause", cause);
}

} // namespace game
