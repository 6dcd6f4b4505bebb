// Every fighter's whole bot match: the bot presses every button of the fighter's kit (each of the
// seven skill buttons, both items, both throw buttons), each counted from the trace line its press
// left, and the match ends in a defeat. Waves past 30 grow and come faster, so a match that outlasts
// the hour means the late game stopped getting harder for that fighter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sanitizers.h"
#include "player/player_controller.h"

using namespace game;

namespace {

const char* const kEveryButton[] = {"Skill1Left",     "Skill1Right", "Skill2Left",  "Skill2Right",
                                    "Skill3Left",     "Skill3Right", "SkillCenter", "HealthItemButton",
                                    "ManaItemButton", "ThrowLeft",   "ThrowRight"};

// Reads the trace as it is written and counts the presses each HUD button had taken: a skill line
// names its button; an item's use names the item, a throw (or fighter 4's dash in its place) the
// side of the button pressed.
class ButtonTally : public std::streambuf {
public:
    std::map<std::string, int> pressed;

protected:
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) put(text[i]);
        return n;
    }
    int overflow(int c) override {
        if (c != traits_type::eof()) put(char(c));
        return c;
    }

private:
    void put(char c) {
        if (c != '\n') {
            line_ += c;
            return;
        }
        tally();
        line_.clear();
    }
    void tally() {
        const bool skill = has("\"ev\":\"skill\""), item = has("\"ev\":\"itemUsed\"");
        const bool thrown = has("\"ev\":\"throw\"") || has("\"ev\":\"fastDash\"");
        if (!skill && !item && !thrown) return;
        const auto j = nlohmann::json::parse(line_);
        if (skill) ++pressed[j["button"].get<std::string>()];
        if (item) ++pressed[j["item"] == "health" ? "HealthItemButton" : "ManaItemButton"];
        if (thrown) ++pressed[j["side"] == "left" ? "ThrowLeft" : "ThrowRight"];
    }
    bool has(const char* text) const { return line_.find(text) != std::string::npos; }
    std::string line_;
};

class RosterMatch : public ::testing::TestWithParam<int> {};

TEST_P(RosterMatch, TheBotPlaysTheWholeKitAndTheMatchEndsInADefeat) {
#ifdef GAME_ASAN
    GTEST_SKIP() << "a whole match of every fighter is the plain build's; the sanitizers play shorter ones";
#endif
    const int fighter = GetParam();
    ButtonTally tally;
    std::ostream lines(&tally); // the lines are made, counted and read, and kept nowhere
    HarnessConfig config;
    config.traceOut = &lines;
    config.keepTrace = false;
    config.keepSounds = false;
    Harness h(std::move(config));
    h.store().setInt(std::to_string(fighter), 1);
    h.store().setInt("currentId", fighter);
    ASSERT_TRUE(h.start(1));
    AutoplayBot bot;
    // The fighter bobs about its starting height while it stands; it never drifts off the line the
    // enemies walk along (a drift of a unit made every strike miss).
    float home = 0, farthest = 0;
    bool homeSeen = false;
    for (int i = 0; i < 60 * 3600 && GameStateManager::Instance()->gameState != GameState::GameOver; ++i) {
        bot.think(h.engine());
        h.step();
        const PlayerController* p = PlayerController::Instance.get();
        if (!p || p->isDie || p->isUsingSkill) continue; // a skill may lift it on purpose
        const float y = p->transform().position().y;
        if (!homeSeen) home = y, homeSeen = true;
        farthest = std::max(farthest, std::fabs(y - home));
    }
    const PlayerController* p = PlayerController::Instance.get();
    ASSERT_NE(p, nullptr);
    EXPECT_LE(farthest, 2 * p->floatSpeed * p->FLOAT_COOLDOWN + 0.01f) << "the fighter drifted off its line";
    EXPECT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver)
        << "fighter " << fighter << " was still standing after an hour";
    for (const char* button : kEveryButton)
        EXPECT_GT(tally.pressed[button], 0) << "fighter " << fighter << " never pressed " << button;
}

INSTANTIATE_TEST_SUITE_P(Roster, RosterMatch, ::testing::Range(0, 22));

} // namespace
