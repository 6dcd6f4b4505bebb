// The directional skills' gallery, read from its trace: every fighter presses its six side buttons
// in turn (skill 1, 2, 3, each left then right), each press taken and striking the crowd before the
// next; with a fighter other than the first chosen, that fighter alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"

using namespace game;

namespace {

constexpr int kFighters = 22;
const char* const kOrder[] = {"Skill1Left",  "Skill1Right", "Skill2Left",
                              "Skill2Right", "Skill3Left",  "Skill3Right"};

struct Cast {
    int fighter;
    std::string button, side, skill;
    int kills = 0;      // before the next cast
    bool taken = false; // the button's press cast its skill
};

std::vector<Cast> playGallery(Harness& h, int fighters) {
    std::string error;
    EXPECT_TRUE(h.startScenario("directional_gallery", error)) << error;
    EXPECT_TRUE(h.stepUntil([&] { return h.eventCount("directionalGallery") > 6 * fighters; }, 400))
        << "the gallery did not get through";
    std::vector<Cast> casts;
    for (const auto& j : h.trace().lines()) {
        const std::string ev = j["ev"];
        if (ev == "directionalGallery" && j["what"] == "cast") {
            casts.push_back({j["fighter"], j["button"], j["side"], j["skill"]});
        } else if (ev == "directionalGallery") {
            EXPECT_EQ(int(j["fighters"]), fighters);
        } else if (casts.empty()) {
            continue;
        } else if (ev == "kill") {
            ++casts.back().kills;
        } else if (ev == "skill" && j["button"] == casts.back().button && j["side"] == casts.back().side) {
            casts.back().taken = true;
        }
    }
    EXPECT_EQ(h.eventCount("refused"), 0);
    return casts;
}

void expectEverySideOf(const std::vector<Cast>& casts, size_t from, int fighter) {
    ASSERT_GE(casts.size(), from + 6);
    for (size_t i = 0; i < 6; ++i) {
        const Cast& c = casts[from + i];
        SCOPED_TRACE(std::to_string(c.fighter) + " " + c.button + " " + c.skill);
        EXPECT_EQ(c.fighter, fighter);
        EXPECT_EQ(c.button, kOrder[i]);
        EXPECT_EQ(c.side, i % 2 ? "right" : "left");
        EXPECT_FALSE(c.skill.empty()) << "no skill named";
        EXPECT_TRUE(c.taken) << "the press cast nothing";
        EXPECT_GT(c.kills, 0) << "the skill struck nothing";
    }
}

TEST(DirectionalGallery, EveryFighterCastsEachSkillToBothSidesEachPressTakenAndStriking) {
    Harness h;
    const std::vector<Cast> casts = playGallery(h, kFighters);
    ASSERT_EQ(int(casts.size()), 6 * kFighters);
    for (int f = 0; f < kFighters; ++f) expectEverySideOf(casts, size_t(6 * f), f);
}

TEST(DirectionalGallery, AChosenFighterPlaysAlone) {
    Harness h;
    h.store().setInt("currentId", 13);
    const std::vector<Cast> casts = playGallery(h, 1);
    ASSERT_EQ(casts.size(), 6u);
    expectEverySideOf(casts, 0, 13);
    EXPECT_EQ(casts[4].skill, "TobrinSkill3");
}

} // namespace
