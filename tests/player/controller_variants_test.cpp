// The four controller variants as a player meets them: fighter 1's fast state after its aura (its
// countdown, its dash, what it leaves behind), and the faults they must not have (a missing sprite).
#include <gtest/gtest.h>

#include <string>

#include "core/counter.h"
#include "core/data_script.h"
#include "platform/camera.h"
#include "platform/physics_components.h"
#include "player/auto_def_player_controller.h"
#include "player/fast_move_player.h"
#include "player/fast_move_player_controler.h"
#include "player/throw_button.h"
#include "presentation/sound_manager.h"
#include "skills/dramor.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kUlbek = 1;      // FastMovePlayerControler, centre skill Dramor
constexpr int kLightning = 13; // AutoDefPlayerController, centre skill LightingDefend
constexpr int kLodrey = 4;     // FastMovePlayer
constexpr int kBascot = 6;     // PlayerControler2

int countTrace(Harness& h, const char* ev, const char* field, const char* value) {
    int n = 0;
    for (const auto& j : h.trace().lines())
        if (j["ev"] == ev && j.contains(field) && j[field] == value) ++n;
    return n;
}

struct FastState : ::testing::Test {
    SkillMatch m;
    void SetUp() override {
        ASSERT_TRUE(m.start(kUlbek));
        ASSERT_NE(fast(), nullptr) << "fighter 1 is not a FastMovePlayerControler";
        ASSERT_TRUE(m.waitFree());
    }
    FastMovePlayerControler* fast() { return dynamic_cast<FastMovePlayerControler*>(&m.fighter()); }
    Counter& counter() { return *m.h.find("Canvas/FastCounter")->GetComponent<Counter>(); }
    GameObject& aura() { return *m.h.find("Fighters/Fighter1/DramorAura"); }
    // The centre press, then the aura's loop, up to the fast state's start.
    bool castIntoTheFastState() {
        m.readyAll();
        if (!m.press("SkillCenter")) return false;
        return m.h.stepUntil([&] { return fast()->isInFastMoveState && !m.fighter().isUsingSkill; }, 6);
    }
    void tapRight() { m.h.tap(1700, 400); }
};

TEST_F(FastState, TheAuraLeadsIntoAFastStateWithItsCountdownAndEndsAtTheFixedValues) {
    FastMovePlayerControler& f = *fast();
    // Scene values unlike the fixed ones the end restores: the end must not give these back.
    f.moveSpeed = 15;
    f.distanceMove = 2.5f;
    f.attackLength = 1.7f;
    ASSERT_TRUE(castIntoTheFastState());
    EXPECT_EQ(countTrace(m.h, "fastState", "what", "start"), 1);
    EXPECT_FLOAT_EQ(f.moveSpeed, f.FastMoveSpeed);
    EXPECT_FLOAT_EQ(f.distanceMove, f.expandDistanceMove);
    EXPECT_FLOAT_EQ(f.attackLength, f.expandAttackLength);
    EXPECT_TRUE(counter().isActiveAndEnabled()) << "no countdown on screen";
    EXPECT_TRUE(m.h.find("Canvas/FastCounter/Time")->activeInHierarchy());
    EXPECT_TRUE(aura().activeSelf()) << "the aura marks the fast state";
    EXPECT_TRUE(m.h.find("Fighters/Fighter1/FastMark")->activeSelf());
    EXPECT_FALSE(m.button("SkillCenter").isRunningCoolDown) << "the button waits for the countdown";

    // A fast dash: its own state and the teleport sound, the longer length.
    m.h.stepSeconds(0.5);
    const float x0 = f.transform().position().x;
    tapRight();
    m.h.step(2);
    EXPECT_EQ(m.state(), "FastMove");
    EXPECT_EQ(m.h.audio().played.back().clip, SoundManager::Instance->teleport.name);
    m.h.stepSeconds(0.6);
    EXPECT_NEAR(f.transform().position().x - x0, f.expandDistanceMove, 0.3f);

    // The countdown ends (duration - 1) ticks after it began, and with it the fast state.
    ASSERT_TRUE(m.h.stepUntil([&] { return !f.isInFastMoveState; }, float(counter().duration)));
    EXPECT_EQ(countTrace(m.h, "fastState", "what", "end"), 1);
    EXPECT_FLOAT_EQ(f.moveSpeed, 8);
    EXPECT_FLOAT_EQ(f.distanceMove, 1);
    EXPECT_FLOAT_EQ(f.attackLength, 0.8f);
    EXPECT_FALSE(aura().activeSelf()) << "the countdown's end lets the aura go";
    EXPECT_FALSE(m.h.find("Fighters/Fighter1/FastMark")->activeSelf());
    EXPECT_TRUE(m.button("SkillCenter").isRunningCoolDown) << "the centre button was not resumed";

    // Back to the plain dash: "Move", no teleport sound, length 1.
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(0.5);
    const size_t sounds = m.soundsPlayed();
    tapRight();
    m.h.step(2);
    EXPECT_EQ(m.state(), "Move");
    for (size_t i = sounds; i < m.soundsPlayed(); ++i)
        EXPECT_NE(m.h.audio().played[i].clip, SoundManager::Instance->teleport.name);
}

// A fighter drawn without a sprite of its own (or one gone) still enters and leaves the fast state.
TEST_F(FastState, AMissingSpriteIsNotTintedAndTheStateStillChanges) {
    fast()->sprite = nullptr;
    ASSERT_TRUE(castIntoTheFastState());
    EXPECT_FLOAT_EQ(fast()->moveSpeed, fast()->FastMoveSpeed);
    fast()->FinishTransform();
    EXPECT_FALSE(fast()->isInFastMoveState);
    EXPECT_FLOAT_EQ(fast()->moveSpeed, 8);
}

TEST_F(FastState, TheTintIsTheFastColourWhileItLastsAndTheCalmOneAfter) {
    Renderer& sprite = *fast()->sprite.get();
    ASSERT_TRUE(castIntoTheFastState());
    EXPECT_FLOAT_EQ(sprite.color.g, fast()->redColor.g);
    fast()->FinishTransform();
    EXPECT_FLOAT_EQ(sprite.color.g, fast()->yellowColor.g);
    EXPECT_FLOAT_EQ(sprite.color.a, 1) << "the tint must not hide the fighter";
}

// ---- the throw buttons' dash ----

struct FastDashCase {
    const char* name;
    int weapons;
    bool enemyOnTheWay;
    bool dashes;
};

struct FastDash : ::testing::TestWithParam<FastDashCase> {};

TEST_P(FastDash, AThrowButtonDashesFarAndFastKeepsTheStockAndCoolsOnlyWithAWeaponInStock) {
    const FastDashCase& c = GetParam();
    SkillMatch m;
    m.h.store().setInt("Item", c.weapons);
    ASSERT_TRUE(m.start(kLodrey));
    auto* f = dynamic_cast<FastMovePlayer*>(&m.fighter());
    ASSERT_NE(f, nullptr) << "fighter 4 is not a FastMovePlayer";
    ASSERT_TRUE(m.waitFree());
    auto& right = *m.h.find("Canvas/ThrowRight")->GetComponent<ThrowButton>();
    for (const char* side : {"Canvas/ThrowLeft", "Canvas/ThrowRight"})
        m.h.find(side)->GetComponent<ThrowButton>()->BuffMana();
    EnemyScript* enemy = c.enemyOnTheWay ? m.enemy(true, 3.5f) : nullptr;
    const float x0 = f->transform().position().x;
    ASSERT_TRUE(m.press("ThrowRight"));
    m.h.step();
    EXPECT_EQ(m.h.eventCount("fastDash"), c.dashes ? 1 : 0);
    EXPECT_EQ(m.h.eventCount("throw"), 0) << "nothing leaves the hand";
    EXPECT_EQ(right.canUseSkill, !c.dashes) << "the buttons cool only after a dash";
    if (c.dashes) EXPECT_EQ(m.state(), "FastMove");
    // Faster than a tap's dash: it has arrived (or struck) well before one would.
    m.h.stepSeconds(f->distanceFastMove / f->fastMoveSpeed + 0.1);
    const float moved = f->transform().position().x - x0;
    if (!c.dashes)
        EXPECT_NEAR(moved, 0, 0.05f);
    else if (enemy)
        EXPECT_TRUE(enemy->deathReported()) << "the dash struck nothing on its way";
    else
        EXPECT_NEAR(moved, f->distanceFastMove, 0.05f);
    EXPECT_EQ(DataScript::item, c.weapons) << "the stock is kept";
    EXPECT_TRUE(m.waitFree()) << "the dash left the fighter busy";
    EXPECT_TRUE(f->canGetHit);
}

INSTANTIATE_TEST_SUITE_P(Variants, FastDash,
                         ::testing::Values(FastDashCase{"NoWeapons", 0, false, false},
                                           FastDashCase{"OneWeapon", 1, false, true},
                                           FastDashCase{"AnEnemyOnTheWay", 3, true, true}),
                         [](const ::testing::TestParamInfo<FastDashCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- the automatic defence ----

struct AutoDefence : ::testing::Test {
    SkillMatch m;
    void SetUp() override {
        ASSERT_TRUE(m.start(kLightning));
        ASSERT_NE(def(), nullptr) << "fighter 13 is not an AutoDefPlayerController";
        ASSERT_TRUE(m.waitFree());
        def()->percentUseSpecialSkill = 1;
    }
    AutoDefPlayerController* def() { return dynamic_cast<AutoDefPlayerController*>(&m.fighter()); }
    SkillCenterButton& centre() { return static_cast<SkillCenterButton&>(m.button("SkillCenter")); }
    // A blow from the left once blinking and skills are over (canGetHit back).
    int blow() {
        m.h.stepUntil([&] { return m.fighter().canGetHit && !m.fighter().isUsingSkill; }, 5);
        const int before = m.fighter().currentHealth;
        m.fighter().Die("left");
        return before - m.fighter().currentHealth;
    }
};

TEST_F(AutoDefence, AtOneWithTheSkillReadyEveryBlowCastsItUntilItCoolsThenBlowsLand) {
    m.readyAll();
    ASSERT_TRUE(centre().canUseSkill);
    EXPECT_EQ(blow(), 0) << "the ready skill should have taken the blow";
    EXPECT_EQ(m.h.eventCount("autoDefence"), 1);
    EXPECT_FALSE(centre().canUseSkill) << "the skill did not start";
    EXPECT_TRUE(m.fighter().isUsingSkill);
    EXPECT_TRUE(m.h.find("Fighters/Fighter13/DefenceFlash")->activeSelf()) << "no flash shown";
    // The skill cools: blows land, one health point each.
    ASSERT_TRUE(m.waitFree(6));
    EXPECT_EQ(blow(), 1);
    EXPECT_EQ(blow(), 1);
    EXPECT_EQ(m.h.eventCount("autoDefence"), 1);
    EXPECT_FALSE(m.h.find("Fighters/Fighter13/DefenceFlash")->activeSelf()) << "the flash never faded";
    // Ready again, it defends again.
    m.readyAll();
    EXPECT_EQ(blow(), 0);
    EXPECT_EQ(m.h.eventCount("autoDefence"), 2);
}

// The fighter is busy (a dash): the button refuses the skill, so nothing took the blow.
TEST_F(AutoDefence, ARefusedSkillLetsTheBlowLand) {
    m.readyAll();
    m.h.tap(1700, 400);
    m.h.step();
    ASSERT_TRUE(m.fighter().isUsingSkill);
    const int before = m.fighter().currentHealth;
    m.fighter().canGetHit = true;
    m.fighter().Die("left");
    EXPECT_EQ(m.fighter().currentHealth, before - 1);
    EXPECT_EQ(m.h.eventCount("autoDefence"), 0);
    EXPECT_TRUE(centre().canUseSkill) << "the refused skill must leave its button ready";
}

TEST_F(AutoDefence, AtZeroItNeverDefends) {
    def()->percentUseSpecialSkill = 0;
    m.readyAll();
    EXPECT_EQ(blow(), 1);
    EXPECT_EQ(m.h.eventCount("autoDefence"), 0);
}

// The screenshots' scenarios show what they say, whichever fighter the profile chose.
TEST(VariantScenarios, TheFastStateAndTheAutomaticDefenceAreOnScreen) {
    SkillMatch fastMatch;
    ASSERT_TRUE(fastMatch.start(0, "fast_state"));
    auto* fast = dynamic_cast<FastMovePlayerControler*>(&fastMatch.fighter());
    ASSERT_NE(fast, nullptr);
    EXPECT_TRUE(fast->isInFastMoveState);
    EXPECT_TRUE(fastMatch.h.find("Canvas/FastCounter/Time")->activeInHierarchy());

    SkillMatch defenceMatch;
    ASSERT_TRUE(defenceMatch.start(0, "auto_defence"));
    EXPECT_EQ(defenceMatch.h.eventCount("autoDefence"), 1);
    EXPECT_TRUE(defenceMatch.h.find("Fighters/Fighter13/DefenceFlash")->activeSelf());

    SkillMatch childMatch;
    ASSERT_TRUE(childMatch.start(0, "child_controller"));
    ASSERT_TRUE(childMatch.h.stepUntil([&] { return childMatch.h.eventCount("move2") > 0; }, 1));
    EXPECT_EQ(childMatch.h.trace().ofKind("move2").back().value("end", ""), "struck");
    EXPECT_FALSE(childMatch.h.find("Fighters/Fighter0")->activeSelf()) << "two fighters on the field";
}

// ---- what every variant keeps of the base ----

// A defeat in slow motion: the game-over wait runs in normal time and the body falls, whichever
// controller the fighter has.
struct VariantDefeat : ::testing::TestWithParam<int> {};

TEST_P(VariantDefeat, ResetsTheTimeScaleAndLetsTheBodyFall) {
    SkillMatch m;
    ASSERT_TRUE(m.start(GetParam()));
    ASSERT_TRUE(m.waitFree());
    m.h.engine().time.setTimeScale(0.3f);
    const Vec3 before = m.fighter().movingObject().transform.position();
    m.defeat();
    EXPECT_TRUE(m.fighter().isDie);
    EXPECT_FLOAT_EQ(m.h.engine().time.timeScale(), 1);
    ASSERT_NE(m.fighter().rig2D.get(), nullptr);
    EXPECT_EQ(&m.fighter().rig2D->gameObject(), &m.fighter().movingObject())
        << "a body that does not carry it";
    EXPECT_EQ(m.fighter().rig2D->kind(), BodyKind::Dynamic);
    EXPECT_EQ(m.state(), "Dying");
    m.h.stepSeconds(0.3);
    const Vec3 after = m.fighter().movingObject().transform.position();
    EXPECT_GT(after.x, before.x) << "a blow from the left throws it to the right";
    EXPECT_NE(after.y, before.y) << "the body was not thrown";
    ASSERT_NE(m.fighter().boxCollider.get(), nullptr);
    EXPECT_NEAR(m.fighter().boxCollider->bounds().center.x, after.x, 0.01f) << "the box stayed behind";
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantDefeat, ::testing::Values(kUlbek, kLodrey, kLightning, kBascot));

} // namespace
