// The centre skills of fighters 15 (the ice sword), 16 (the spear storm) and 18 (the big ball), as
// they play: the centre button holds for the overridable family as for the others, refuses a busy
// fighter, the ice sword's bonus blades follow their chance, and the big ball explodes at its first
// enemy, kills what touches it until its blast dies down, and never outlives its lifetime.
#include "presentation/sound_manager.h"
#include "skills/bigball_ball.h"
#include "skills/ice_sword_bonus_script.h"
#include "skills/skill_slots.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct IceMatch : SkillMatch {
    GameObject* spawn(const char* name, float dx) {
        Vec3 p = fighter().transform().position();
        return h.engine().instantiate(TemplateRef{name}, {p.x + dx, p.y, 0}, {0, 0, 0});
    }
    int lines(const char* ev, const char* key, const char* value) {
        int n = 0;
        for (const auto& l : h.trace().lines())
            if (l.value("ev", "") == ev && l.value(key, "") == value) ++n;
        return n;
    }
    int centreRefused(const char* why) {
        int n = 0;
        for (const auto& l : h.trace().lines())
            if (l.value("ev", "") == "refused" && l.value("button", "") == "SkillCenter" &&
                l.value("why", "") == why)
                ++n;
        return n;
    }
};

struct Centre {
    int fighter;
    const char* state; // the skill's first state
};
const Centre kCentres[] = {{15, "IceSword"}, {16, "OstridStorm"}, {18, "BigballThrow"}};

// The overridable family's UseSkill leaves the centre button alone: the press holds it, so its
// cool-down counts from the skill's end as for every other centre skill. A press while the fighter
// is busy (its own centre skill or another one) is refused and changes nothing.
TEST(IceSkills, TheCentreButtonHoldsForTheSkillRefusesABusyFighterAndResumesAtTheEnd) {
    for (const Centre& c : kCentres) {
        SCOPED_TRACE(c.fighter);
        IceMatch m;
        ASSERT_TRUE(m.start(c.fighter, "skills"));
        SkillButton& centre = m.button("SkillCenter");

        ASSERT_TRUE(m.press("Skill1Left"));
        ASSERT_TRUE(m.fighter().isUsingSkill);
        const std::string other = m.state();
        ASSERT_TRUE(m.press("SkillCenter"));
        EXPECT_EQ(m.centreRefused("busy"), 1);
        EXPECT_EQ(m.state(), other);
        EXPECT_TRUE(centre.canUseSkill) << "a refused press held the button";
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);

        ASSERT_TRUE(m.press("SkillCenter"));
        EXPECT_EQ(m.state(), c.state);
        EXPECT_TRUE(m.fighter().isUsingSkill);
        EXPECT_FALSE(centre.canUseSkill);
        EXPECT_FALSE(centre.isRunningCoolDown) << "held while the skill runs";
        m.h.step(3);
        const float held = centre.coolTime;
        ASSERT_TRUE(m.press("SkillCenter"));
        EXPECT_EQ(m.centreRefused("coolingDown"), 1);
        EXPECT_EQ(m.state(), c.state) << "a second press restarted the skill";
        EXPECT_FLOAT_EQ(centre.coolTime, held);

        ASSERT_TRUE(m.waitFree());
        EXPECT_TRUE(centre.isRunningCoolDown) << "the skill's end resumes the button";
        EXPECT_TRUE(m.h.stepUntil([&] { return m.state() == "Idle"; }, 1));
        EXPECT_TRUE(m.h.stepUntil([&] { return centre.canUseSkill; }, centre.coolTimeMax + 0.5));
        EXPECT_TRUE(m.h.engine().dataErrors().empty());
    }
}

// Whoever asks (the button or a scene binding), a defeated fighter casts no centre skill.
TEST(IceSkills, ADefeatedFighterCastsNoOverridableCentreSkill) {
    for (int fighter : {15, 16}) {
        SCOPED_TRACE(fighter);
        IceMatch m;
        ASSERT_TRUE(m.start(fighter, "skills"));
        m.defeat();
        m.h.step();
        const size_t sounds = m.soundsPlayed();
        AbstractSkillCenter::instance->UseSkill();
        EXPECT_EQ(m.state(), "Dying");
        EXPECT_FALSE(m.fighter().isUsingSkill);
        EXPECT_EQ(m.soundsPlayed(), sounds) << "a skill sound for a skill that never started";
    }
}

// Each bonus blade rolls once against percentBonus: 0 never shows one, 1 always shows both. A shown
// blade kills the enemy it bursts up under, out of the cut's own reach, and hides again.
TEST(IceSkills, TheIceSwordsBonusBladesFollowTheirChanceAndKillWhereTheyBurstUp) {
    struct Case {
        float percentBonus;
        int blades;
    } const kCases[] = {{0, 0}, {1, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.percentBonus);
        IceMatch m;
        ASSERT_TRUE(m.start(15, "skills"));
        for (GameObject* o : m.h.engine().findAllWithTag("Enemy")) m.h.engine().destroy(o);
        m.h.step();
        auto* bonus = m.fighter().gameObject().GetComponent<IceSwordBonusScript>();
        ASSERT_NE(bonus, nullptr);
        bonus->percentBonus = c.percentBonus;
        Ref<EnemyScript> ahead(m.enemy(true, 3.6f)), behind(m.enemy(false, 3.6f));
        ASSERT_TRUE(m.press("SkillCenter"));
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);
        int shown = 0;
        for (const char* blade : {"IceBlade1", "IceBlade2"}) {
            shown += m.lines("skillObject", "object", blade) > 0 ? 1 : 0;
            EXPECT_FALSE(m.h.find("Fighters/Fighter15/" + std::string(blade))->activeSelf()) << "hid again";
        }
        EXPECT_EQ(shown, c.blades);
        const bool bladesKill = c.blades == 2;
        EXPECT_EQ(!ahead || ahead->deathReported(), bladesKill);
        EXPECT_EQ(!behind || behind->deathReported(), bladesKill);
    }
}

// A blade without its spawn point, or one that would destroy itself, is a data error naming the
// fighter's file and the field, and is never shown.
TEST(IceSkills, ABonusBladeWithoutASpawnPointOrOfADestroyingKindIsADataError) {
    IceMatch m;
    ASSERT_TRUE(m.start(15));
    GameObject& f = m.fighter().gameObject();
    GameObject* orphan = m.h.find("Fighters/Fighter15/IceBlade1");
    GameObject* wave = m.spawn("skill_wave", 200);
    wave->setActive(false);
    auto* bonus = f.AddComponent<IceSwordBonusScript>();
    bonus->iceObject1 = Ref<GameObject>(orphan);
    bonus->iceObject2 = Ref<GameObject>(wave);
    bonus->iceObject2Transform = Ref<GameObject>(m.h.find("Fighters/Fighter15/IceBladePoint2"));
    m.h.step();
    std::vector<std::string> fields;
    for (const DataError& d : m.h.engine().dataErrors()) {
        EXPECT_EQ(d.file, "templates/fighter_15.json");
        fields.push_back(d.field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"IceSwordBonusScript.iceObject1Transform",
                                                "IceSwordBonusScript.iceObject2"}));
    bonus->ShowIceObject1();
    bonus->ShowIceObject2();
    EXPECT_FALSE(orphan->activeSelf());
    EXPECT_FALSE(wave->activeSelf());
}

// The ball stops and explodes at its first enemy (killed too), kills what comes into its blast,
// spares what comes after its blast has died down (Dissapear), and then removes itself.
TEST(IceSkills, TheBigBallExplodesAtItsFirstContactAndKillsUntilItsBlastDiesDown) {
    IceMatch m;
    ASSERT_TRUE(m.start(18));
    Ref<EnemyScript> first(m.enemy(true, 3.0f));
    Ref<GameObject> ball = m.spawn("skill_bigball", 0.6f);
    auto* b = ball->GetComponent<BigballBall>();
    const size_t sounds = m.soundsPlayed();
    ASSERT_TRUE(m.h.stepUntil([&] { return b->hasExplosion; }, 1));
    EXPECT_TRUE(!first || first->deathReported()) << "the first contact kills too";
    EXPECT_EQ(m.lines("skillObject", "what", "exploded"), 1);
    EXPECT_EQ(ball->GetComponent<Animator>()->stateName(), "Explosion");
    bool boom = false;
    for (size_t i = sounds; i < m.h.audio().played.size(); ++i)
        boom |= m.h.audio().played[i].clip == SoundManager::Instance->explosion.name;
    EXPECT_TRUE(boom) << "no explosion sound";

    const float at = ball->transform.position().x;
    m.h.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(ball->transform.position().x, at) << "an exploded ball rolls on";
    const float dx = at - m.fighter().transform().position().x;
    Ref<EnemyScript> late(m.enemy(true, dx + 1.0f)); // inside the blast, not the ball
    m.h.stepSeconds(0.05);
    EXPECT_TRUE(!late || late->deathReported()) << "the blast spared what came into it";

    ASSERT_TRUE(m.h.stepUntil([&] { return b->hasFinishExplosion; }, 1));
    Ref<EnemyScript> after(m.enemy(true, dx));
    ASSERT_TRUE(m.h.stepUntil([&] { return !ball; }, 1));
    EXPECT_TRUE(after && !after->deathReported()) << "killed after the blast died down";
    EXPECT_EQ(m.lines("skillObject", "cause", "removed"), 1);
}

// A ball that never meets an enemy goes once it has left the view, and after its lifetime when the
// view never showed it (it used to roll on for ever where no view would ever see it).
TEST(IceSkills, ABigBallThatMeetsNothingGoesOutOfViewOrAfterItsLifetime) {
    struct Case {
        float dx;
        const char* cause;
    } const kCases[] = {{1, "view"}, {200, "lifetime"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cause);
        IceMatch m;
        ASSERT_TRUE(m.start(18));
        Ref<GameObject> ball = m.spawn("skill_bigball", c.dx);
        ASSERT_TRUE(m.h.stepUntil([&] { return !ball; }, 5)) << "still there after 5 seconds";
        EXPECT_EQ(m.lines("skillObject", "cause", c.cause), 1);
        EXPECT_EQ(m.lines("skillObject", "what", "exploded"), 0);
    }
}

// A template that gives its ball no lifetime is a data error naming the field, and the ball still
// goes after the default lifetime.
TEST(IceSkills, ABigBallWithoutALifetimeIsADataErrorAndStillGoes) {
    IceMatch m;
    ASSERT_TRUE(m.start(18));
    Ref<GameObject> ball = m.spawn("skill_bigball", 200);
    ball->GetComponent<BigballBall>()->lifeTime = 0; // as a template without one would give it
    m.h.step();
    ASSERT_EQ(m.h.engine().dataErrors().size(), 1u);
    EXPECT_EQ(m.h.engine().dataErrors()[0].field, "BigballBall.lifeTime");
    EXPECT_EQ(m.h.engine().dataErrors()[0].file, "templates/skill_bigball.json");
    ASSERT_TRUE(m.h.stepUntil([&] { return !ball; }, 5)) << "still there after 5 seconds";
    EXPECT_EQ(m.lines("skillObject", "cause", "lifetime"), 1);
}

} // namespace
