/*
 * Drives a match from its start to the way out by reacting to the shared GameStateManager. Pause,
 * Resume and the GameOver routine only set a state; the manager then calls back
 * ProcessWhenGameStateChange, which stops or restarts time and switches panels and banners. Quit
 * and Replay set no state: they latch the leave, bank the run's coins and hand the scene change to
 * the advertising manager, or make it themselves when there is none. The panels are thin: their
 * buttons forward to the controller, and the game-over texts are read from it and from DataScript.
 */
#include "core/game_controller.h"

#include "core/data_script.h"
#include "core/saturating_add.h"
#include "core/ui_coin.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "presentation/sound_manager.h"
#include "services/ads_manager.h"
#include "spawning/spawner.h"

namespace game {

using engine::TypeBuilder;

const char* applicationPackageId() { return "studio.onefinger.fighter"; }

namespace {
void clickSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
}
// Null means there is no advertising manager; callers then skip the banners, and the ways out of a
// match change the scene themselves.
AdsManager* ads() { return AdsManager::Instance.get(); }
} // namespace

// ---- GameController ----

void GameController::describe(TypeBuilder<GameController>& t) {
    // The strings are the names the outside uses: the defeat starts GameOver by its name, so a
    // renamed method must keep its string here.
    t.base<engine::Component>()
        .field("delayGameOver", &GameController::delayGameOver)
        .field("gameOverPanel", &GameController::gameOverPanel)
        .field("pausePanel", &GameController::pausePanel)
        .field("UICoin", &GameController::UICoin)
        .field("rewardVideoBtn", &GameController::rewardVideoBtn)
        .field("rewardVideoPanel", &GameController::rewardVideoPanel)
        .op("Pause", &GameController::Pause)
        .op("Resume", &GameController::Resume)
        .op("Quit", &GameController::Quit)
        .op("Replay", &GameController::Replay)
        .op("AddCoinWhenKillEnemy", &GameController::AddCoinWhenKillEnemy)
        .op("RewardVideoBtnClick", &GameController::RewardVideoBtnClick)
        .op("ClickYes", &GameController::ClickYes)
        .op("ClickNo", &GameController::ClickNo)
        .op("AddCoinWhenReplay", &GameController::AddCoinWhenReplay)
        .routine("GameOver", &GameController::GameOver);
}

void GameController::Awake() {
    Instance = this;
    GSM = GameStateManager::Instance();
    // The manager outlives the scene, so the handler holds a Ref and checks it on each call
    // instead of trusting a raw pointer to a controller that may be gone.
    subscription_ = GSM->subscribe([self = engine::Ref<GameController>(this)] {
        if (GameController* gc = self.get()) gc->ProcessWhenGameStateChange();
    });
    // Comes after subscribing so that this very change reaches the handler: a match started after
    // a game over finds the time scale at 0, and the Playing case sets it back to 1.
    GSM->SetGameState(GameState::Playing);
    currentCoin = 0;
    if (DataScript* d = DataScript::Instance.get()) d->matchKills = 0;
    if (AdsManager* a = ads()) a->HideBanner();
}

void GameController::OnDestroy() {
    // isCurrent only compares pointers, so a manager replaced by a newer run is left alone.
    // Tickets count from 1, which lets 0 stand for "not subscribed".
    if (GameStateManager::isCurrent(GSM) && subscription_) GSM->unsubscribe(subscription_);
    subscription_ = 0;
}

void GameController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Pause();
}

// Game over is final, and a match on its way out stays as it is behind the advertisement.
void GameController::Pause() {
    // The Playing check also covers focus lost on the game-over panel: without it the state would
    // turn to Paused, and Resume could then set a finished match playing again.
    if (!leaving_ && GSM->gameState == GameState::Playing) GSM->SetGameState(GameState::Paused);
}

void GameController::Resume() {
    if (!leaving_ && GSM->gameState == GameState::Paused) GSM->SetGameState(GameState::Playing);
}

engine::Routine GameController::GameOver() {
    // Counted in game time, so a pause holds the countdown: with the default 1.5, pausing after 1
    // second leaves 0.5 to run once the player resumes.
    co_await engine::WaitSeconds{delayGameOver};
    // A match left during the wait (R behind an advertisement) keeps the last match's saved score.
    if (leaving_) co_return;
    GSM->SetGameState(GameState::GameOver);
}

// Quit and Replay share this latch, so the first of them wins and a second press returns at once.
// It is never cleared: the next match gets its own controller.
bool GameController::beginLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

// Quit, Replay and AddCoinWhenReplay all end here, and the flag lets one of them through: a run of
// 40 coins adds 40 to the wallet however many are called. Coins that reach currentCoin after that
// are not added.
void GameController::bankRunCoins() {
    if (coinsBanked_) return;
    coinsBanked_ = true;
    if (DataScript* d = DataScript::Instance.get()) d->AddCoin(currentCoin);
}

void GameController::Quit() {
    if (!beginLeaving()) return;
    AdsManager* a = ads();
    // A video is requested on the way out because game over offers the reward button only when one
    // is already loaded.
    if (a && !a->HasLoadVideo()) a->RequestRewardBasedVideo();
    if (a) {
        // Set before the check, so the manager already knows where to go when the advertisement
        // step ends. Replay keeps the same order.
        a->currentTypeActionWhenCloseFullAds = AdsManager::QUIT;
        a->CheckTimeToShowFullBanner();
        a->ShowBanner();
    } else {
        engine().loadScene(0); // no advertising in this build: straight back to the menu
    }
    bankRunCoins();
}

void GameController::Replay() {
    if (!beginLeaving()) return;
    // From game over time runs again at once, as it always has; a match left while it is played or
    // paused (R) stands still behind the advertisement instead of fighting on unseen.
    engine().time.setTimeScale(GSM->gameState == GameState::GameOver ? 1.0f : 0.0f);
    if (DataScript* d = DataScript::Instance.get()) d->ResetScore();
    bankRunCoins();
    if (AdsManager* a = ads()) {
        a->currentTypeActionWhenCloseFullAds = AdsManager::REPLAY;
        a->CheckTimeToShowFullBanner();
    } else {
        engine().reloadScene();
    }
}

// Kills raise only the run's count; the wallet stays as it was until bankRunCoins. With 3000 in
// the wallet, a first gain of 20 is traced as run 20, wallet 3000.
void GameController::AddCoinWhenKillEnemy(int num) {
    currentCoin = saturatingAdd(currentCoin, num);
    if (UI_Coin* ui = UI_Coin::instance.get()) ui->UpdateCoin();
    if (engine().tracing()) engine().trace("coins", {{"run", currentCoin}, {"wallet", DataScript::coin}});
}

// Swaps the button for the yes/no question. Neither answer brings the button back, so the offer is
// made once per game over.
void GameController::RewardVideoBtnClick() {
    if (auto* b = rewardVideoBtn.get()) b->setActive(false);
    if (auto* p = rewardVideoPanel.get()) p->setActive(true);
}

void GameController::ClickYes() {
    if (auto* p = rewardVideoPanel.get()) p->setActive(false);
    if (AdsManager* a = ads()) {
        // The mode goes in before the video starts, so the reward is known to be the doubling when
        // the video ends.
        a->currentRewardVideoMode = AdsManager::MODE_DOUBLE_COIN;
        a->ShowRewardVideo();
    }
}

void GameController::ClickNo() {
    if (auto* p = rewardVideoPanel.get()) p->setActive(false);
}

void GameController::AddCoinWhenReplay() { bankRunCoins(); }

// A second game over of the same match (the state set again) once stored "Score" 0 over the
// match's score: the result goes to the profile at the first one only.
void GameController::saveMatchResult() {
    DataScript* d = DataScript::Instance.get();
    // Without a DataScript the flag stays unset, so a later game over can still save the result.
    if (!d || resultSaved_) return;
    resultSaved_ = true;
    MatchResult match;
    match.fighter = d->fighterIndex();
    match.wave = Spawner::instance ? Spawner::instance->GetCurrentLevel() : 0;
    match.kills = d->matchKills;
    d->SaveMatchResult(match);
    // The MatchResult is given no score, so DataScript must still hold it during SaveMatchResult;
    // clear the counters only after that call.
    d->currentScore = 0;
    d->matchKills = 0;
}

// Runs inside SetGameState, after both states are updated, so lastGameState tells where the change
// came from and the effects are in place when Pause or Resume returns.
void GameController::ProcessWhenGameStateChange() {
    engine::Engine& e = engine();
    e.log(std::string("Gamestate change from ") + gameStateName(GSM->lastGameState) + " to " +
          gameStateName(GSM->gameState));
    switch (GSM->gameState) {
    case GameState::Playing:
        e.time.setTimeScale(1);
        // Playing also arrives from Awake, where there is no pause panel to close and Awake hides
        // the banner itself.
        if (GSM->lastGameState == GameState::Paused) {
            if (auto* p = pausePanel.get()) p->setActive(false);
            if (AdsManager* a = ads()) a->HideBanner();
        }
        break;
    case GameState::Paused:
        if (!pausePanel) {
            e.log("Pause panel null roi ??");
            break;
        }
        pausePanel->setActive(true);
        if (AdsManager* a = ads()) a->ShowBanner();
        e.time.setTimeScale(0);
        break;
    case GameState::GameOver: {
        if (!gameOverPanel) {
            e.log("Game over panel Null???");
            break;
        }
        if (auto* c = UICoin.get()) c->setActive(false);
        if (AdsManager* a = ads()) a->ShowBanner();
        e.time.setTimeScale(0);
        // Must come before the panel is activated: its OnEnable reads the score and best score
        // from DataScript once and does not refresh them later.
        saveMatchResult();
        gameOverPanel->setActive(true);
        AdsManager* a = ads();
        // The order matters: CheckTimeToShowRewardButton is asked only when a video is loaded.
        if (a && a->HasLoadVideo() && a->CheckTimeToShowRewardButton())
            if (auto* b = rewardVideoBtn.get()) b->setActive(true);
        break;
    }
    default: break;
    }
}

// ---- PausePanel ----

void PausePanel::describe(TypeBuilder<PausePanel>& t) {
    t.base<engine::Component>().op("Resume", &PausePanel::Resume).op("Quit", &PausePanel::Quit);
}

void PausePanel::Resume() {
    clickSound();
    if (GameController* gc = GameController::Instance.get()) gc->Resume();
}

void PausePanel::Quit() {
    clickSound();
    // A match given up from the pause panel loses its score and sets no records, as
    // saveMatchResult runs only at game over; its coins are still banked by the controller's Quit.
    if (DataScript* d = DataScript::Instance.get()) d->ResetScore();
    if (GameController* gc = GameController::Instance.get()) gc->Quit();
}

// ---- GameOverPanel ----

void GameOverPanel::describe(TypeBuilder<GameOverPanel>& t) {
    t.base<engine::Component>()
        .field("txtScore", &GameOverPanel::txtScore)
        .field("txtHiScore", &GameOverPanel::txtHiScore)
        .field("txtCoin", &GameOverPanel::txtCoin)
        .field("socialPageUrl", &GameOverPanel::socialPageUrl)
        .field("storePageUrl", &GameOverPanel::storePageUrl)
        .op("Replay", &GameOverPanel::Replay)
        .op("Quit", &GameOverPanel::Quit)
        .op("Back", &GameOverPanel::Back)
        .op("Share", &GameOverPanel::Share)
        .op("Rate", &GameOverPanel::Rate);
}

// Coins come from the controller, so they show even when there is no DataScript to give the
// scores.
void GameOverPanel::OnEnable() {
    ShowCoin();
    DataScript* d = DataScript::Instance.get();
    if (!d) return;
    if (auto* t = txtScore.get()) t->text = std::to_string(d->GetScore());
    if (auto* t = txtHiScore.get()) t->text = std::to_string(d->GetHiScore());
}

void GameOverPanel::Update() {
    GameController* gc = GameController::Instance.get();
    // The text is rebuilt only when the number differs from the one shown: with 40 on screen, a
    // doubling to 80 is picked up at the next Update.
    if (gc && gc->currentCoin != shownCoin_) ShowCoin();
}

void GameOverPanel::ShowCoin() {
    GameController* gc = GameController::Instance.get();
    shownCoin_ = gc ? gc->currentCoin : 0;
    if (auto* t = txtCoin.get()) t->text = std::to_string(shownCoin_);
}

void GameOverPanel::Replay() {
    if (GameController* gc = GameController::Instance.get()) {
        gc->Replay();
        return;
    }
    // With no controller there are no run coins to bank, but the time scale may still be 0 from
    // game over and must be restored before the next match.
    engine().time.setTimeScale(1);
    if (AdsManager* a = ads()) {
        a->currentTypeActionWhenCloseFullAds = AdsManager::REPLAY;
        a->CheckTimeToShowFullBanner();
    } else {
        engine().reloadScene();
    }
}

// No ResetScore here, unlike the pause panel: saving the result has already set the score to 0.
void GameOverPanel::Quit() {
    clickSound();
    if (GameController* gc = GameController::Instance.get()) gc->Quit();
}

void GameOverPanel::Back() { Quit(); }

void GameOverPanel::Share() {
    clickSound();
    if (!socialPageUrl.empty() && engine().services().urls) engine().services().urls->open(socialPageUrl);
}

void GameOverPanel::Rate() {
    clickSound();
    // The identifier is appended with nothing in between, so storePageUrl must end exactly where
    // it belongs.
    if (!storePageUrl.empty() && engine().services().urls)
        engine().services().urls->open(storePageUrl + applicationPackageId());
}

// ---- ScorePanel, ControlTimeScale ----

void ScorePanel::describe(TypeBuilder<ScorePanel>& t) {
    t.base<engine::Component>()
        .field("scoreTxt", &ScorePanel::scoreTxt)
        .op("SetScore", &ScorePanel::SetScore);
}

void ScorePanel::Awake() { instance = this; }

void ScorePanel::SetScore(int score) {
    if (auto* t = scoreTxt.get()) t->text = std::to_string(score);
}

void ControlTimeScale::describe(TypeBuilder<ControlTimeScale>& t) {
    t.base<engine::Component>()
        .op("StopTime", &ControlTimeScale::StopTime)
        .op("ResumeTime", &ControlTimeScale::ResumeTime);
}

// These two set the time scale without touching the game state: no panel or banner reacts, and the
// next state change may set the scale again.
void ControlTimeScale::StopTime() { engine().time.setTimeScale(0); }
void ControlTimeScale::ResumeTime() { engine().time.setTimeScale(1); }

} // namespace game
