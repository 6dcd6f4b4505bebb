// The bot's skills: what it casts for which crowd, through a tap on the button, how it steers a
// lasting skill towards the crowd, and that a whole bot match uses them, the centre skill among them.
#include "app/common/autoplay_bot.h"
#include "core/game_state_manager.h"
#include "skills/lasting_skill.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

// A lasting skill as the fighters' own loops run one: the fighter busy, the taps of each frame
// steering it while it lasts.
class SteeredLoopStandIn : public Component {
    GAME_COMPONENT(SteeredLoopStandIn)
public:
    void Update() override {
        if (PlayerController* p = PlayerController::Instance.get())
            if (p->lastingSkillSteers) steerByTap(*p);
    }
};
void SteeredLoopStandIn::describe(TypeBuilder<SteeredLoopStandIn>& t) { t.base<Component>(); }

int centreCasts(Harness& h) {
    int n = 0;
    for (const auto& j : h.trace().lines())
        if (j["ev"] == "skill" && j["button"] == "SkillCenter") ++n;
    return n;
}

std::string firstCast(Harness& h) {
    for (const auto& j : h.trace().lines())
        if (j["ev"] == "skill") return j["button"];
    return "";
}

TEST(BotSkills, ItCastsTheSkillTheCrowdCallsFor) {
    struct Row {
        int left, right;
        const char* cast; // "" for none
    } rows[] = {{0, 4, "Skill1Right"},
                {3, 1, "Skill1Left"},
                {4, 4, "SkillCenter"},
                {3, 2, "SkillCenter"},
                {1, 1, ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.left) + " left, " + std::to_string(r.right) + " right");
        SkillMatch m;
        ASSERT_TRUE(m.start(0));
        m.readyAll();
        m.fighter().canGetHit = false;
        for (int i = 0; i < r.left; ++i) m.enemy(false, 2.5f + 0.4f * float(i));
        for (int i = 0; i < r.right; ++i) m.enemy(true, 2.5f + 0.4f * float(i));
        AutoplayBot bot;
        for (int frame = 0; frame < 60; ++frame) {
            bot.think(m.h.engine());
            m.h.step();
        }
        EXPECT_EQ(firstCast(m.h), r.cast);
    }
}

// A crowd on each side: the side skill goes where the threat is bigger (an enemy close enough to
// strike weighs as several). Then, with every pair ready again before each crowd, the pair that has
// waited longest is cast: bolt, spin, dash in turn, not the bolt every time.
TEST(BotSkills, ItCastsTowardsTheBiggerThreatAndEachPairInTurn) {
    struct Row {
        float left[2], right[2];
        const char* cast;
    } rows[] = {{{3.0f, 3.5f}, {1.8f, 3.5f}, "Skill1Right"}, {{1.8f, 3.5f}, {3.0f, 3.5f}, "Skill1Left"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cast);
        SkillMatch m;
        ASSERT_TRUE(m.start(3));
        m.readyAll();
        m.fighter().canGetHit = false;
        for (int i = 0; i < 2; ++i) m.enemy(false, r.left[i]), m.enemy(true, r.right[i]);
        AutoplayBot bot;
        for (int frame = 0; frame < 30; ++frame) {
            bot.think(m.h.engine());
            m.h.step();
        }
        EXPECT_EQ(firstCast(m.h), r.cast);
    }
    SkillMatch m;
    ASSERT_TRUE(m.start(3));
    m.fighter().canGetHit = false;
    AutoplayBot bot;
    std::vector<std::string> casts;
    for (int turn = 0; turn < 3; ++turn) {
        for (GameObject* o : m.h.engine().findAllWithTag("Enemy")) m.h.engine().destroy(o);
        m.h.step();
        m.readyAll();
        m.enemy(true, 2.6f), m.enemy(true, 3.2f);
        const int before = m.h.eventCount("skill");
        for (int frame = 0; frame < 60 && m.h.eventCount("skill") == before; ++frame) {
            bot.think(m.h.engine());
            m.h.step();
        }
        ASSERT_TRUE(m.waitFree());
        m.h.stepSeconds(0.5);
    }
    for (const auto& j : m.h.trace().ofKind("skill")) casts.push_back(j["button"]);
    EXPECT_EQ(casts, (std::vector<std::string>{"Skill1Right", "Skill3Right", "Skill2Right"}));
}

// While a lasting skill lets taps steer it, the bot turns the fighter to the side that threatens
// more (the bigger crowd near it, where one enemy close enough to strike weighs as several), with a
// tap in the upper half of the screen on that side; a crowd ahead, or a skill that does not steer,
// gets no tap.
TEST(BotSkills, ItSteersALastingSkillTowardsTheSideThatThreatensMore) {
    TypeRegistry::global().add<SteeredLoopStandIn>();
    struct Row {
        int left, right;
        float leftFrom; // how far the nearest enemy on the left stands
        bool steers;
        const char* facing; // after a second of the bot
    } rows[] = {{4, 1, 3.0f, true, "left"},
                {1, 4, 3.0f, true, "right"},
                {2, 2, 3.0f, true, "right"},
                {4, 1, 3.0f, false, "right"},
                {1, 3, 1.8f, true, "left"}}; // one close enough to strike outweighs three
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.left) + " left, " + std::to_string(r.right) + " right" +
                     (r.steers ? "" : ", not steered"));
        SkillMatch m;
        ASSERT_TRUE(m.start(0));
        m.fighter().canGetHit = false;
        m.fighter().ChangeDirection("right");
        for (int i = 0; i < r.left; ++i) m.enemy(false, r.leftFrom + 0.5f * float(i));
        for (int i = 0; i < r.right; ++i) m.enemy(true, 3.0f + 0.5f * float(i));
        m.fighter().gameObject().AddComponent<SteeredLoopStandIn>();
        m.fighter().isUsingSkill = true;
        beginLastingSkill(m.fighter(), "SteeredLoopStandIn", r.steers);
        AutoplayBot bot;
        for (int frame = 0; frame < 60; ++frame) {
            bot.think(m.h.engine());
            m.h.step();
        }
        EXPECT_EQ(m.fighter().currentDirection, r.facing);
        EXPECT_EQ(m.h.eventCount("skill"), 0) << "no button is pressed while a skill lasts";
    }
}

TEST(BotSkills, ABotMatchUsesTheSkillsOfItsFighter) {
    for (int id : {0, 3}) {
        SCOPED_TRACE(id);
        SkillMatch m;
        m.h.store().setInt("currentId", id);
        ASSERT_TRUE(m.h.start(1));
        AutoplayBot bot;
        for (int frame = 0; frame < 60 * 120; ++frame) {
            bot.think(m.h.engine());
            m.h.step();
        }
        EXPECT_GT(m.h.eventCount("skill"), 3);
        EXPECT_GE(centreCasts(m.h), 1) << "the centre skill was cast on a crowd";
        EXPECT_EQ(m.h.eventCount("refused"), 0) << "the bot presses only ready buttons";
    }
}

// One bot match per fighter: its centre skill is cast on a crowd, through the button, and every
// lasting skill it starts ends (of itself, or with the fighter's defeat).
struct BotCentre : ::testing::TestWithParam<int> {};

TEST_P(BotCentre, ABotMatchOfEachFighterCastsItsCentreSkill) {
    SkillMatch m;
    m.h.store().setInt("currentId", GetParam());
    ASSERT_TRUE(m.h.start(1));
    AutoplayBot bot;
    for (int frame = 0; frame < 60 * 120 && GameStateManager::Instance()->gameState != GameState::GameOver;
         ++frame) {
        bot.think(m.h.engine());
        m.h.step();
    }
    EXPECT_GE(centreCasts(m.h), 1);
    EXPECT_EQ(m.h.eventCount("refused"), 0);
    int starts = 0, ends = 0;
    for (const auto& j : m.h.trace().lines())
        if (j["ev"] == "lastingSkill") {
            if (j["what"] == "start") ++starts;
            if (j["what"] == "end") ++ends; // "turn" lines come between
        }
    const bool running = PlayerController::Instance && PlayerController::Instance->lastingSkill;
    EXPECT_EQ(starts, ends + (running ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Roster, BotCentre, ::testing::Range(0, 22));

} // namespace
