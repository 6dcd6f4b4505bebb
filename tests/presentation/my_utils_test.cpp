// The match scene's keys, played on the real match scene, and the small floating and hiding
// helpers, on a bare engine: how far and which way things bob, and what a hide or a reset leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "presentation/floating_scripts.h"
#include "presentation/hide_show.h"
#include "presentation/my_utils.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace game;

namespace {

// ---- the keys ----

struct MatchKeys : ::testing::Test {
    // The player's way into a match, or a named set-up of one.
    void startMatch(const std::string& scenario = {}) {
        // A new harness for each call, so the cases of a loop do not share a match. Pointers into
        // the previous match must be fetched again after this.
        h = std::make_unique<Harness>();
        std::string error;
        // No name means scene 1, the ordinary match with its waves; a name goes through the
        // scenario loader, which reports through `error`. A failed assertion returns from this
        // helper, not from the test that called it.
        if (scenario.empty())
            ASSERT_TRUE(h->start(1));
        else
            ASSERT_TRUE(h->startScenario(scenario, error)) << error;
        h->stepSeconds(1); // the house network loads its advertisements meanwhile
        // The match scene may carry the keys already; a second copy would undo every press.
        if (!h->engine().findObjectOfType<MyUtils>())
            h->engine().createObject("Keys")->AddComponent<MyUtils>();
    }
    // One key and exactly one frame. A state change shows at once, but a scene load needs further
    // frames, which is why several tests step again after a press.
    void press(Key k) {
        h->key(k);
        h->step();
    }
    GameState state() { return GameStateManager::Instance()->gameState; }
    std::unique_ptr<Harness> h;
};

TEST_F(MatchKeys, TheBackKeyDoesWhatTheGameStateAsks) {
    struct Case {
        const char* what;
        // `before` brings a fresh, playing match into the state under test; the two fields after
        // it are what must hold one frame after the back key. The last two cases set the state
        // directly, so time is still running at 1 and the key must leave it so.
        std::function<void(MatchKeys&)> before;
        GameState after;
        float timeScale;
    };
    const Case cases[] = {
        {"playing: pause", [](MatchKeys&) {}, GameState::Paused, 0},
        {"paused: resume", [](MatchKeys&) { GameController::Instance->Pause(); }, GameState::Playing, 1},
        {"continue offer: nothing",
         [](MatchKeys&) { GameStateManager::Instance()->SetGameState(GameState::Continue); },
         GameState::Continue, 1},
        {"main menu state: nothing",
         [](MatchKeys&) { GameStateManager::Instance()->SetGameState(GameState::MainMenu); },
         GameState::MainMenu, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMatch();
        c.before(*this);
        press(Key::Escape);
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(h->engine().time.timeScale(), c.timeScale);
        // In none of these states may the back key leave the match scene; at game over it does,
        // which the next test covers.
        EXPECT_EQ(h->engine().currentScene(), 1);
    }
}

TEST_F(MatchKeys, TheBackKeyAtGameOverQuitsThroughTheControllerAndItsAdvertisement) {
    struct Case {
        const char* what;
        double playSeconds;
        bool adDue;
    };
    // The play time is added to the one second startMatch already stepped, so the cases reach game
    // over after about 1 s and 41 s of play.
    for (Case c :
         {Case{"a second in: no advertisement due", 0, false}, Case{"40 s in: one is due", 40, true}}) {
        SCOPED_TRACE(c.what);
        startMatch();
        h->stepSeconds(c.playSeconds);
        GameController::Instance->AddCoinWhenKillEnemy(6);
        // Read after the 6 coins were earned and before quitting. Since the later check expects
        // wallet + 6, the run's coins must sit outside the wallet until then. Comparing with a
        // noted value also keeps the test independent of what the wallet held at the start.
        int wallet = DataScript::coin;
        ASSERT_TRUE(h->call("GameController", "GameOver"));
        h->stepSeconds(2);
        ASSERT_EQ(state(), GameState::GameOver);
        press(Key::Escape);
        EXPECT_EQ(DataScript::coin, wallet + 6) << "quitting banks the run's coins";
        h->step(4);
        if (c.adDue) {
            EXPECT_EQ(h->engine().currentScene(), 1) << "the menu waits for the advertisement to close";
            // A click on the overlay closes it, and the load of the menu that was waiting behind
            // it can then go through.
            ASSERT_TRUE(h->click("AdOverlay"));
            h->step(2);
        }
        EXPECT_EQ(h->engine().currentScene(), 0);
    }
}

TEST_F(MatchKeys, RReloadsTheMatchWhateverItsState) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        startMatch();
        if (paused) GameController::Instance->Pause();
        // The Ref turns false once the object it points at is destroyed. It has to be taken before
        // the press, because after the reload GameController::Instance is the new match's
        // controller.
        Ref<GameController> before = GameController::Instance;
        // The number of scene loads so far; exactly one more is expected, so a press handled twice
        // would show up here.
        size_t loads = h->trace().ofKind("scene").size();
        press(Key::R);
        h->step();
        EXPECT_EQ(h->engine().currentScene(), 1);
        EXPECT_EQ(h->trace().ofKind("scene").size(), loads + 1);
        EXPECT_FALSE(before) << "the old match is gone";
        EXPECT_EQ(state(), GameState::Playing) << "a new match starts playing";
    }
}

TEST_F(MatchKeys, RStartsAFreshMatchAsReplayDoes) {
    startMatch();
    // Two points are scored first so that a leftover would show: the new match's first point must
    // read "1", not "3", and its final score and best must be 2, not 4.
    for (int i = 0; i < 2; ++i) DataScript::Instance->AddScore();
    GameController::Instance->AddCoinWhenKillEnemy(20);
    int wallet = DataScript::coin;
    press(Key::R);
    h->step();
    // Looked up again because the reload replaced the controller and the score keeper with the new
    // match's own.
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(DataScript::coin, wallet + 20) << "the run's coins are banked, not lost";
    EXPECT_EQ(DataScript::Instance->currentScore, 0);
    DataScript::Instance->AddScore();
    EXPECT_EQ(h->find("Canvas/Score")->GetComponent<Text>()->text, "1") << "the first point of the new match";
    DataScript::Instance->AddScore();
    ASSERT_TRUE(h->call("GameController", "GameOver"));
    h->stepSeconds(2);
    ASSERT_EQ(state(), GameState::GameOver);
    EXPECT_EQ(h->store().getInt("Score"), 2);
    EXPECT_EQ(h->store().getInt("HiScore"), 2) << "the best is this match's, not the two added up";
}

TEST_F(MatchKeys, RWithAnAdvertisementDueHoldsTheMatchStillBehindIt) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        startMatch("match_without_waves");
        h->stepSeconds(40); // a full-screen advertisement is due
        if (paused) GameController::Instance->Pause();
        Ref<GameController> before = GameController::Instance;
        press(Key::R);
        h->step();
        ASSERT_TRUE(h->find("AdOverlay")) << "the replay waits for the advertisement";
        EXPECT_EQ(h->engine().time.timeScale(), 0) << "the old match stands still behind it";
        // Frames go on being stepped while the time scale is 0, so game time must come out exactly
        // equal after 2 s of them. The advertisement still closes by itself, so its countdown
        // cannot hang on game time.
        double gameTime = h->engine().time.time;
        h->stepSeconds(2);
        EXPECT_EQ(h->engine().time.time, gameTime);
        h->stepSeconds(4); // it closes by itself
        EXPECT_FALSE(before) << "the old match is gone";
        EXPECT_EQ(state(), GameState::Playing);
        // Checked for the paused case too: neither the old match's pause nor the hold behind the
        // advertisement may carry over into the new one.
        EXPECT_EQ(h->engine().time.timeScale(), 1);
    }
}

TEST_F(MatchKeys, NoKeyReachesTheMatchWhileTheQuitAdvertisementIsUp) {
    struct Case {
        const char* what;
        bool fromPause;
        GameState left; // the state the match was left in, kept behind the advertisement
    };
    // Two ways to the same advertisement. From the pause panel the match stays Paused behind it,
    // and after game over it stays GameOver, so a key that got through would show as a changed
    // state.
    for (Case c : {Case{"quit at game over", false, GameState::GameOver},
                   Case{"quit from the pause panel", true, GameState::Paused}}) {
        SCOPED_TRACE(c.what);
        startMatch("match_without_waves"); // about leaving, not fighting
        h->stepSeconds(40);                // a full-screen advertisement is due
        ASSERT_EQ(state(), GameState::Playing);
        GameController::Instance->AddCoinWhenKillEnemy(6);
        int wallet = DataScript::coin;
        if (c.fromPause) {
            press(Key::Escape);
            ASSERT_TRUE(h->click("Canvas/PausePanel/Quit"));
        } else {
            ASSERT_TRUE(h->call("GameController", "GameOver"));
            h->stepSeconds(2);
            press(Key::Escape);
        }
        h->step();
        ASSERT_TRUE(h->find("AdOverlay")) << "the advertisement is up";
        // Counted once the advertisement is up and before the keys, so the check after the loop
        // sees loads caused by the keys, and the last check sees the menu's own.
        size_t loads = h->trace().ofKind("scene").size();
        // Both keys come twice, with five more frames after each press, which gives a load asked
        // for by the key time to appear in the trace. Leaving a second time would also bank the 6
        // coins again and make the wallet 12 higher.
        for (Key k : {Key::Escape, Key::R, Key::Escape, Key::R}) {
            press(k);
            h->step(5);
        }
        EXPECT_EQ(state(), c.left) << "nothing paused, resumed or replayed behind it";
        EXPECT_EQ(h->engine().time.timeScale(), 0);
        EXPECT_EQ(DataScript::coin, wallet + 6) << "the run is banked once";
        EXPECT_EQ(h->trace().ofKind("scene").size(), loads) << "nothing loaded while it is up";
        h->stepSeconds(5); // it closes by itself
        EXPECT_EQ(h->engine().currentScene(), 0);
        EXPECT_EQ(h->trace().ofKind("scene").size(), loads + 1) << "the menu, once";
        EXPECT_EQ(DataScript::coin, wallet + 6);
    }
}

TEST_F(MatchKeys, NoKeyReachesTheMatchWhileTheDoubleCoinVideoPlays) {
    startMatch();
    GameController::Instance->AddCoinWhenKillEnemy(6);
    int wallet = DataScript::coin;
    ASSERT_TRUE(h->call("GameController", "GameOver"));
    h->stepSeconds(2);
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoButton"));
    ASSERT_TRUE(h->click("Canvas/GameOverPanel/RewardVideoPanel/Yes"));
    h->step();
    // Spread over the first three seconds of the video, so the keys are tried at several moments
    // and not just as it opens.
    for (Key k : {Key::Escape, Key::R, Key::Escape}) {
        press(k);
        h->stepSeconds(1);
    }
    h->stepSeconds(15); // to the video's end
    ASSERT_TRUE(GameController::Instance) << "still the same match";
    EXPECT_EQ(state(), GameState::GameOver);
    // 6 coins earned and doubled make 12. They stay with the match: the wallet is unchanged here
    // and grows by 12 when the back key quits below.
    EXPECT_EQ(GameController::Instance->currentCoin, 12) << "the reward reached its match";
    EXPECT_EQ(DataScript::coin, wallet) << "banked only when the player leaves";
    press(Key::Escape); // the video is gone: the back key works again
    h->step(2);
    EXPECT_EQ(DataScript::coin, wallet + 12);
    EXPECT_EQ(h->engine().currentScene(), 0);
}

TEST(MatchKeysAlone, WithoutAControllerTheBackKeySaysSoOnce) {
    Harness h;
    h.engine().createObject("Keys")->AddComponent<MyUtils>();
    // A frame before the first press lets the component start up. The harness has loaded no scene,
    // so there is no GameController for it to find.
    h.step();
    for (int i = 0; i < 3; ++i) {
        h.key(Key::Escape);
        h.step();
    }
    int said = 0;
    for (const std::string& line : h.log().lines)
        said += line.find("MyUtils finds no GameController") != std::string::npos;
    // Three presses and one line: the message must not be repeated for each press.
    EXPECT_EQ(said, 1);
}

// ---- floating ----

struct FloatAndHide : testing_support::EngineFixture {
    // The object's y after each of `frames` frames.
    std::vector<float> heights(GameObject* o, int frames) {
        std::vector<float> ys;
        for (int i = 0; i < frames; ++i) {
            frame();
            // Sampled after the frame, so ys[0] is the height after the first frame and the
            // starting height is not in the list; turns() takes that separately.
            ys.push_back(o->transform.position().y);
        }
        return ys;
    }
    // The frames (1-based, into `ys`) after which the object went the other way.
    static std::vector<int> turns(float startY, const std::vector<float>& ys) {
        std::vector<int> out;
        float last = startY;
        // 0 means no direction yet, so the first movement sets a direction and is not counted as a
        // turn.
        int sign = 0;
        for (size_t i = 0; i < ys.size(); ++i) {
            float d = ys[i] - last;
            last = ys[i];
            int s = d > 0 ? 1 : d < 0 ? -1 : 0;
            // A frame without movement keeps the last direction, so a standstill is not taken for
            // a turn.
            if (s == 0) continue;
            // `i` is the 0-based index of the first height on the new way, which equals the
            // 1-based number of the last frame on the old one. From 0 with heights 1, 2, 1 the
            // step changes sign at index 2, and 2 is recorded: it turned after the second frame.
            if (sign != 0 && s != sign) out.push_back(int(i));
            sign = s;
        }
        return out;
    }
    int switchLines() {
        int n = 0;
        // The whole line must be "Switch". The component logs it at each turn, so the count can be
        // held against the turns seen in the heights.
        for (const std::string& l : log.lines) n += l == "Switch";
        return n;
    }
};

TEST_F(FloatAndHide, FloatingScriptCBobsAtItsSpeedTurningEveryTimeFloat) {
    GameObject* coin = make("Coin");
    coin->transform.setPosition({2, 0, 3});
    auto* f = coin->AddComponent<FloatingScriptC>();
    f->floatUp = true;
    f->floatSpeed = 1.5f;
    f->timeFloat = 0.5f;
    // 180 frames are 3 s, room for at least five turns even when some waits run to 32 frames.
    std::vector<float> ys = heights(coin, 180);
    EXPECT_GT(ys[0], 0) << "floatUp starts upwards";
    std::vector<int> t = turns(0, ys);
    ASSERT_GE(t.size(), 5u);
    for (size_t i = 1; i < t.size(); ++i) {
        // Half a second is 30 frames; the next wait starts with the frame after the turn.
        EXPECT_GE(t[i] - t[i - 1], 30);
        EXPECT_LE(t[i] - t[i - 1], 32);
    }
    // At 1.5 per second for 0.5 s the peak is 0.75. One frame moves 0.025, so 0.06 leaves room for
    // two frames of overrun at the top; the bottom gets 0.1 because such overruns can add up from
    // swing to swing.
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 1.5f * 0.5f, 0.06f);
    EXPECT_NEAR(*std::min_element(ys.begin(), ys.end()), 0, 0.1f);
    EXPECT_EQ(switchLines(), int(t.size()));
    EXPECT_FLOAT_EQ(coin->transform.position().x, 2);
    EXPECT_FLOAT_EQ(coin->transform.position().z, 3);

    eng->time.setTimeScale(0);
    float y = coin->transform.position().y;
    int switches = switchLines();
    // 60 frames would be two turns at normal speed; with the time scale at 0 neither the height
    // nor the log may change.
    frame(60);
    EXPECT_FLOAT_EQ(coin->transform.position().y, y) << "a paused match holds its pickups still";
    EXPECT_EQ(switchLines(), switches);
}

TEST_F(FloatAndHide, FloatingScriptCStillTurnsAfterBeingSwitchedOffAndOn) {
    struct Case {
        const char* what;
        std::function<void(GameObject*, bool)> set;
    };
    const Case cases[] = {
        {"object deactivated", [](GameObject* o, bool on) { o->setActive(on); }},
        {"component disabled",
         [](GameObject* o, bool on) { o->GetComponent<FloatingScriptC>()->setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = make("Bob");
        auto* f = o->AddComponent<FloatingScriptC>();
        f->floatSpeed = 1;
        f->timeFloat = 0.5f;
        // 10 frames on and 5 off put a leftover wait 15 frames from its end when the object comes
        // back. It would turn the object at about frame 15 and the fresh wait at about frame 30, a
        // gap of 15 that the check for at least 30 catches.
        frame(10);
        // Off for less than a timeFloat, so a routine left running would still be waiting.
        c.set(o, false);
        frame(5);
        c.set(o, true);
        float y = o->transform.position().y;
        // 130 frames hold four half-second waits, so three turns are a fair minimum, and `y` is
        // read after the return so that movement from before does not count.
        std::vector<int> t = turns(y, heights(o, 130));
        ASSERT_GE(t.size(), 3u) << "stuck going one way";
        EXPECT_LE(t[0], 33) << "the first turn is half a second after coming back";
        for (size_t i = 1; i < t.size(); ++i)
            EXPECT_GE(t[i] - t[i - 1], 30) << "two switches pending at once";
        eng->destroy(o);
        frame();
    }
}

TEST_F(FloatAndHide, FloatingScriptGoesDownASecondThenUpASecond) {
    GameObject* o = make("Cloud");
    o->transform.setPosition({1, 0, -2});
    o->AddComponent<FloatingScript>();
    // Four seconds at 60 frames each, two full trips down and up.
    std::vector<float> ys = heights(o, 240);
    EXPECT_LT(ys[0], 0) << "starts downwards";
    const float want[] = {-0.4f, 0, -0.4f, 0};
    // The index is that of the last frame in each second: for the first second 60 * 1 - 1 = 59,
    // the height after the 60th frame.
    for (int s = 0; s < 4; ++s)
        EXPECT_NEAR(ys[size_t(60 * (s + 1) - 1)], want[s], 1e-3f) << "after " << s + 1 << " s";
    std::vector<int> t = turns(0, ys);
    // The turns fall after the first, second and third second. A fourth would show first in frame
    // 241, past the end of the samples. The gaps must be exactly 60 here, with none of the slack
    // the other script is given.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1] - t[0], 60);
    EXPECT_EQ(t[2] - t[1], 60);
    EXPECT_FLOAT_EQ(o->transform.position().x, 1);
    EXPECT_FLOAT_EQ(o->transform.position().z, -2);
}

// ---- hiding and resetting ----

TEST_F(FloatAndHide, HideAndShowTurnTheirOwnObjectOffAndOn) {
    struct Case {
        const char* what;
        std::function<Component*(GameObject*)> add;
        // Whether the helper offers a Show operation as well. The test checks its absence too, so
        // adding one to EffectOneTime would fail here.
        bool shows;
    };
    const Case cases[] = {
        {"EffectOneTime", [](GameObject* o) -> Component* { return o->AddComponent<EffectOneTime>(); },
         false},
        {"HideShowObject", [](GameObject* o) -> Component* { return o->AddComponent<HideShowObject>(); },
         true},
        {"HideShowScript", [](GameObject* o) -> Component* { return o->AddComponent<HideShowScript>(); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = make("Panel");
        GameObject* o = make("Flash", parent);
        Component* helper = c.add(o);
        frame();
        // By name, as an animation event or a button reaches it.
        EXPECT_EQ(eng->sendMessage(*o, "Hide"), 1);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_TRUE(parent->activeSelf()) << "only its own object";
        EXPECT_EQ(helper->type().findOp("Show") != nullptr, c.shows);
        if (c.shows) {
            // Called on the component directly, since its object is inactive at this point. The
            // object must then be active in the hierarchy, which also needs the parent to have
            // stayed on.
            EXPECT_TRUE(helper->call("Show"));
            EXPECT_TRUE(o->activeInHierarchy());
        }
        eng->destroy(parent);
        frame();
    }
}

TEST_F(FloatAndHide, RedBackgroundComesBackWhiteAtItsStartingOpacity) {
    GameObject* o = make("RedBackground");
    auto* r = o->AddComponent<Renderer>();
    // The color is set before the first frame because startAlpha is picked up from the renderer by
    // then; 0.6 is the opacity that has to come back.
    r->color = {1, 0.3f, 0.3f, 0.6f};
    auto* red = o->AddComponent<RedBackground>();
    frame();
    EXPECT_FLOAT_EQ(red->startAlpha, 0.6f);
    for (bool byObject : {true, false}) {
        SCOPED_TRACE(byObject ? "object deactivated" : "component disabled");
        r->color = {1, 0, 0, 0.1f}; // what a flash animation leaves behind
        if (byObject) {
            // The color is checked straight after the call with no frame between, so the reset
            // must happen while switching off, not in a later update. The same holds for disabling
            // the component.
            o->setActive(false);
            EXPECT_EQ(r->color, (Color{1, 1, 1, 0.6f}));
            o->setActive(true);
        } else {
            red->setEnabled(false);
            EXPECT_EQ(r->color, (Color{1, 1, 1, 0.6f}));
            red->setEnabled(true);
        }
    }

    // Without a Renderer there is no color to restore: switching off must get through and leave a
    // message that names the object.
    GameObject* bare = make("Bare");
    bare->AddComponent<RedBackground>();
    frame();
    bare->setActive(false);
    EXPECT_TRUE(log.contains("Bare: RedBackground needs a Renderer on the same object"));
}

} // namespace
