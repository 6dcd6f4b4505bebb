/*
 * Runs the generic skills from cast to blow. A cast asks for a living fighter, plays an animation
 * state by name and calls the fighter's UseSkill; the rest happens when that state calls back.
 * StartMove and FinishMove open and close the span in which Update moves and strikes, while
 * GenSkillEffect and ShowStrikeLook bring the effects. The Start methods resolve the `look` names
 * once and report unknown ones as data errors, leaving the skill usable.
 */
#include "skills/skill_scripts.h"

#include "core/game_state_manager.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "player/detector_collision.h"
#include "player/player_controller.h"
#include "presentation/effects_helper.h"
#include "presentation/sound_manager.h"
#include "skills/bolt_looks.h"
#include "skills/fast_move_look.h"
#include "skills/skill_object_kinds.h"
#include "skills/skill_strike.h"
#include "skills/strike_looks.h"

namespace game {

namespace {
// Null for a defeated fighter as well as a missing one, so callers need a single test.
PlayerController* livingFighter() {
    PlayerController* p = skillFighter();
    return p && !p->isDie ? p : nullptr;
}
SoundManager* sound() { return SoundManager::Instance.get(); }
// Paused or over: the world stands still behind the panel. (The tutorial plays in no state of a
// match, and its last enemy falls to a dash.)
bool heldBehindAPanel() {
    const GameState s = GameStateManager::Instance()->gameState;
    return s == GameState::Paused || s == GameState::GameOver;
}
SpecialEffectsHelper* effects() { return SpecialEffectsHelper::Instance.get(); }

// The moving strike of both dashing skills: move along the facing, probe, strike what is on it.
template <class Strike>
void moveAndStrike(engine::Component& self, float speed, float length, Strike&& strike) {
    // With no living fighter the skill's own object is moved instead, and the function returns
    // before any strike.
    PlayerController* p = livingFighter();
    engine::Transform& t = p ? p->movingObject().transform : self.transform();
    // right() follows the facing, so a positive speed serves both sides: 10 over a 0.02 s frame
    // moves 0.2 units.
    t.setPosition(t.position() + t.right() * (speed * self.engine().time.deltaTime));
    if (!p) return;
    ProbedEnemies found = probeEnemies(*p, facingOf(*p), length);
    // Each reference is resolved at its turn, and one that is empty by then is skipped.
    for (int i = 0; i < found.count; ++i)
        if (AbstractEnemyScript* enemy = found.enemies[size_t(i)].get()) strike(*enemy);
}

AbstractEnemyScript* enemyOf(const engine::Collision2D& collision) {
    // The collider can be null, and an object tagged "Enemy" may still lack the script; both give
    // null, which callers test.
    engine::GameObject* o = collision.collider ? &collision.collider->gameObject() : nullptr;
    if (!o || o->tag != "Enemy") return nullptr;
    return o->GetComponent<AbstractEnemyScript>();
}
} // namespace

// ---- Skill1Script ----

void Skill1Script::describe(engine::TypeBuilder<Skill1Script>& t) {
    t.base<AbstractSkill1>()
        .field("name", &Skill1Script::name)
        .field("skillEffect", &Skill1Script::skillEffect)
        .field("skillTransform", &Skill1Script::skillTransform)
        .field("look", &Skill1Script::look)
        .op("GenSkillEffect", &Skill1Script::GenSkillEffect);
}

void Skill1Script::Start() {
    if (look.empty()) return;
    // lookClip_ is filled only for a known look; left empty, it makes GenSkillEffect play the
    // plain lightning's sound.
    if (const BoltLook* own = findBoltLook(look)) {
        lookClip_ = engine::ClipRef{std::string(own->clip)};
        return;
    }
    engine().reportDataError({templateFileOf(gameObject()), gameObject().path(), "Skill1Script.look",
                              "\"" + look +
                                  "\" is no look of skill 1's bolt (see skills/bolt_looks.cpp): "
                                  "the skill plays the plain lightning's sound"});
    // Cleared so that the trace in GenSkillEffect says "lightning", matching the sound that is
    // played.
    look.clear();
}

void Skill1Script::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    // Routines still waiting in other slots end here, so none is left to play "Idle" at the wrong
    // moment of this skill.
    StopOtherSkillThread();
    play(name);
    p->UseSkill();
}

void Skill1Script::GenSkillEffect() {
    // The sound comes before the bolt is made, so it does not depend on instantiate giving an
    // object.
    if (SoundManager* s = sound()) {
        if (lookClip_.empty())
            s->MakeLightingSound();
        else
            s->MakeNormalSound(lookClip_);
    }
    // Without a skillTransform the bolt appears at the skill's own position and rotation.
    engine::GameObject* at = skillTransform.get();
    engine::Transform& from = at ? at->transform : transform();
    // The bolt is a flash: it goes after a moment of game time (longer in the slow motion).
    engine::GameObject* bolt = engine().instantiate(skillEffect, from.position(), from.eulerAngles());
    if (!bolt) return;
    engine().destroy(bolt, 0.5f);
    if (!engine().tracing()) return;
    engine()
        .traceLine("directionalSkill")
        .text("skill", "Skill1Script")
        .text("side", bolt->transform.right().x < 0 ? "left" : "right")
        .text("object", bolt->name)
        .number("x", bolt->transform.position().x)
        .text("look", look.empty() ? "lightning" : look);
}

// ---- Skill2Script ----

void Skill2Script::describe(engine::TypeBuilder<Skill2Script>& t) {
    t.base<AbstractSkill2>()
        .field("name", &Skill2Script::name)
        .field("skillMoveSpeed", &Skill2Script::skillMoveSpeed)
        .field("skillAttackLength", &Skill2Script::skillAttackLength)
        .field("dustTransform", &Skill2Script::dustTransform)
        .field("effect", &Skill2Script::effect)
        .op("UseSkillLeft", &Skill2Script::UseSkillLeft)
        .op("UseSkillRight", &Skill2Script::UseSkillRight)
        .op("StartMove", &Skill2Script::StartMove)
        .op("FinishMove", &Skill2Script::FinishMove)
        .op("GenDustEffect", &Skill2Script::GenDustEffect);
}

void Skill2Script::Awake() {
    // The base Awake must be called: it fetches the animator and registers this slot as the
    // family's instance.
    AbstractSkill2::Awake();
    detector = gameObject().GetComponent<DetectorCollision>();
}

void Skill2Script::Update() {
    // Called before the moving test, because the stand-still variant needs it while isSkillMoving
    // is false.
    realTime_.follow(animator.get());
    if (!isSkillMoving) return;
    moveAndStrike(*this, skillMoveSpeed, skillAttackLength, [](AbstractEnemyScript& enemy) {
        if (SoundManager* s = sound()) s->MakeNormalSound(s->sword);
        if (SpecialEffectsHelper* fx = effects()) fx->GenSwordSkillEffect(&enemy.gameObject());
        enemy.DieBySkill();
    });
}

void Skill2Script::OnCollisionEnter(const engine::Collision2D& collision) {
    // Contacts outside the move are ignored. During it, touching an enemy calls Die() on it,
    // besides what the probe strikes in Update.
    if (!isSkillMoving) return;
    if (AbstractEnemyScript* enemy = enemyOf(collision)) enemy->Die();
}

void Skill2Script::UseSkillLeft() {
    PlayerController* p = livingFighter();
    if (!p) return;
    TurnLeft();
    // The fighter's own pending return to idle is stopped before the state starts, so it cannot
    // break into the move.
    p->StopAutoReturnThread();
    play(name);
    p->UseSkill();
}

void Skill2Script::UseSkillRight() {
    PlayerController* p = livingFighter();
    if (!p) return;
    TurnRight();
    p->StopAutoReturnThread();
    play(name);
    p->UseSkill();
}

void Skill2Script::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    StopOtherSkillThread();
    play(name);
    // On game time its animation would stand still with the world until a pause and resume.
    realTime_.switchOn(animator.get());
    // Scale 0 stops game time. This class does not start it again, so the state just played must
    // carry an event that does.
    setSkillTimeScale(engine(), 0);
    if (engine::GameObject* e = effect.get()) e->setActive(true);
    if (SoundManager* s = sound()) s->MakeNormalSound(s->sealSound);
    p->UseSkill();
}

void Skill2Script::GenDustEffect() {
    SpecialEffectsHelper* fx = effects();
    engine::GameObject* at = dustTransform.get();
    // Both the helper and the place are needed; missing either, the event shows no dust and the
    // skill goes on.
    if (!fx || !at) return;
    fx->DustEffect(at->transform.position(), at->transform.eulerAngles());
}

// ---- SkillFastMove ----

void SkillFastMove::describe(engine::TypeBuilder<SkillFastMove>& t) {
    t.base<Skill2>()
        .field("skillMoveSpeed", &SkillFastMove::skillMoveSpeed)
        .field("skillAttackLength", &SkillFastMove::skillAttackLength)
        .field("look", &SkillFastMove::look)
        .op("StartMove", &SkillFastMove::StartMove)
        .op("FinishMove", &SkillFastMove::FinishMove);
}

void SkillFastMove::Awake() {
    // Skill2::Awake fetches the animator and makes this dash the instance of the named-state
    // family.
    Skill2::Awake();
    detector = gameObject().GetComponent<DetectorCollision>();
}

void SkillFastMove::Start() {
    if (look.empty()) return;
    if (!findFastMoveLook(look)) {
        engine().reportDataError(
            {templateFileOf(gameObject()), gameObject().path(), "SkillFastMove.look",
             "\"" + look + "\" is no dash look (" + knownFastMoveLooks() + "): the dash plays without one"});
        // The unknown name stays in look; the dash itself is unaffected, since Update does not
        // read it.
        return;
    }
    wearFastMoveLook(*this, *findFastMoveLook(look));
}

// Every frame of the move: 2 damage to every enemy in reach, until it dies and drops off the probe.
// Behind the pause or game-over panel the dash holds still and strikes nothing; the defeat, whose
// "Dying" cuts the state before its FinishMove, ends it where it is (the body's flight is the
// defeat's own).
void SkillFastMove::Update() {
    if (!isSkillMoving) return;
    if (!livingFighter()) {
        // Cleared rather than just skipped, so the dash stays ended until StartMove opens a new
        // one.
        isSkillMoving = false;
        return;
    }
    // isSkillMoving stays true here, so the dash goes on from the same place once play resumes.
    if (heldBehindAPanel()) return;
    moveAndStrike(*this, skillMoveSpeed, skillAttackLength, [](AbstractEnemyScript& enemy) {
        if (SoundManager* s = sound()) s->MakeRandomHitSound();
        if (SpecialEffectsHelper* fx = effects()) fx->GenRandomSkillEffect(&enemy.gameObject());
        enemy.Die(2);
    });
}

void SkillFastMove::OnCollisionEnter(const engine::Collision2D& collision) {
    if (!isSkillMoving) return;
    if (AbstractEnemyScript* enemy = enemyOf(collision)) enemy->Die();
}

// ---- Skill3Script, SkillCenterScript ----

void Skill3Script::describe(engine::TypeBuilder<Skill3Script>& t) {
    t.base<AbstractSkill3>()
        .field("name", &Skill3Script::name)
        .field("look", &Skill3Script::look)
        .op("ShowStrikeLook", &Skill3Script::ShowStrikeLook);
}

void Skill3Script::Start() {
    // look_ is null both for an empty name and for an unknown one; only the second is reported
    // below.
    look_ = look.empty() ? nullptr : findStrikeLook(look);
    if (look.empty() || look_) return;
    engine().reportDataError({templateFileOf(gameObject()), gameObject().path(), "Skill3Script.look",
                              "\"" + look +
                                  "\" is no strike look (skills/strike_looks.cpp lists them): the " +
                                  "skill strikes without one"});
}

void Skill3Script::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    StopOtherSkillThread();
    p->UseSkill();
    // withSuper turns "Skill3" into "Skill3Super" while the fighter is in the super state, so the
    // animator needs a state for each.
    play(withSuper(name));
}

void Skill3Script::ShowStrikeLook() {
    if (look_) showStrikeLook(*this, *look_);
}

void SkillCenterScript::describe(engine::TypeBuilder<SkillCenterScript>& t) {
    t.base<AbstractSkillCenter>().field("name", &SkillCenterScript::name);
}

void SkillCenterScript::UseSkill() {
    PlayerController* p = livingFighter();
    if (!p) return;
    StopOtherSkillThread();
    // The plain name is played in the super state too, unlike in Skill3Script.
    play(name);
    p->UseSkill();
}

} // namespace game
