// The records: a finished match raises its fighter's best wave and best score and adds its kills,
// once, in the save of its score; a match left early counts for nothing; damaged values read as no
// record; the carousel shows them and erasing progress clears them. The matches are the bot's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/common/autoplay_bot.h"
#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_state_manager.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "spawning/spawner.h"

using namespace engine;
using namespace game;

namespace {

constexpr double kPlaySeconds = 40;

struct Records : ::testing::Test {
    std::unique_ptr<Harness> h;
    AutoplayBot bot;

    void startMatch(std::initializer_list<std::pair<const char*, int>> stored = {}) {
        h = std::make_unique<Harness>();
        for (auto& [key, value] : stored) h->store().setInt(key, value);
        ASSERT_TRUE(h->start(1));
    }
    void play(double seconds) {
        for (int f = 0; f < int(seconds * 60); ++f) {
            bot.think(h->engine());
            h->step();
        }
    }
    void gameOver() {
        ASSERT_TRUE(h->call("GameController", "GameOver"));
        h->stepSeconds(2);
        ASSERT_EQ(GameStateManager::Instance()->gameState, GameState::GameOver);
    }
    int stored(const std::string& key) { return h->store().getInt(key); }
    size_t recordLines() { return h->trace().ofKind("records").size(); }
    int wave() { return Spawner::instance ? Spawner::instance->GetCurrentLevel() : 0; }
};

TEST_F(Records, AFinishedMatchRaisesTheRecordsOnceInTheSaveOfItsScore) {
    startMatch({{"kills", 10}});
    play(kPlaySeconds);
    gameOver();
    const int kills = h->eventCount("kill"), reached = wave();
    ASSERT_GT(kills, 0) << "the bot should have fought";
    ASSERT_GT(reached, 0);
    ASSERT_EQ(recordLines(), 1u);
    EXPECT_EQ(stored("bestWave_0"), reached);
    EXPECT_EQ(stored("bestScore_0"), kills);
    EXPECT_EQ(stored("kills"), 10 + kills);
    // Nothing written after the records' save: the score and the records share it.
    auto lines = h->trace().lines();
    size_t at = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]["ev"] == "records") at = i;
    EXPECT_EQ(lines[at - 1]["ev"], "save");
    EXPECT_EQ(h->trace().ofKind("records")[0]["newBestWave"], true);

    // The state set to GameOver again (it raises the change again): nothing counts twice, and the
    // match's score stays stored (it used to be overwritten by 0).
    GameStateManager::Instance()->SetGameState(GameState::GameOver);
    h->step();
    EXPECT_EQ(recordLines(), 1u);
    EXPECT_EQ(stored("kills"), 10 + kills);
    EXPECT_EQ(stored("Score"), kills);
}

TEST_F(Records, ABetterResultReplacesARecordAndAWorseOneLeavesIt) {
    // The same seed plays the same match: its result, then stored records around it.
    startMatch();
    play(kPlaySeconds);
    gameOver();
    const int score = stored("Score"), reached = wave();
    ASSERT_GT(score, 1);
    struct Case {
        const char* what;
        int storedWave, storedScore;
        bool newWave, newScore;
    };
    const Case cases[] = {
        {"both better", reached - 1, score - 1, true, true},
        {"a better wave, a worse score", reached - 1, score + 100, true, false},
        {"a worse wave, a better score", reached + 5, score - 1, false, true},
        {"equal to both", reached, score, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bot = AutoplayBot{};
        startMatch({{"bestWave_0", c.storedWave}, {"bestScore_0", c.storedScore}});
        play(kPlaySeconds);
        gameOver();
        EXPECT_EQ(stored("bestWave_0"), c.newWave ? reached : c.storedWave);
        EXPECT_EQ(stored("bestScore_0"), c.newScore ? score : c.storedScore);
        auto line = h->trace().ofKind("records").at(0);
        EXPECT_EQ(line["newBestWave"], c.newWave);
        EXPECT_EQ(line["newBestScore"], c.newScore);
        EXPECT_EQ(line["fighter"], 0);
    }
}

// A match left before its game over drops its score and counts for nothing in the records; a
// replay after one starts its kills from 0.
TEST_F(Records, OnlyAMatchThatReachesGameOverCounts) {
    struct Case {
        const char* what;
        std::function<void(Records&)> leave;
        size_t records;
    };
    const Case cases[] = {
        {"a quit from the pause",
         [](Records& t) {
             ASSERT_TRUE(t.h->click("Canvas/Pause"));
             ASSERT_TRUE(t.h->click("Canvas/PausePanel/Quit"));
             t.h->stepSeconds(1);
         },
         0},
        {"a restart from the match (R)",
         [](Records& t) {
             t.h->key(Key::R);
             t.h->stepSeconds(1);
         },
         0},
        {"a replay after the game over",
         [](Records& t) {
             t.gameOver();
             ASSERT_TRUE(t.h->click("Canvas/GameOverPanel/Replay"));
             t.h->stepSeconds(1);
             t.gameOver(); // the new match killed nothing
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bot = AutoplayBot{};
        startMatch();
        play(20);
        ASSERT_GT(h->eventCount("kill"), 0);
        c.leave(*this);
        h->stepSeconds(1);
        EXPECT_EQ(recordLines(), c.records);
        EXPECT_EQ(stored("kills"), c.records ? h->eventCount("kill") : 0);
        EXPECT_EQ(h->store().has("bestWave_0"), c.records > 0);
    }
}

TEST_F(Records, DamagedValuesReadAsNoRecordAndAMatchCountsFromThere) {
    startMatch({{"bestWave_0", -3}, {"bestScore_0", -40}, {"kills", -7}});
    EXPECT_EQ(stored("bestWave_0"), 0);
    EXPECT_EQ(stored("kills"), 0);
    EXPECT_TRUE(h->log().contains("\"bestScore_0\" is -40"));
    play(20);
    gameOver();
    const int kills = h->eventCount("kill");
    EXPECT_GT(kills, 0);
    EXPECT_EQ(stored("bestScore_0"), kills);
    EXPECT_EQ(stored("kills"), kills);
}

TEST_F(Records, TheCarouselShowsTheShownFightersRecordsAndErasingClearsThem) {
    h = std::make_unique<Harness>();
    h->store().setInt("bestWave_0", 12);
    h->store().setInt("bestScore_0", 340);
    h->store().setInt("kills", 1234);
    ASSERT_TRUE(h->start(0));
    h->step();
    auto text = [&](const char* path) { return h->find(path)->GetComponent<Text>()->text; };
    EXPECT_EQ(text("Canvas/Main/Records"), "Best: wave 12, score 340");
    EXPECT_EQ(text("Canvas/Main/Kills"), "Kills: 1234");
    ASSERT_TRUE(h->click("Canvas/Main/Next"));
    EXPECT_EQ(text("Canvas/Main/Records"), "No record yet");
    ASSERT_TRUE(h->click("Canvas/Main/Previous"));
    EXPECT_EQ(text("Canvas/Main/Records"), "Best: wave 12, score 340");

    ASSERT_TRUE(h->call("MenuControl", "AskReset"));
    ASSERT_TRUE(h->click("Canvas/ResetQuestion/Yes"));
    h->step(2);
    EXPECT_FALSE(h->store().has("bestWave_0"));
    EXPECT_EQ(text("Canvas/Main/Records"), "No record yet");
    EXPECT_EQ(text("Canvas/Main/Kills"), "Kills: 0");
}

} // namespace
