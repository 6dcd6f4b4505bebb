// The tutorial match: a short row of enemies met one at a time, a line of text and a pointing hand
// telling the player which half to tap, the last enemy beaten with the skill button, then
// "Finish Tutorial!" and the finish panel. Taps become dashes only when one is expected, and only
// on the expected side. The tutorial never waits for good: a tap that missed, or a strike that
// only pushed its enemy back, is asked for again once the fighter is idle and the enemy lives.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace game {

class Skill2Button;
class EnemyInTutorial;

class TutorialControler : public engine::Component {
    GAME_COMPONENT(TutorialControler)
public:
    static inline engine::Ref<TutorialControler> instance;

    std::vector<engine::Ref<engine::GameObject>> enemies; // in order; the first walks in at once
    bool canClick = false;
    bool isRight = true; // the half the next tap must be on
    int currentStep = 0;
    int maxStep = 5; // held to the enemies the scene has
    engine::Ref<Skill2Button> skillBtnRight;
    engine::Ref<engine::Text> tutorialText;
    std::vector<std::string> tutorialtxtString; // entry 0 is the text the scene starts with
    engine::Ref<engine::GameObject> finishPanel;
    // Where the hand's widget hangs (0..1 of the screen, as a widget's anchor) for a right or a left tap.
    engine::Vec2 tutorialHandPointRight{0.75f, 0.45f}, tutorialHandPointLeft{0.25f, 0.45f};
    engine::Ref<engine::GameObject> tutorialHand;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ClickRight();
    void ClickLeft();
    void ChangeTutorialText();
    void ShowHand();
    void HideHand();
    void EnableSKillBtn();
    void NextStep();
    void ShowFinishPanel();
    void ChangeSide();
    void Ready();
    void PlayAgain();
    // The tutorial's skip button: straight back to the menu.
    void Skip();

    virtual engine::Routine AutoNextStep();
    virtual engine::Routine ThreadFinish();

    // A tutorial enemy has reached the fighter: the text moves on and the tap (or the skill
    // button, for the last one) is asked for, aimed at where the enemy stands.
    void EnemyReachedFighter(const EnemyInTutorial& enemy);
    // A teleporting enemy has reappeared at `x`: the tap is asked for on its new side.
    void EnemyReappeared(float x);

    int textIndex() const { return currentTextId; }
    int enemiesDown() const { return enemiesDown_; }
    bool finished() const { return finished_; }
    // The enemy now in play, or null (between two, or past the last).
    EnemyInTutorial* enemyInPlay() const;

private:
    int currentTextId = 0;
    int enemiesDown_ = 0; // counted here: the tutorial has no spawner to count them
    bool finished_ = false;
    bool retrying_ = false; // a tap was asked for again; the next one re-shows the current text
    float handSeconds_ = 0;
    engine::Vec2 handBase_;

    void readTap();
    void acceptTap(bool right);
    void askFor(bool right, const char* why);
    void rearmIfStuck();
    void showText(const std::string& line);
    void placeHand(engine::Vec2 anchor, engine::Vec2 offset);
    void bobHand();
    void checkSettings();
    void traceStep(const char* step, double number);
    void end(const char* how);
};

} // namespace game
