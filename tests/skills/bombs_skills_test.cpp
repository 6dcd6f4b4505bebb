// The bombardment (fighter 7, NaemorSkillCenter and its MiniBomb), the heal (fighter 8,
// NaemorHealSkill) and the explosion (fighter 10, ZanthExplosion and its ZanthExplosionBomb):
// their timings, the blows they let through, and the faults mended on the way (bombs striking
// after a defeat, a vanished fighter taken for a defeated one).
#include "core/game_state_manager.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "presentation/sound_manager.h"
#include "skills/mini_bomb.h"
#include "skills/naemor_skill_center.h"
#include "skills/skill_support.h"
#include "skills/zanth_explosion.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kBombardier = 7, kHealer = 8, kExploder = 10;

// A press on the centre button of a match where the fighter takes blows (the "skills" scenario
// would make it invincible and hide what the skills do to that).
bool castCentre(SkillMatch& m, int fighter) {
    if (!m.start(fighter)) return false;
    m.readyAll();
    return m.press("SkillCenter") && m.fighter().isUsingSkill;
}

// A blow on the fighter as an enemy's strike lands; true when it cost a health point.
bool blowLands(SkillMatch& m) {
    const int before = m.fighter().currentHealth;
    m.fighter().Die("left");
    return m.fighter().currentHealth < before;
}

GameState gameState() { return GameStateManager::Instance()->gameState; }

} // namespace

TEST(Bombardment, SlowsTimeForItsRealSecondsAndKeepsTheFighterOutOfReachUntilAfterItsEnd) {
    SkillMatch m;
    ASSERT_TRUE(castCentre(m, kBombardier));
    auto& skill = *m.fighter().gameObject().GetComponent<NaemorSkillCenter>();
    const double startedAt = m.h.engine().time.unscaledTime;
    EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 0.2f);
    EXPECT_FALSE(m.fighter().canGetHit);
    EXPECT_STREQ(m.fighter().lastingSkill, "NaemorSkillCenter");

    ASSERT_TRUE(m.h.stepUntil([&] { return m.state() == "Skill3End"; }, 5));
    EXPECT_NEAR(m.h.engine().time.unscaledTime - startedAt, skill.skillCenterTime, 0.05)
        << "the slow motion lasts skillCenterTime real seconds";
    EXPECT_GT(m.h.eventCount("spawn"), 4) << "a bomb at each beat of the loop";
    EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 1.0f);
    EXPECT_FALSE(blowLands(m)) << "still out of reach as the skill ends";

    const double endedAt = m.h.engine().time.unscaledTime;
    ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().canGetHit; }, 2));
    EXPECT_NEAR(m.h.engine().time.unscaledTime - endedAt, skill.delayBeforeCanGetHit, 0.05);
    EXPECT_TRUE(blowLands(m));
    EXPECT_EQ(m.fighter().lastingSkill, nullptr);
}

TEST(Bombardment, TapsTurnTheFighterWhileItLasts) {
    SkillMatch m;
    ASSERT_TRUE(castCentre(m, kBombardier));
    ASSERT_EQ(m.fighter().currentDirection, "right");
    m.h.stepSeconds(0.6);
    m.h.tap(200, 300); // the left half, above the buttons
    m.h.step(2);
    EXPECT_EQ(m.fighter().currentDirection, "left");
    EXPECT_TRUE(m.fighter().isUsingSkill) << "a tap turns, it does not dash";
}

// Mended: bombs left lying when the fighter fell went off and killed after the score was saved.
TEST(Bombardment, BombsStillLyingAtTheDefeatStrikeNoOne) {
    SkillMatch m;
    ASSERT_TRUE(castCentre(m, kBombardier));
    ASSERT_TRUE(m.h.stepUntil([&] { return m.h.eventCount("spawn") >= 2; }, 2));
    for (float d : {1.5f, 2.0f, 2.5f, 3.0f}) ASSERT_TRUE(m.enemy(true, d));
    m.defeat();
    EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 1.0f);
    const int kills = m.h.eventCount("kill");
    m.h.stepSeconds(1.5);
    EXPECT_EQ(m.h.eventCount("kill"), kills);
    EXPECT_EQ(m.h.find("MiniBomb"), nullptr) << "the bombs still go away";
}

// A bomb whose blast covers an enemy hurts it on every physics step, not once.
TEST(MiniBomb, DealsTwoDamageOnEveryPhysicsStepAnEnemyStaysInsideItsBlast) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kBombardier, "skills"));
    EnemyScript* enemy = m.enemy(true, 6);
    ASSERT_TRUE(enemy);
    enemy->health = 40;
    enemy->deltaXPullback = 0; // stays inside while it is stunned
    const Vec3 at = enemy->transform().position();
    GameObject* bomb = m.h.engine().instantiate(TemplateRef{"skill_mini_bomb"}, at, {});
    ASSERT_TRUE(bomb);
    bomb->GetComponent<MiniBomb>()->moveSpeed = 0;
    int steps = 0, hitsBefore = m.h.eventCount("skillObject");
    bool blasting = false;
    Ref<GameObject> alive = bomb;
    while (alive && m.h.engine().time.unscaledTime < 3) {
        const double fixedBefore = m.h.engine().time.fixedTime;
        m.h.step();
        auto* b = alive ? alive->GetComponent<MiniBomb>() : nullptr;
        // Steps in which the blast was on from the start to the end of the frame.
        const bool on = b && b->hasExplosion;
        if (blasting && on) steps += int(std::lround((m.h.engine().time.fixedTime - fixedBefore) / 0.02));
        blasting = on;
    }
    EXPECT_FALSE(alive) << "the bomb's animation removes it";
    const int lost = 40 - enemy->health;
    EXPECT_GE(steps, 4);
    EXPECT_GE(lost, 2 * steps) << "2 damage on every physics step inside";
    EXPECT_EQ(lost % 2, 0);
    EXPECT_GT(m.h.eventCount("skillObject"), hitsBefore);
}

// The heal adds a point when one is missing and never above the maximum; the sound and the glow
// come either way.
TEST(Heal, AddsOnePointUpToTheMaximumAndAlwaysPlaysItsSoundAndGlow) {
    struct Case {
        int missing;
        int gained;
    };
    for (const Case c : {Case{2, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.missing);
        SkillMatch m;
        ASSERT_TRUE(m.start(kHealer));
        PlayerController& p = m.fighter();
        p.currentHealth = p.maxHealth - c.missing;
        const int before = p.currentHealth;
        GameObject* glow = m.h.find("Fighters/Fighter8/HealEffect");
        ASSERT_TRUE(glow);
        m.readyAll();
        ASSERT_TRUE(m.press("SkillCenter"));
        m.h.step(); // its first event
        EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 0.2f);
        const size_t sounds = m.soundsPlayed();
        ASSERT_TRUE(m.h.stepUntil([&] { return m.h.eventCount("heal") > 0; }, 2));
        EXPECT_EQ(p.currentHealth, before + c.gained);
        EXPECT_TRUE(glow->activeSelf());
        bool healSound = false;
        for (size_t i = sounds; i < m.soundsPlayed(); ++i)
            healSound = healSound || m.h.audio().played[i].clip == SoundManager::Instance->heal.name;
        EXPECT_TRUE(healSound);
        ASSERT_TRUE(m.waitFree());
        EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 1.0f);
    }
}

// Mended: the explosion used to mark the fighter defeated to let blows pass; now it only vanishes.
TEST(Explosion, AVanishedFighterIsOutOfReachAndIgnoresPressesYetIsNotDefeated) {
    SkillMatch m;
    ASSERT_TRUE(castCentre(m, kExploder));
    ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().isVanished; }, 2));
    EXPECT_FALSE(m.fighter().isDie);
    EXPECT_FALSE(blowLands(m));
    EXPECT_FALSE(m.fighter().isDie);
    m.readyAll();
    const size_t sounds = m.soundsPlayed();
    const int refused = m.h.eventCount("refused"), casts = m.h.eventCount("skill");
    ASSERT_TRUE(m.press("Skill1Left"));
    EXPECT_EQ(m.soundsPlayed(), sounds) << "ignored silently";
    EXPECT_EQ(m.h.eventCount("refused"), refused + 1);
    EXPECT_EQ(m.h.eventCount("skill"), casts);
    m.h.stepSeconds(0.5);
    EXPECT_EQ(gameState(), GameState::Playing);

    ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isVanished; }, 2));
    EXPECT_TRUE(m.fighter().sprite->enabled());
    ASSERT_TRUE(m.waitFree());
    EXPECT_TRUE(blowLands(m));
}

TEST(Explosion, ItsBlastKillsEveryEnemyAlongItOnBothSides) {
    SkillMatch m;
    ASSERT_TRUE(m.start(kExploder, "skills"));
    std::vector<Ref<EnemyScript>> near, far;
    for (bool right : {false, true}) {
        near.emplace_back(m.enemy(right, 4.2f));
        far.emplace_back(m.enemy(right, 6.5f));
    }
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.waitFree());
    for (auto& e : near) EXPECT_TRUE(!e || e->deathReported());
    for (auto& e : far) EXPECT_TRUE(e && !e->deathReported()) << "beyond the blast";
}

// The fighter always comes back: a pause holds the vanishing and the return with it, and states
// played over the explosion before "Appear" bring the fighter back at once.
TEST(Explosion, TheFighterAlwaysAppearsAgain) {
    {
        SkillMatch m;
        ASSERT_TRUE(castCentre(m, kExploder));
        ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().isVanished; }, 2));
        ASSERT_TRUE(m.h.click("Canvas/Pause"));
        m.h.stepSeconds(3);
        EXPECT_TRUE(m.fighter().isVanished) << "the pause holds the skill where it was";
        ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
        ASSERT_TRUE(m.h.stepUntil([&] { return !m.fighter().isVanished; }, 2));
        EXPECT_TRUE(m.waitFree());
    }
    {
        SkillMatch m;
        ASSERT_TRUE(castCentre(m, kExploder));
        ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().isVanished; }, 2));
        m.animator().Play("Idle"); // anything that cuts the skill's states short
        m.h.step();
        EXPECT_FALSE(m.fighter().isVanished);
        EXPECT_TRUE(m.fighter().sprite->enabled());
    }
}

// Broken skill data is a data error naming the fighter's file and the field, and the skill then
// brings nothing out rather than a wrong object.
TEST(BombSkillData, MissingOrWrongObjectsAreDataErrorsNamingTheField) {
    SkillMatch m;
    ASSERT_TRUE(m.start(0, "skills"));
    GameObject& f = m.fighter().gameObject();
    auto* unset = f.AddComponent<NaemorSkillCenter>();
    auto* wrongKind = f.AddComponent<NaemorSkillCenter>();
    wrongKind->miniBomb = TemplateRef{"skill_crescent"}; // hides for reuse: no spawned copy
    wrongKind->miniBombTransform = Ref<GameObject>(&f);
    f.AddComponent<ZanthExplosion>();
    const size_t before = m.h.engine().dataErrors().size();
    m.h.step();
    std::vector<std::string> fields;
    for (size_t i = before; i < m.h.engine().dataErrors().size(); ++i) {
        const DataError& d = m.h.engine().dataErrors()[i];
        EXPECT_EQ(d.file, "templates/" + f.templateName() + ".json");
        fields.push_back(d.field);
    }
    EXPECT_EQ(fields,
              (std::vector<std::string>{"NaemorSkillCenter.miniBomb", "NaemorSkillCenter.miniBombTransform",
                                        "NaemorSkillCenter.miniBomb", "ZanthExplosion.explosionObject"}));
    const int spawned = m.h.eventCount("spawn");
    unset->SumonMiniBomb();
    wrongKind->SumonMiniBomb();
    m.h.step();
    EXPECT_EQ(m.h.eventCount("spawn"), spawned);
}

// The skills slow time and run their fighter's animation on real time, as the fighter's
// SkillHelper does; two holders of one animation once left it stopped after a pause.
TEST(Bombardment, APauseHoldsTheSkillAndItGoesOnAfterwards) {
    for (int fighter : {kBombardier, kHealer}) {
        SCOPED_TRACE(fighter);
        SkillMatch m;
        ASSERT_TRUE(castCentre(m, fighter));
        m.h.stepSeconds(0.5);
        ASSERT_TRUE(m.fighter().isUsingSkill);
        ASSERT_TRUE(m.h.click("Canvas/Pause"));
        m.h.stepSeconds(3);
        EXPECT_TRUE(m.fighter().isUsingSkill) << "held behind the panel";
        ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
        EXPECT_TRUE(m.waitFree()) << "the skill ends after the pause";
        EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 1.0f);
    }
}
