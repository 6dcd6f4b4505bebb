// The exploding balls, the chain and the summons as they play in a match: when a ball explodes and
// whom it kills, how a ball that never hits ends, the chain uncoiling at every cast and its
// checked link count, the push's slide and the archer's arrow.
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/common/assets_folder.h"
#include "platform/native/directory_resources.h"
#include "presentation/sound_manager.h"
#include "skills/hadro_bigbang_ball.h"
#include "skills/lumora_ball.h"
#include "skills/oc_xoay_skill_object.h"
#include "skills/push_charka_object.h"
#include "skills/skill_objec_arrow.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

struct BallMatch : SkillMatch {
    GameObject* spawn(const char* name, Vec3 at, bool turned = false) {
        return h.engine().instantiate(TemplateRef{name}, at, {0, turned ? 180.0f : 0.0f, 0});
    }
    Vec3 fighterAt() { return fighter().transform().position(); }
    int lines(const char* what, const char* cause = nullptr, const char* object = nullptr) {
        int n = 0;
        for (const auto& l : h.trace().lines())
            if (l.value("ev", "") == "skillObject" && l.value("what", "") == what &&
                (!cause || l.value("cause", "") == cause) && (!object || l.value("object", "") == object))
                ++n;
        return n;
    }
    int soundsOf(const ClipRef& clip) {
        int n = 0;
        for (const auto& p : h.audio().played) n += p.clip == clip.name ? 1 : 0;
        return n;
    }
    SoundManager& sounds() { return *SoundManager::Instance.get(); }
    // An enemy standing at world x, on the fighters' ground.
    Ref<EnemyScript> standingAt(float x) {
        const float dx = x - fighterAt().x;
        return Ref<EnemyScript>(enemy(dx > 0, std::abs(dx)));
    }
};

bool dead(const Ref<EnemyScript>& e) { return !e || e->deathReported(); }

// From its first enemy on, a big ball kills what it touches, and it explodes its delay after that
// first touch wherever it is, and stops there: the enemy beyond its burst is left standing.
TEST(Balls, ABigBallKillsFromItsFirstTouchAndExplodesItsDelayAfterWhereverItIs) {
    struct Case {
        const char* templ;
        bool turned;
        const char* sound; // the explosion's clip, by its SoundManager field
    } const kCases[] = {{"skill_hadro_bigbang_ball", false, "explosion"},
                        {"skill_hadro_bigbang_ball", true, "explosion"},
                        {"skill_oc_xoay", false, "explosion"},
                        {"skill_oc_xoay", true, "explosion"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.templ) + (c.turned ? " turned" : ""));
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        const float ahead = c.turned ? -1.0f : 1.0f, x0 = m.fighterAt().x;
        Ref<EnemyScript> first = m.standingAt(x0 + ahead * 3), second = m.standingAt(x0 + ahead * 3.8f),
                         far = m.standingAt(x0 + ahead * 9);
        Ref<GameObject> ball = m.spawn(c.templ, m.fighterAt() + Vec3{ahead * 0.8f, 0.2f, 0}, c.turned);
        auto* b = ball->GetComponent<HadroBigbangBall>();
        ASSERT_TRUE(m.h.stepUntil([&] { return b->check; }, 2)) << "it never met its first enemy";
        const double touchedAt = m.h.engine().time.time;
        EXPECT_TRUE(dead(first));
        ASSERT_TRUE(m.h.stepUntil([&] { return b->hasExplosion; }, 2));
        EXPECT_NEAR(m.h.engine().time.time - touchedAt, b->delayExplosionTime, 1.0 / 60 + 1e-6);
        EXPECT_TRUE(dead(second)) << "touched after the first, before the burst";
        EXPECT_EQ(m.lines("exploded"), 1);
        EXPECT_EQ(m.soundsOf(c.sound == std::string("explosion") ? m.sounds().explosion : m.sounds().blast),
                  1);
        const float burstX = ball->transform.position().x;
        m.h.stepSeconds(0.3);
        ASSERT_TRUE(ball) << "removed only when its burst has faded";
        EXPECT_FLOAT_EQ(ball->transform.position().x, burstX) << "an exploded ball stops";
        ASSERT_TRUE(m.h.stepUntil([&] { return !ball; }, 2));
        EXPECT_EQ(m.lines("gone", "removed"), 1);
        EXPECT_FALSE(dead(far));
    }
}

// A falling ball of light bursts below its height with no enemy near; its blast kills within half
// its length on either side of it, whichever way it faces, and nothing beyond. Behind the pause
// panel the blast kills no one.
TEST(Balls, AFallingBallBurstsBelowItsHeightAndItsBlastKillsHalfItsLengthEitherSide) {
    struct Case {
        bool turned, paused;
    } const kCases[] = {{false, false}, {true, false}, {false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.turned ? "turned" : "unturned") + (c.paused ? " paused" : ""));
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        Ref<GameObject> ball = m.spawn("skill_lumora_ball", m.fighterAt() + Vec3{5, 2, 0}, c.turned);
        auto* b = ball->GetComponent<LumoraBall>();
        const int kills = m.h.eventCount("kill");
        ASSERT_TRUE(m.h.stepUntil([&] { return b->hasExplosion; }, 2));
        EXPECT_LT(ball->transform.position().y, b->explosionY);
        EXPECT_EQ(m.h.eventCount("kill"), kills) << "there was no one to kill";
        EXPECT_EQ(m.soundsOf(m.sounds().explosion), 1);
        if (c.paused) {
            ASSERT_TRUE(m.h.click("Canvas/Pause"));
        }
        const float x = ball->transform.position().x, half = b->length * 0.5f;
        // An enemy's box is 0.8 wide: these reach 0.2 inside the blast, or start 0.4 beyond it.
        Ref<EnemyScript> inLeft = m.standingAt(x - half - 0.2f), inRight = m.standingAt(x + half + 0.2f);
        Ref<EnemyScript> outLeft = m.standingAt(x - half - 0.8f), outRight = m.standingAt(x + half + 0.8f);
        m.h.stepSeconds(0.1);
        EXPECT_EQ(dead(inLeft), !c.paused);
        EXPECT_EQ(dead(inRight), !c.paused);
        EXPECT_FALSE(dead(outLeft));
        EXPECT_FALSE(dead(outRight));
    }
}

// A ball that never meets anything must not fly on for ever: gone once it has left the view, and
// after its lifetime when the view never showed it.
TEST(Balls, ABallThatNeverHitsGoesOutOfViewOrAfterItsLifetime) {
    struct Case {
        const char* templ;
        float dx;
        const char* cause;
    } const kCases[] = {
        {"skill_hadro_bigbang_ball", 1, "view"}, {"skill_oc_xoay", 1, "view"},
        {"skill_lumora_ball", 1, "view"},        {"skill_hadro_bigbang_ball", 200, "lifetime"},
        {"skill_oc_xoay", 200, "lifetime"},      {"skill_lumora_ball", 200, "lifetime"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.cause);
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        Ref<GameObject> ball = m.spawn(c.templ, m.fighterAt() + Vec3{c.dx, 3, 0});
        if (auto* lumora = ball->GetComponent<LumoraBall>()) lumora->explosionY = -100; // it never bursts
        ASSERT_TRUE(m.h.stepUntil([&] { return !ball; }, 6)) << "still there after 6 seconds";
        EXPECT_EQ(m.lines("gone", c.cause), 1);
        EXPECT_EQ(m.lines("exploded"), 0);
    }
}

// Dissapear ends a ball's kills: an enemy it reaches afterwards stands; Remove and RemoveObject
// take the ball away at once.
TEST(Balls, AfterDissapearABallKillsNoMoreAndRemoveTakesItAway) {
    for (const char* op : {"Remove", "RemoveObject"}) {
        SCOPED_TRACE(op);
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        Ref<EnemyScript> e = m.standingAt(m.fighterAt().x + 3);
        Ref<GameObject> ball = m.spawn("skill_hadro_bigbang_ball", m.fighterAt() + Vec3{0.8f, 0.2f, 0});
        m.h.engine().sendMessage(*ball, "Dissapear");
        m.h.stepSeconds(0.5);
        EXPECT_FALSE(dead(e));
        ASSERT_TRUE(ball);
        m.h.engine().sendMessage(*ball, op);
        m.h.step();
        EXPECT_FALSE(ball);
        EXPECT_EQ(m.lines("gone", "removed"), 1);
    }
}

// Orbeck's centre skill: the chains kill what stands near on both sides, and the big bang ball
// flies on past their reach to an enemy further ahead.
TEST(Balls, OrbecksBigBangBallReachesBeyondItsChains) {
    BallMatch m;
    ASSERT_TRUE(m.start(20, "skills"));
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(0.5);
    m.readyAll();
    Ref<EnemyScript> near = m.standingAt(m.fighterAt().x - 2), far = m.standingAt(m.fighterAt().x + 7.5f);
    ASSERT_TRUE(m.press("SkillCenter"));
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(1);
    EXPECT_TRUE(dead(near));
    EXPECT_TRUE(dead(far));
    int byBall = 0;
    for (const auto& l : m.h.trace().lines())
        if (l.value("ev", "") == "skillObject" && l.value("what", "") == "hit" &&
            l.value("object", "") == "SkillHadroBigbangBall")
            ++byBall;
    EXPECT_EQ(byBall, 1);
    EXPECT_EQ(m.lines("exploded", nullptr, "SkillHadroBigbangBall"), 1);
}

// The chain used to stay uncoiled after its first cast: shown again it hid at once, and the skill
// showed nothing for the rest of the match. It uncoils, and kills, at every cast.
TEST(Chain, TheChainUncoilsAtEveryCast) {
    BallMatch m;
    ASSERT_TRUE(m.start(20, "skills"));
    GameObject* chain = m.h.find("Fighters/Fighter20/ChainAhead");
    ASSERT_TRUE(chain);
    auto* c = chain->GetComponent<OcXoaySkillObject>();
    for (int cast = 0; cast < 3; ++cast) {
        SCOPED_TRACE(cast);
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);
        m.readyAll();
        Ref<EnemyScript> ahead = m.standingAt(m.fighterAt().x + 3);
        ASSERT_TRUE(m.press("SkillCenter"));
        ASSERT_TRUE(m.h.stepUntil([&] { return chain->activeSelf(); }, 1));
        const float startX = c->part.back()->transform.position().x;
        float headX = startX;
        while (chain->activeSelf() && m.h.engine().time.time < 100) {
            headX = c->part.back()->transform.position().x;
            m.h.step();
        }
        EXPECT_GT(headX - startX, 3.5f) << "the head ran out along the ground";
        EXPECT_EQ(c->currentLength, c->size) << "hidden with every link moving";
        EXPECT_TRUE(dead(ahead));
    }
    EXPECT_EQ(m.lines("hidden", nullptr, "ChainAhead"), 3);
}

// The game's own data with one template replaced.
struct PatchedAssets : Resources {
    DirectoryResources game{game::assetsFolder(), nullptr};
    MemoryResources patch;
    bool read(const std::string& name, std::string& out) override {
        return patch.read(name, out) || game.read(name, out);
    }
    std::vector<std::string> list(const std::string& folder, const std::string& extension) override {
        return game.list(folder, extension);
    }
};

// A chain whose `part` does not hold `size` links, whose moving tail starts outside them or that
// would never move is a data error naming its file and field when its fighter loads; the skill
// goes on without it.
TEST(Chain, AMisSizedChainIsADataErrorNamingFileAndField) {
    struct Case {
        const char* field;
        int value;
        const char* errorField;
    } const kCases[] = {{"size", 12, "OcXoaySkillObject.part"},
                        {"currentLength", 0, "OcXoaySkillObject.currentLength"},
                        {"currentLength", 11, "OcXoaySkillObject.currentLength"},
                        {"speed", 0, "OcXoaySkillObject.speed"}};
    std::string original;
    ASSERT_TRUE(
        DirectoryResources(game::assetsFolder(), nullptr).read("templates/skill_chain.json", original));
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
        nlohmann::json chain = nlohmann::json::parse(original, nullptr, true, true);
        chain["components"][0][c.field] = c.value;
        PatchedAssets assets;
        assets.patch.add("templates/skill_chain.json", chain.dump());
        HarnessConfig config;
        config.resources = &assets;
        Harness h(std::move(config));
        h.store().setInt("currentId", 20);
        std::string error;
        ASSERT_TRUE(h.startScenario("skills", error)) << error;
        h.step();
        std::vector<std::string> fields;
        for (const DataError& d : h.engine().dataErrors()) {
            EXPECT_EQ(d.file, "templates/skill_chain.json") << d.toString();
            fields.push_back(d.field);
        }
        EXPECT_EQ(fields, (std::vector<std::string>{c.errorField, c.errorField})) << "one for each chain";
        ASSERT_TRUE(h.click("Canvas/SkillCenter"));
        h.stepSeconds(2);
        EXPECT_FALSE(PlayerController::Instance->isUsingSkill) << "the skill ended without its chains";
    }
}

// The push slides along its own facing at its speed, kills what it meets and hides for the next
// cast, with its whoosh.
TEST(Summons, ThePushSlidesAlongItsFacingAtItsSpeed) {
    for (bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "unturned");
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        const float ahead = turned ? -1.0f : 1.0f;
        Ref<EnemyScript> e = m.standingAt(m.fighterAt().x + ahead * 3.5f);
        GameObject* push = m.spawn("skill_push_charka", m.fighterAt() + Vec3{ahead, 0, 0}, turned);
        push->setActive(true);
        m.h.step();
        const float x0 = push->transform.position().x;
        const double t0 = m.h.engine().time.time;
        m.h.stepSeconds(0.5);
        const float speed = push->GetComponent<PushCharkaObject>()->speed;
        EXPECT_NEAR(push->transform.position().x - x0, ahead * speed * float(m.h.engine().time.time - t0),
                    1e-3f);
        EXPECT_TRUE(dead(e));
        ASSERT_TRUE(m.h.stepUntil([&] { return !push->activeSelf(); }, 2));
        EXPECT_EQ(m.soundsOf(m.sounds().arvoPushSkill), 1);
        EXPECT_EQ(m.lines("hidden", nullptr, "SkillPushCharka"), 1);
    }
}

// The archer looses its arrow the fighter's way: the arrow is told the fighter's direction, flies
// towards it and kills the enemy there; the release has its wind.
TEST(Summons, TheArchersArrowFliesTheFightersWay) {
    for (const char* side : {"right", "left"}) {
        SCOPED_TRACE(side);
        BallMatch m;
        ASSERT_TRUE(m.start(0));
        m.fighter().ChangeDirection(side);
        const float ahead = std::string(side) == "right" ? 1.0f : -1.0f;
        Ref<EnemyScript> e = m.standingAt(m.fighterAt().x + ahead * 5);
        GameObject* archer = m.spawn("skill_wardeth", m.fighterAt() + Vec3{ahead * 0.5f, 0, 0}, ahead < 0);
        archer->setActive(true);
        SkillObjecArrow* arrow = nullptr;
        ASSERT_TRUE(m.h.stepUntil(
            [&] { return (arrow = m.h.engine().findObjectOfType<SkillObjecArrow>()) != nullptr; }, 1));
        EXPECT_EQ(arrow->direction, side);
        EXPECT_EQ(m.soundsOf(m.sounds().miss), 1);
        Ref<GameObject> shot(&arrow->gameObject());
        const float x0 = shot->transform.position().x;
        m.h.step(3);
        EXPECT_GT((shot->transform.position().x - x0) * ahead, 0) << "it flies the fighter's way";
        m.h.stepSeconds(0.5);
        EXPECT_TRUE(dead(e));
        ASSERT_TRUE(m.h.stepUntil([&] { return !archer->activeSelf(); }, 2)) << "the archer hides";
    }
}

} // namespace
