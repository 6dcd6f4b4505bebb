// Coins outside matches besides the daily reward: the free-coin panel (a rewarded video, and
// one-time coins for visiting the social page and for rating the game) and the bonus offer with
// the rating prompt. Each one-time reward pays once and is saved as paid in the same save as its
// coins; the rating reward has its own key ("rateReward"), shared by the panel and the prompt, so
// a label never says "Received" for a reward that was not paid.
#pragma once

#include "platform/component.h"
#include "platform/ui.h"

namespace game {

class FreeCoinPanel : public engine::Component {
    GAME_COMPONENT(FreeCoinPanel)
public:
    engine::Ref<engine::Button> watchBtn;
    engine::Ref<engine::Text> rateCoinTxt, likeCoinTxt;
    int likeReward = 300;
    int rateReward = 300;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void RewardBtnClick();
    void LikeBtnClick();
    void RateBtnClick();
    void Close();

private:
    void showLabels();
};

class BonusCoinScript : public engine::Component {
    GAME_COMPONENT(BonusCoinScript)
public:
    engine::Ref<engine::GameObject> demandPanel;
    engine::Ref<engine::GameObject> thanksPanel; // after rating from the prompt: its OK pays
    int rate_reward_coin = 500;
    engine::Ref<engine::GameObject> rewardVideoBtn;
    engine::Ref<engine::GameObject> rewardVideoPanel;
    engine::Ref<engine::Text> rewardText;
    int maxNumToRate = 3;
    engine::Ref<engine::GameObject> normalRateButton;

    void Start() override;
    void Update() override;

    void RewardVideoBtnClick();
    void ClickYes();
    void ClickNo();
    void RateButtonClick();
    void NoRate();
    void OKButonClick();
    void GetBonusCoinButtonClick();

private:
    bool waitingForProbe_ = false; // the prompt's turn has come: it shows if the internet answers
    bool videoOffered_ = false;
};

// Pays one of the one-time rewards: `flagKey` is stored as 1 and the coins added in one save.
// False (nothing paid) when the flag is already set.
bool payOnce(engine::Engine& engine, const char* flagKey, int coins, const char* what);

} // namespace game
