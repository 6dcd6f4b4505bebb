// The centre skills' scenarios, read from their trace: the gallery casts every fighter's centre skill
// once, in turn, each striking its crowd and over before the next comes in; the ready scenario gives
// the chosen fighter its centre button and nothing else.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/common/harness.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kFighters = 22;

TEST(CentreScenarios, TheGalleryCastsEveryFightersCentreSkillOnceEachStrikingBeforeTheNext) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("centre_gallery", error)) << error;
    // Waits for a 23rd line, one more than the fighters: stopping at the 22nd could cut the trace
    // off before the last cast has struck anything.
    ASSERT_TRUE(h.stepUntil([&] { return h.eventCount("centreGallery") > kFighters; }, 400))
        << "the gallery did not get through the roster";
    std::set<int> fighters;
    // Kills and open lasting skills are tallied line by line and judged when the next cast line
    // closes the turn, so trace order matters.
    int casts = 0, killsSinceCast = 0, lastingOpen = 0;
    std::string previous;
    for (const auto& j : h.trace().lines()) {
        const std::string ev = j["ev"];
        if (ev == "centreGallery" && j["what"] == "cast") {
            // A failure here belongs to the turn just ended, hence the previous fighter's label.
            SCOPED_TRACE(previous);
            // No press has been counted at the first cast line, so there is no earlier turn to
            // judge.
            if (casts > 0) EXPECT_GT(killsSinceCast, 0) << "a centre skill struck nothing";
            EXPECT_EQ(lastingOpen, 0) << "a lasting skill outlived its turn";
            fighters.insert(int(j["fighter"]));
            EXPECT_FALSE(std::string(j["skill"]).empty()) << "no centre skill named";
            previous = std::string(j["name"]) + ": " + std::string(j["skill"]);
            killsSinceCast = 0;
        } else if (ev == "skill" && j["button"] == "SkillCenter") {
            ++casts;
        } else if (ev == "kill") {
            ++killsSinceCast;
        } else if (ev == "lastingSkill") {
            // Anything but a start counts as an end: two starts and one end leave 1, which fails
            // at the next cast.
            lastingOpen += j["what"] == "start" ? 1 : -1;
        }
    }
    // No cast line follows the last turn, so its kills are checked here.
    EXPECT_GT(killsSinceCast, 0) << "the last centre skill struck nothing";
    EXPECT_EQ(casts, kFighters) << "one press of the centre button per fighter, each taken";
    // The set drops repeats: 22 casts with one fighter shown twice would give 21.
    EXPECT_EQ(int(fighters.size()), kFighters);
    EXPECT_EQ(h.eventCount("refused"), 0);
}

TEST(CentreScenarios, CentreReadyGivesTheChosenFighterItsCentreButtonAndACrowdOnBothSides) {
    Harness h;
    // Stored before the scenario starts, since the fighter is expected to be in place one step
    // later.
    h.store().setInt("currentId", 7);
    std::string error;
    ASSERT_TRUE(h.startScenario("centre_ready", error)) << error;
    h.step();
    EXPECT_EQ(PlayerController::Instance->gameObject().name, "Fighter7");
    EXPECT_TRUE(h.find("Canvas/SkillCenter")->GetComponent<SkillButton>()->canUseSkill);
    EXPECT_FALSE(h.find("Canvas/Skill1Left")->GetComponent<SkillButton>()->canUseSkill);
    const float px = PlayerController::Instance->transform().position().x;
    int left = 0, right = 0;
    // An enemy exactly level with the fighter counts as right.
    for (GameObject* o : h.engine().findAllWithTag("Enemy"))
        ++(o->transform.position().x < px ? left : right);
    EXPECT_GE(left, 5);
    EXPECT_GE(right, 5);
    ASSERT_TRUE(h.click("Canvas/SkillCenter"));
    // Read with no step after the click, so the press itself must start the skill.
    EXPECT_TRUE(PlayerController::Instance->isUsingSkill);
}

} // namespace
