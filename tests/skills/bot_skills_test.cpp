// The bot's skills: what it casts for which crowd, through a tap on the button, and that a whole
// bot match uses them.
#include "app/common/autoplay_bot.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

std::string firstCast(Harness& h) {
    for (const auto& j : h.trace().lines())
        if (j["ev"] == "skill") return j["button"];
    return "";
}

TEST(BotSkills, ItCastsTheSkillTheCrowdCallsFor) {
    struct Row {
        int left, right;
        const char* cast; // "" for none
    } rows[] = {{0, 4, "Skill1Right"}, {3, 1, "Skill1Left"}, {4, 4, "SkillCenter"}, {1, 1, ""}};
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
        EXPECT_EQ(m.h.eventCount("refused"), 0) << "the bot presses only ready buttons";
    }
}

} // namespace
