/*
 * Runs the tutorial as a cycle of request, tap and dash. An enemy's arrival moves the text on and,
 * unless it is the last one, askFor sets isRight and canClick and shows the hand; readTap then
 * lets one matching tap through and closes canClick again. NextStep counts a fallen enemy and
 * brings in the next after a pause, while ShowFinishPanel closes the match. Until finished_ is
 * set, Update also runs rearmIfStuck, which repeats a request that led nowhere. Start must run
 * checkSettings first, because later indexing relies on the range it gives maxStep.
 */
#include "tutorial/tutorial_controler.h"

#include <algorithm>
#include <cmath>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "player/player_controller.h"
#include "services/ads_manager.h"
#include "skills/skill_button.h"
#include "tutorial/enemy_in_tutorial.h"

namespace game {

namespace {
constexpr const char* kFinishLine = "Finish Tutorial!";
constexpr const char* kRetryLine = "Missed! Tap again where the hand points.";
constexpr float kHandBob = 18;        // design pixels up and down
constexpr float kHandBobSpeed = 6;    // radians a second
constexpr float kHandOverButton = 60; // the fingertip on the button's upper part
} // namespace

// The two routine names are the same strings that NextStep and ShowFinishPanel pass to
// startRoutine, so a rename has to change both places.
void TutorialControler::describe(engine::TypeBuilder<TutorialControler>& t) {
    t.base<engine::Component>()
        .field("enemies", &TutorialControler::enemies)
        .field("canClick", &TutorialControler::canClick)
        .field("isRight", &TutorialControler::isRight)
        .field("currentStep", &TutorialControler::currentStep)
        .field("maxStep", &TutorialControler::maxStep)
        .field("skillBtnRight", &TutorialControler::skillBtnRight)
        .field("tutorialText", &TutorialControler::tutorialText)
        .field("tutorialtxtString", &TutorialControler::tutorialtxtString)
        .field("finishPanel", &TutorialControler::finishPanel)
        .field("tutorialHandPointRight", &TutorialControler::tutorialHandPointRight)
        .field("tutorialHandPointLeft", &TutorialControler::tutorialHandPointLeft)
        .field("tutorialHand", &TutorialControler::tutorialHand)
        .op("ClickRight", &TutorialControler::ClickRight)
        .op("ClickLeft", &TutorialControler::ClickLeft)
        .op("ChangeTutorialText", &TutorialControler::ChangeTutorialText)
        .op("ShowHand", &TutorialControler::ShowHand)
        .op("HideHand", &TutorialControler::HideHand)
        .op("EnableSKillBtn", &TutorialControler::EnableSKillBtn)
        .op("NextStep", &TutorialControler::NextStep)
        .op("ShowFinishPanel", &TutorialControler::ShowFinishPanel)
        .op("ChangeSide", &TutorialControler::ChangeSide)
        .op("Ready", &TutorialControler::Ready)
        .op("PlayAgain", &TutorialControler::PlayAgain)
        .op("Skip", &TutorialControler::Skip)
        .routine("AutoNextStep", &TutorialControler::AutoNextStep)
        .routine("ThreadFinish", &TutorialControler::ThreadFinish);
}

void TutorialControler::Awake() { instance = this; }

void TutorialControler::OnDestroy() {
    // Cleared only by its current owner: if another controller has already taken instance,
    // destroying this one must not wipe it.
    if (instance.get() == this) instance = nullptr;
}

void TutorialControler::Start() {
    checkSettings();
    // The first enemy walks in at once; the others wait for their turn.
    for (size_t i = 0; i < enemies.size(); ++i)
        if (engine::GameObject* enemy = enemies[i].get()) enemy->setActive(i == 0);
    // Nothing has been asked for yet, so the hand stays hidden until askFor or EnableSKillBtn
    // places it.
    HideHand();
    if (finishPanel) finishPanel->setActive(false);
    traceStep("begin", double(maxStep));
}

// A scene whose settings cannot run the tutorial to its end says so, naming the field.
void TutorialControler::checkSettings() {
    auto fault = [&](const char* field, const std::string& message) {
        engine().reportDataError({"scenes/tutorial.json", gameObject().path(),
                                  std::string("TutorialControler.") + field, message});
    };
    const int available = int(enemies.size());
    if (maxStep > available || maxStep < 1) {
        fault("maxStep", std::to_string(maxStep) + " is outside 1.." + std::to_string(available) +
                             " (the enemies listed); held to that range");
        // The inner min keeps the lower bound from passing the upper one, which std::clamp
        // requires. With 3 enemies, 5 becomes 3 and 0 becomes 1; with no enemies both bounds are 0
        // and maxStep becomes 0.
        maxStep = std::clamp(maxStep, std::min(1, available), available);
    }
    bool last = false;
    // Indexing is in range because maxStep was just held to the list's size. A bad entry is
    // reported and passed over, so one run names all of them.
    for (int i = 0; i < maxStep; ++i) {
        engine::GameObject* enemy = enemies[size_t(i)].get();
        auto* script = enemy ? enemy->GetComponent<EnemyInTutorial>() : nullptr;
        if (!script) {
            fault("enemies", "entry " + std::to_string(i) + " is not an object with an EnemyInTutorial");
            continue;
        }
        last = last || script->isLastEnemy;
    }
    // With maxStep at 0 the range has already been reported, so this second message is left out.
    if (maxStep > 0 && !last)
        fault("enemies", "no enemy within maxStep is marked isLastEnemy: the tutorial could not end");
    if (!tutorialText) fault("tutorialText", "names no Text: the instructions have nowhere to show");
    if (!tutorialHand) fault("tutorialHand", "names no object: the hand cannot point");
}

void TutorialControler::Update() {
    if (!finished_) {
        readTap();
        rearmIfStuck();
        bobHand();
    }
    // Outside the finished_ check, so the banner is hidden on every frame, also while the finish
    // panel is up.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}

// ---- taps ----

void TutorialControler::readTap() {
    const engine::Input& in = engine().input;
    // The arrow keys (and a game pad's left and right, which press them) are a tap on that side,
    // as in a match.
    const bool keyRight = in.keyDown(engine::Key::Right), keyLeft = in.keyDown(engine::Key::Left);
    // Both arrows in one frame cancel out and the pointer is read instead. A single arrow ends the
    // method even when it is ignored, so one frame never yields two taps.
    if (keyRight != keyLeft) {
        if (canClick && keyRight == isRight)
            acceptTap(keyRight);
        else
            traceStep("tapIgnored", keyRight ? in.screenWidth() : 0);
        return;
    }
    // A press a widget took (the skip button, the skill button) is no tap of the fight.
    if (!in.pointerDown() || in.pointerConsumed()) return;
    const engine::Vec2 p = in.pointerPosition();
    const int fifth = in.screenHeight() / 5;
    const int half = in.screenWidth() / 2;
    // On a 1920x1080 screen fifth is 216 and half is 960: y must be above 216, and x above 960 for
    // right or below 960 for left. A press at exactly 960 belongs to neither side and is only
    // traced.
    const bool expected = canClick && p.y > float(fifth);
    if (expected && p.x > float(half) && isRight)
        acceptTap(true);
    else if (expected && p.x < float(half) && !isRight)
        acceptTap(false);
    else
        traceStep("tapIgnored", p.x);
}

// Expects readTap to have checked canClick and the side. An ordinary tap moves the text on one
// line; a repeated one brings the current line back, so a miss does not use up an instruction.
void TutorialControler::acceptTap(bool right) {
    if (right)
        ClickRight();
    else
        ClickLeft();
    if (retrying_) {
        // The tap asked for again: the line that asked for it first comes back.
        retrying_ = false;
        if (currentTextId < int(tutorialtxtString.size())) showText(tutorialtxtString[size_t(currentTextId)]);
    } else {
        ChangeTutorialText();
    }
}

void TutorialControler::ClickRight() {
    // The flip leaves the opposite side expected next, though askFor overwrites it from the
    // enemy's position.
    isRight = !isRight;
    if (PlayerController* p = PlayerController::Instance.get()) p->MoveRightInTutorial();
    // One request allows one dash: further taps are ignored until something sets canClick again.
    canClick = false;
    HideHand();
    traceStep("tap", 1);
}

void TutorialControler::ClickLeft() {
    isRight = !isRight;
    if (PlayerController* p = PlayerController::Instance.get()) p->MoveLeftInTutorial();
    canClick = false;
    HideHand();
    traceStep("tap", -1);
}

// Opens taps without choosing a side or showing the hand, so the side left by the last click
// counts: after ClickRight, the next tap must be on the left.
void TutorialControler::ChangeSide() { canClick = true; }

// ---- the enemies' reports ----

void TutorialControler::EnemyReachedFighter(const EnemyInTutorial& enemy) {
    ChangeTutorialText();
    // The last enemy gets the skill button instead of a tap, so canClick is not set here.
    if (enemy.isLastEnemy) return EnableSKillBtn();
    PlayerController* p = PlayerController::Instance.get();
    const float fx = p ? p->transform().position().x : 0;
    askFor(enemy.transform().position().x > fx, "enemyIn");
}

// The text does not move on here, because the tap that struck the enemy already advanced it; only
// the side is chosen anew.
void TutorialControler::EnemyReappeared(float x) {
    PlayerController* p = PlayerController::Instance.get();
    askFor(x > (p ? p->transform().position().x : 0), "reappeared");
}

// The hand points where the enemy stands, so a tap is never asked for on the empty side.
void TutorialControler::askFor(bool right, const char* why) {
    // Set before ShowHand, which picks its anchor from isRight.
    isRight = right;
    canClick = true;
    ShowHand();
    traceStep(why, right ? 1 : -1);
}

void TutorialControler::NextStep() {
    ++enemiesDown_;
    traceStep("enemyDown", enemiesDown_);
    startRoutine("AutoNextStep");
}

// currentStep moves only after the second has passed, so until then enemyInPlay still looks at the
// beaten enemy's entry. After the first death it goes from 0 to 1 and wakes enemies[1]; at maxStep
// nobody is woken.
engine::Routine TutorialControler::AutoNextStep() {
    co_await engine::WaitSeconds{1};
    ++currentStep;
    if (currentStep < maxStep && currentStep < int(enemies.size())) {
        if (engine::GameObject* next = enemies[size_t(currentStep)].get()) next->setActive(true);
        traceStep("nextEnemy", currentStep);
    }
}

void TutorialControler::ShowFinishPanel() {
    ++enemiesDown_;
    traceStep("enemyDown", enemiesDown_);
    // Closes taps at once, since finished_ is set only when ThreadFinish ends two seconds later.
    canClick = false;
    HideHand();
    showText(kFinishLine);
    traceStep("finishLine", enemiesDown_);
    startRoutine("ThreadFinish");
}

engine::Routine TutorialControler::ThreadFinish() {
    co_await engine::WaitSeconds{2};
    // The finish line makes way for the panel.
    if (engine::Text* text = tutorialText.get()) text->gameObject().setActive(false);
    if (engine::GameObject* panel = finishPanel.get()) panel->setActive(true);
    end("finished");
}

// ---- the soft-lock guard ----

EnemyInTutorial* TutorialControler::enemyInPlay() const {
    if (currentStep < 0 || currentStep >= maxStep || currentStep >= int(enemies.size())) return nullptr;
    engine::GameObject* enemy = enemies[size_t(currentStep)].get();
    return enemy && enemy->activeInHierarchy() ? enemy->GetComponent<EnemyInTutorial>() : nullptr;
}

// A tap that met nobody, or a blow the enemy survived without teleporting, leaves nothing to
// set canClick again: once the fighter is idle and the enemy still stands, ask again.
void TutorialControler::rearmIfStuck() {
    EnemyInTutorial* enemy = enemyInPlay();
    PlayerController* p = PlayerController::Instance.get();
    // An enemy still walking in has not asked for anything yet, and one tagged "Teleporting" asks
    // by itself through EnemyReappeared, so neither is hurried here.
    if (!enemy || !p || !enemy->hasStop || enemy->isDie || enemy->gameObject().tag != "Enemy") return;
    engine::Animator* body = p->gameObject().GetComponent<engine::Animator>();
    const bool idle = !p->isUsingSkill && !p->isDie && body && body->IsInState("Idle");
    if (!idle || enemy->isStun) return;
    if (enemy->isLastEnemy) {
        SkillButton* button = skillBtnRight.get();
        // canUseSkill still being true means the request stands, so the button is offered again
        // only after it has been switched off.
        if (button && !button->canUseSkill) {
            EnableSKillBtn();
            traceStep("rearmSkill", 0);
        }
        return;
    }
    // A request is already open; without this check the retry line would replace the instruction
    // before the player had tapped.
    if (canClick) return;
    retrying_ = true;
    showText(kRetryLine);
    // The side is measured afresh because the dash may have passed the enemy: with the enemy at 2
    // and the fighter now at 3.5, the left is asked for.
    askFor(enemy->transform().position().x > p->transform().position().x, "rearm");
}

// ---- text, hand and skill button ----

void TutorialControler::ChangeTutorialText() {
    // The last line stays once every line has been shown.
    const int last = int(tutorialtxtString.size()) - 1;
    // With three lines the index runs 0, 1, 2 and then stays at 2. An empty list gives last = -1,
    // so the index stays put and no text is shown.
    if (currentTextId < last) ++currentTextId;
    if (currentTextId >= 0 && currentTextId <= last) showText(tutorialtxtString[size_t(currentTextId)]);
    traceStep("text", currentTextId);
}

void TutorialControler::showText(const std::string& line) {
    if (engine::Text* text = tutorialText.get()) text->text = line;
}

void TutorialControler::ShowHand() {
    placeHand(isRight ? tutorialHandPointRight : tutorialHandPointLeft, {0, 0});
}

void TutorialControler::placeHand(engine::Vec2 anchor, engine::Vec2 offset) {
    engine::GameObject* hand = tutorialHand.get();
    if (!hand) return;
    if (auto* image = hand->GetComponent<engine::Image>()) {
        image->anchor = anchor;
        image->offset = offset;
    }
    // bobHand adds to this resting offset rather than to the image's current one, so the movement
    // cannot drift.
    handBase_ = offset;
    handSeconds_ = 0;
    hand->setActive(true);
}

void TutorialControler::HideHand() {
    if (engine::GameObject* hand = tutorialHand.get()) hand->setActive(false);
}

// A slow tap-tap of the finger, on real time so it moves whatever the game's speed.
void TutorialControler::bobHand() {
    engine::GameObject* hand = tutorialHand.get();
    if (!hand || !hand->activeSelf()) return;
    handSeconds_ += engine().time.unscaledDeltaTime;
    // The absolute sine keeps the hand between its base and 18 above it, one tap taking about 0.52
    // seconds (pi / 6). From a base y of 100 it peaks at 118.
    if (auto* image = hand->GetComponent<engine::Image>())
        image->offset = {handBase_.x,
                         handBase_.y + kHandBob * std::fabs(std::sin(handSeconds_ * kHandBobSpeed))};
}

// Serves both the last enemy's arrival and rearmIfStuck, so it has to be repeatable: each call
// uncovers the button, allows the skill and restarts the hand there.
void TutorialControler::EnableSKillBtn() {
    SkillButton* button = skillBtnRight.get();
    if (!button) return;
    if (engine::Image* cover = button->foreGround.get()) cover->gameObject().setActive(false);
    button->canUseSkill = true;
    // The hand moves onto the button: the last enemy is beaten with the skill.
    if (auto* widget = button->gameObject().GetComponent<engine::Widget>())
        placeHand(widget->anchor, {widget->offset.x, widget->offset.y + kHandOverButton});
    traceStep("skillAsked", 1);
}

// ---- the end ----

void TutorialControler::Ready() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return engine().loadScene(0);
    // Set before the call below, so the chosen action is in place when the ad check runs. On this
    // path no scene is loaded here; without an AdsManager, scene 0 is loaded directly.
    ads->currentTypeActionWhenCloseFullAds = AdsManager::QUIT;
    ads->CheckTimeToShowFullBanner();
}

void TutorialControler::PlayAgain() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return engine().reloadScene();
    ads->currentTypeActionWhenCloseFullAds = AdsManager::REPLAY;
    ads->CheckTimeToShowFullBanner();
}

void TutorialControler::Skip() {
    // Once the tutorial has ended, by either route, a late skip does nothing.
    if (finished_) return;
    end("skipped");
    engine().loadScene(0);
}

void TutorialControler::end(const char* how) {
    // The first ending wins: after a skip during ThreadFinish's wait, its "finished" adds no
    // second tutorialEnd line.
    if (finished_) return;
    finished_ = true;
    engine::Engine& e = engine();
    if (e.tracing()) e.traceLine("tutorialEnd").text("how", how).number("enemies", enemiesDown_);
}

// The number's meaning depends on the step: a side as 1 or -1, a count of enemies, an index or a
// tap's x.
void TutorialControler::traceStep(const char* step, double number) {
    engine::Engine& e = engine();
    if (e.tracing())
        e.traceLine("tutorial").text("step", step).number("n", number).number("text", currentTextId);
}

} // namespace game
