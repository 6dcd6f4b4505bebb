// The match controller: sets Playing when the match starts and turns every later state change
// into what the player sees (time scale, pause and game-over panels, the saved score, the offer
// to double the run's coins). It keeps the run's coins until the player quits or replays; they
// are banked once per match. A match pauses only while Playing and resumes only from Paused;
// once it is being left (Quit or Replay) it takes no second leave, pause or resume.
#pragma once

#include "core/game_state_manager.h"
#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class GameController : public engine::Component {
    GAME_COMPONENT(GameController)
public:
    static inline engine::Ref<GameController> Instance;

    float delayGameOver = 1.5f; // game seconds from the fighter's defeat to game over
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> UICoin;
    engine::Ref<engine::GameObject> rewardVideoBtn;
    engine::Ref<engine::GameObject> rewardVideoPanel;
    GameStateManager* GSM = nullptr;
    int currentCoin = 0;

    void Awake() override;
    void OnDestroy() override;
    // Leaving the window pauses a match being played; nothing resumes it but the player.
    void OnApplicationFocus(bool hasFocus) override;

    void Pause();
    void Resume();
    // The defeat's routine, started by name: waits delayGameOver seconds of game time, then GameOver.
    virtual engine::Routine GameOver();
    // To the menu: the run's coins are banked, the advertisement step runs, then scene 0.
    void Quit();
    // A fresh match: the run's coins are banked, the run's unsaved score is dropped (the next
    // match counts from 0), the advertisement step runs, then the match scene again.
    void Replay();
    bool coinsBanked() const { return coinsBanked_; }
    void AddCoinWhenKillEnemy(int num);
    void RewardVideoBtnClick();
    void ClickYes();
    void ClickNo();
    void AddCoinWhenReplay();
    void ProcessWhenGameStateChange();

private:
    bool beginLeaving();
    void bankRunCoins();
    void saveMatchResult();

    uint64_t subscription_ = 0;
    bool leaving_ = false;
    bool coinsBanked_ = false;
    bool resultSaved_ = false; // the match's score and records go to the profile once
};

class PausePanel : public engine::Component {
    GAME_COMPONENT(PausePanel)
public:
    void Resume();
    void Quit();
};

class GameOverPanel : public engine::Component {
    GAME_COMPONENT(GameOverPanel)
public:
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtHiScore;
    engine::Ref<engine::Text> txtCoin; // the run's coins (GameController's currentCoin)
    std::string socialPageUrl;         // Share
    std::string storePageUrl;          // Rate: followed by the application's package identifier

    void OnEnable() override;
    // Keeps the coins line true while the panel shows: a watched video doubles them there.
    void Update() override;
    void Replay();
    void Quit();
    void Back();
    void Share();
    void Rate();

private:
    void ShowCoin();
    int shownCoin_ = 0;
};

class ScorePanel : public engine::Component {
    GAME_COMPONENT(ScorePanel)
public:
    static inline engine::Ref<ScorePanel> instance;
    engine::Ref<engine::Text> scoreTxt;
    void Awake() override;
    void SetScore(int score);
};

class ControlTimeScale : public engine::Component {
    GAME_COMPONENT(ControlTimeScale)
public:
    void StopTime();
    void ResumeTime();
};

// The application's own package identifier, as the store knows it.
const char* applicationPackageId();

} // namespace game
