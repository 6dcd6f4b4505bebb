// The music as a player meets it, on the game's own scenes: the calm loop in the menu, the fight's
// loop growing with the waves, the boss theme, the sting at game over, the pause, the switch, the
// volume and the dip under loud effects. Read back through the mix the audio backend was asked for.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "enemies/boss.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "presentation/music_director.h"
#include "presentation/sound/music_render.h"

using namespace engine;
using namespace game;

namespace {

constexpr const char* kSwitch = "Canvas/Settings/MusicSwitch";

// A harness on a chosen profile plus readers for the music mix. The readers look at the mix as it
// stands now, so a test steps a frame after an action before it asks what is heard.
struct MusicRun {
    // `stored` stands for what an earlier run saved; left empty, it is a first run with no keys at
    // all.
    explicit MusicRun(std::map<std::string, int> stored = {}) {
        HarnessConfig config;
        config.houseAds = false; // leaving a match goes straight to the menu
        config.storeBackend = std::make_unique<MemoryBackend>(std::move(stored));
        h = std::make_unique<Harness>(std::move(config));
    }
    bool menu() {
        if (!h->start(0)) return false;
        h->step();
        return true;
    }
    // The settings panel, where the music switch is.
    bool openSettings() {
        if (!h->click("Canvas/Main/Buttons/Settings")) return false;
        h->step();
        return true;
    }
    bool scenario(const std::string& name) {
        std::string error;
        EXPECT_TRUE(h->startScenario(name, error)) << error;
        h->step(2);
        return error.empty();
    }
    const MusicMix& mix() { return h->audio().music; }
    // Counts layers with a gain above 0, which says nothing about `playing`: a paused mix keeps
    // its gains and still counts as audible.
    int audible() {
        int n = 0;
        for (int i = 0; i < mix().layers; ++i) n += mix().gains[i] > 0 ? 1 : 0;
        return n;
    }
    float loudest() {
        float g = 0;
        for (int i = 0; i < mix().layers; ++i) g = std::max(g, mix().gains[i]);
        return g;
    }
    // Whether any mix since `from` asked for another track than `track`: a backend would then have
    // started `track` again from its beginning.
    bool leftTrackSince(size_t from, const std::string& track) {
        // `from` is the size of the mix list noted earlier, hence the index of the first mix
        // recorded after that moment. With no new mix the answer is false, so the tests also check
        // that the music did stop or change.
        const auto& all = h->audio().musicMixes;
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].track != track) return true;
        return false;
    }
    std::unique_ptr<Harness> h;
};

TEST(MusicDirector, TheMenuPlaysTheCalmLoopAtTheMusicVolumeAndZeroPlaysNothing) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        bool playing;
        float gain;
    };
    const Case cases[] = {
        {"first run: volume 7", {}, true, 0.7f},
        {"stored full", {{"musicVolume", 10}}, true, 1.0f},
        {"stored silent", {{"musicVolume", 0}}, false, 0.0f},
        {"stored out of range reads as the nearer end", {{"musicVolume", 40}}, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MusicRun run(c.stored);
        ASSERT_TRUE(run.menu());
        EXPECT_EQ(run.mix().track, "menu");
        EXPECT_EQ(run.mix().playing, c.playing);
        EXPECT_EQ(run.audible(), c.gain > 0 ? run.mix().layers : 0);
        // The gain is the stored volume over 10: a first run's 7 gives 0.7, and a stored 40 counts
        // as 10 and gives 1.0. The loudest layer carries that full gain.
        EXPECT_FLOAT_EQ(run.loudest(), c.gain);
    }
}

TEST(MusicDirector, AVolumeStepIsHeardAtTheNextFrame) {
    MusicRun run;
    ASSERT_TRUE(run.menu());
    const size_t before = run.h->audio().musicMixes.size();
    // Each level differs from the one before it, starting from the first run's 7, so the three
    // steps must yield exactly three new mixes. A repeated level here would break the count below.
    for (int level : {3, 0, 10}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(run.h->call("SoundManager", "SetMusicVolume", level));
        run.h->step();
        EXPECT_FLOAT_EQ(run.loudest(), level / 10.0f);
        EXPECT_EQ(run.mix().playing, level > 0) << "nothing plays at 0";
    }
    EXPECT_EQ(run.h->audio().musicMixes.size(), before + 3) << "the backend hears only of changes";
    EXPECT_FALSE(run.leftTrackSince(before, "menu")) << "from 0 back up, the loop goes on where it was";
}

TEST(MusicDirector, TheMusicSwitchStopsTheLoopAndResumesItAndIsKept) {
    std::map<std::string, int> saved;
    {
        MusicRun run({{"firstTime", 0}}); // a returning player: the first-run guide hides the settings
        ASSERT_TRUE(run.menu());
        ASSERT_TRUE(run.mix().playing);
        ASSERT_TRUE(run.openSettings());
        // Noted before the first press, so the check that the track stayed "menu" covers both the
        // stop and the restart.
        const size_t before = run.h->audio().musicMixes.size();
        ASSERT_TRUE(run.h->click(kSwitch));
        run.h->step();
        EXPECT_FALSE(run.mix().playing);
        EXPECT_FALSE(run.h->find(kSwitch)->GetComponent<Toggle>()->isOn);
        EXPECT_EQ(run.h->store().getInt("Music"), 0);
        ASSERT_TRUE(run.h->click(kSwitch));
        run.h->step();
        EXPECT_TRUE(run.mix().playing);
        EXPECT_FLOAT_EQ(run.loudest(), 0.7f);
        EXPECT_FALSE(run.leftTrackSince(before, "menu"))
            << "switched on again, the loop goes on where it was";
        // The third press leaves the switch off; the values are then saved and copied out before
        // this harness goes, to become the next run's profile.
        ASSERT_TRUE(run.h->click(kSwitch));
        run.h->store().save();
        saved = run.h->store().values();
    }
    MusicRun next(saved);
    ASSERT_TRUE(next.menu());
    EXPECT_FALSE(next.mix().playing) << "switched off in the last run";
    ASSERT_TRUE(next.openSettings());
    EXPECT_FALSE(next.h->find(kSwitch)->GetComponent<Toggle>()->isOn);
    ASSERT_TRUE(next.h->click("Canvas/Settings/Close"));
    next.h->step();
    // The match is entered with the switch still off, so the track must change to "match" while
    // `playing` stays false: choosing the track and playing it are separate decisions.
    ASSERT_TRUE(next.h->click("Canvas/Main/Play"));
    next.h->stepSeconds(0.5);
    EXPECT_EQ(next.mix().track, "match");
    EXPECT_FALSE(next.mix().playing) << "nor in the match";
}

TEST(MusicDirector, TheFightsLoopGainsLayersAsTheWavesGrow) {
    {
        MusicRun run;
        ASSERT_TRUE(run.scenario("match_without_waves"));
        EXPECT_EQ(run.mix().track, "match");
        EXPECT_TRUE(run.mix().playing);
        EXPECT_EQ(run.mix().layers, 6);
        EXPECT_EQ(run.audible(), 3) << "pad, bass and kick from the first wave";
    }

    // Wave by wave, as the spawner begins each: hats from 3, snare from 5, the lead from 7.
    MusicRun waves;
    ASSERT_TRUE(waves.scenario("third_wave"));
    // Indexed by wave - 3, the scenario starting at the third wave: wave 5 reads layers[2], which
    // is 5, and wave 8 reads layers[5], still 6 because there are no more layers to add.
    const int layers[] = {4, 4, 5, 5, 6, 6};
    for (int wave = 3; wave <= 8; ++wave) {
        SCOPED_TRACE(wave);
        // The scenario has already begun wave 3, so NextLevel is sent from wave 4 on; sending it
        // on the first pass would put the counts one wave ahead of the table.
        if (wave > 3) {
            ASSERT_TRUE(waves.h->call("Spawner", "NextLevel"));
        }
        waves.h->step();
        EXPECT_EQ(waves.mix().track, "match");
        EXPECT_EQ(waves.audible(), layers[wave - 3]);
    }
}

TEST(MusicDirector, AMatchFromTheMenusPlayButtonStartsTheFightsLoop) {
    MusicRun run;
    ASSERT_TRUE(run.menu());
    ASSERT_TRUE(run.h->click("Canvas/Main/Play"));
    run.h->stepSeconds(0.5);
    EXPECT_EQ(run.mix().track, "match");
    EXPECT_TRUE(run.mix().playing);
    EXPECT_EQ(run.audible(), 3);
    int music = 0;
    for (const auto& line : run.h->trace().lines())
        if (line["ev"] == "music") ++music;
    // At least two, for the menu's loop and the match's. It is a lower bound because changes
    // within a track may be traced as well.
    EXPECT_GE(music, 2) << "every change is traced";
}

TEST(MusicDirector, ABossBringsItsThemeUntilItDies) {
    MusicRun run;
    ASSERT_TRUE(run.scenario("boss"));
    EXPECT_EQ(run.mix().track, "boss");
    EXPECT_EQ(run.audible(), run.mix().layers) << "the boss theme has no levels: all of it plays";
    ASSERT_TRUE(Boss::Instance);
    // Its last health point, and a blow.
    Boss& boss = *Boss::Instance.get();
    // Health is brought down to the size of the blow, so that one Die message of 1 ends the fight
    // without playing through it. The `boss` reference is not used after that message.
    boss.health = 1;
    boss.canGetHit = true;
    ASSERT_TRUE(run.h->call(boss.gameObject().path(), "Die", 1));
    run.h->step();
    EXPECT_EQ(run.mix().track, "match") << "the fight's loop is back at once";
}

TEST(MusicDirector, GameOverPlaysTheStingOnceThenQuiet) {
    MusicRun run;
    ASSERT_TRUE(run.scenario("last_blow"));
    ASSERT_TRUE(
        run.h->stepUntil([] { return GameStateManager::Instance()->gameState == GameState::GameOver; }, 10));
    run.h->step();
    EXPECT_EQ(run.mix().track, "sting");
    EXPECT_TRUE(run.mix().playing);
    const MusicTrack* sting = MusicDirector::Instance->book().find("sting");
    ASSERT_NE(sting, nullptr);
    // The length comes from the track's own sample count, so the test follows the music book if
    // the sting is rewritten. The cast to double comes before the division, which would otherwise
    // drop the fraction of a second.
    const double seconds = double(trackSamples(*sting, kMusicSampleRate)) / kMusicSampleRate;
    run.h->stepSeconds(seconds - 0.2);
    EXPECT_EQ(run.mix().track, "sting") << "it plays out";
    // Brackets the end: the check above falls about 0.2 s before it, and 0.4 s more lands about
    // 0.2 s past it. The margins absorb the frames between the sting's start and the first step
    // here.
    run.h->stepSeconds(0.4);
    EXPECT_EQ(run.mix().track, "") << "then the game-over panel is quiet";
    // Counts entries into the sting, meaning a mix whose predecessor had another track. Several
    // sting mixes in a row, say with a changed gain, count once. The loop starts at 1 because the
    // first mix has no predecessor.
    int stings = 0;
    for (size_t i = 1; i < run.h->audio().musicMixes.size(); ++i)
        stings += run.h->audio().musicMixes[i].track == "sting" &&
                  run.h->audio().musicMixes[i - 1].track != "sting";
    EXPECT_EQ(stings, 1);
}

TEST(MusicDirector, PauseHoldsTheMusicAndResumeGoesOnWhereItWas) {
    MusicRun run;
    ASSERT_TRUE(run.menu());
    ASSERT_TRUE(run.h->click("Canvas/Main/Play"));
    run.h->stepSeconds(0.5);
    ASSERT_EQ(run.mix().track, "match");
    const size_t before = run.h->audio().musicMixes.size();
    ASSERT_TRUE(run.h->click("Canvas/Pause"));
    run.h->step();
    EXPECT_FALSE(run.mix().playing);
    EXPECT_GT(run.audible(), 0) << "held, not silenced: its place is kept";
    // A further second shows that the hold lasts beyond the frame in which the pause was pressed.
    run.h->stepSeconds(1);
    EXPECT_FALSE(run.mix().playing);
    ASSERT_TRUE(run.h->click("Canvas/PausePanel/Resume"));
    run.h->step();
    EXPECT_TRUE(run.mix().playing);
    EXPECT_FALSE(run.leftTrackSince(before, "match"));
}

TEST(MusicDirector, TheTutorialPlaysTheFightsLoopWhateverStateTheLastMatchWasLeftIn) {
    MusicRun run;
    ASSERT_TRUE(run.menu());
    ASSERT_TRUE(run.h->click("Canvas/Main/Play"));
    run.h->stepSeconds(0.5);
    // The match is left while paused on purpose. The menu, scene 0, and then the tutorial, scene
    // 2, must both play although no resume was ever pressed.
    ASSERT_TRUE(run.h->click("Canvas/Pause"));
    ASSERT_TRUE(run.h->click("Canvas/PausePanel/Quit"));
    ASSERT_TRUE(run.h->stepUntil([&] { return run.h->engine().currentScene() == 0; }, 5));
    run.h->step();
    EXPECT_EQ(run.mix().track, "menu");
    EXPECT_TRUE(run.mix().playing);
    ASSERT_TRUE(run.h->click("Canvas/Main/Tutorial"));
    ASSERT_TRUE(run.h->stepUntil([&] { return run.h->engine().currentScene() == 2; }, 5));
    run.h->step();
    EXPECT_EQ(run.mix().track, "match");
    EXPECT_TRUE(run.mix().playing) << "the pause the match was left in is not the tutorial's";
    EXPECT_EQ(run.audible(), 3) << "at the first level";
}

TEST(MusicDirector, LoudLongEffectsDuckTheMusicAndShortOnesDoNot) {
    MusicRun run;
    ASSERT_TRUE(run.menu());
    // Both effects are made before one step, so neither of them, nor the two together, may lower
    // the gain.
    ASSERT_TRUE(run.h->call("SoundManager", "MakeHit1Sound"));
    ASSERT_TRUE(run.h->call("SoundManager", "MakeClickSound"));
    run.h->step();
    EXPECT_FLOAT_EQ(run.loudest(), 0.7f) << "a hit or a click leaves the music alone";
    ASSERT_TRUE(run.h->call("SoundManager", "MakeExplosionSound"));
    run.h->step();
    // Half of the first run's 0.7: the dip scales the chosen volume, and the loop keeps playing
    // under it.
    EXPECT_FLOAT_EQ(run.loudest(), 0.35f);
    EXPECT_TRUE(run.mix().playing);
    run.h->stepSeconds(1.3);
    EXPECT_FLOAT_EQ(run.loudest(), 0.7f) << "and it comes back once the blast is over";
    // With the effects silent there is nothing to duck under.
    ASSERT_TRUE(run.h->call("SoundManager", "SetEffectsVolume", 0));
    // The effects volume must be 0 before the blast is made. The music has its own volume, so it
    // is expected at 0.7 and not at the ducked 0.35.
    ASSERT_TRUE(run.h->call("SoundManager", "MakeExplosionSound"));
    run.h->step();
    EXPECT_FLOAT_EQ(run.loudest(), 0.7f);
}

} // namespace
