// The game pad in a match: each button does what a tap does (on a side, or on the HUD button it
// stands for), through the same input path, and Start and Back pause.
#include <gtest/gtest.h>

#include <functional>

#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "core/profile_keys.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"

using namespace engine;
using namespace game;

namespace {

// A match with stock of every item, so every HUD button has something to do.
std::unique_ptr<Harness> matchWithStock() {
    auto h = std::make_unique<Harness>();
    h->store().setInt(profile::kNumItemHealth, 3);
    h->store().setInt(profile::kNumItemMana, 3);
    h->store().setInt(profile::kItem, 20);
    std::string error;
    EXPECT_TRUE(h->startScenario("match_without_waves", error)) << error;
    h->stepSeconds(1);
    return h;
}

// What a match traces in the seconds after `press` (a tap, a key or the pad), the pad's own events
// aside. One harness at a time: the game's managers are one per application run.
std::vector<std::string> traceOf(const std::function<void(Harness&)>& press, double seconds = 1.5,
                                 const std::function<void(Harness&)>& afterAFrame = {}) {
    std::unique_ptr<Harness> h = matchWithStock();
    const uint64_t from = h->engine().time.frameCount;
    press(*h);
    h->step();
    if (afterAFrame) afterAFrame(*h);
    h->stepSeconds(seconds);
    std::vector<std::string> out;
    for (const auto& l : h->trace().lines())
        if (l["f"].get<uint64_t>() > from && l["ev"] != "pad" && l["ev"] != "padFocus")
            out.push_back(l.dump());
    return out;
}

void tapCentreOf(Harness& h, const char* path) {
    const Box r = h.find(path)->GetComponent<Widget>()->screenRect();
    h.tap(r.center.x, float(h.engine().input.screenHeight()) - r.center.y);
}

struct HudRow {
    std::vector<PadButton> pad; // pressed together
    const char* button;         // the HUD button a tap would press instead
};

// Whatever a press does, the pad's must do the same, frame for frame: the same press, the same way.
TEST(PadInMatch, EachFaceButtonAndTriggerPressesItsHudButtonAsATapOnItWould) {
    const HudRow rows[] = {
        {{PadButton::X}, "Canvas/Skill1Left"},
        {{PadButton::LeftTrigger, PadButton::X}, "Canvas/Skill2Left"},
        {{PadButton::RightTrigger, PadButton::X}, "Canvas/Skill3Left"},
        {{PadButton::B}, "Canvas/Skill1Right"},
        {{PadButton::LeftTrigger, PadButton::B}, "Canvas/Skill2Right"},
        {{PadButton::RightTrigger, PadButton::B}, "Canvas/Skill3Right"},
        {{PadButton::A}, "Canvas/SkillCenter"},
        {{PadButton::LeftTrigger, PadButton::A}, "Canvas/ThrowLeft"},
        {{PadButton::RightTrigger, PadButton::A}, "Canvas/ThrowRight"},
        {{PadButton::Y}, "Canvas/HealthItemButton"},
        {{PadButton::RightTrigger, PadButton::Y}, "Canvas/ManaItemButton"},
        {{PadButton::Start}, "Canvas/Pause"},
    };
    const std::vector<std::string> idle = traceOf([](Harness&) {});
    for (const HudRow& row : rows) {
        SCOPED_TRACE(row.button);
        const std::vector<std::string> byTap = traceOf([&](Harness& h) { tapCentreOf(h, row.button); });
        const std::vector<std::string> byPad = traceOf([&](Harness& h) {
            for (PadButton b : row.pad) h.pad(b);
        });
        EXPECT_NE(byTap, idle) << "the tap did nothing to compare with";
        EXPECT_EQ(byPad, byTap);
    }
}

struct SideRow {
    PadButton pad;
    const char* direction;
};

TEST(PadInMatch, LeftAndRightOnTheDpadOrTheShouldersDashToThatSideAsTheArrowKeysDo) {
    const SideRow rows[] = {{PadButton::Left, "left"},
                            {PadButton::LeftShoulder, "left"},
                            {PadButton::Right, "right"},
                            {PadButton::RightShoulder, "right"}};
    for (const SideRow& row : rows) {
        SCOPED_TRACE(padButtonName(row.pad));
        const Key key = std::string(row.direction) == "left" ? Key::Left : Key::Right;
        const std::vector<std::string> byKey = traceOf([&](Harness& h) { h.key(key); });
        const std::vector<std::string> byPad =
            traceOf([&](Harness& h) { h.pad(row.pad); }, 1.5,
                    [&](Harness&) {
                        PlayerController* fighter = PlayerController::Instance.get();
                        ASSERT_TRUE(fighter);
                        EXPECT_TRUE(fighter->isAttacking) << "a dash has begun";
                        EXPECT_EQ(fighter->currentDirection, row.direction);
                    });
        EXPECT_EQ(byPad, byKey);
    }
}

TEST(PadInMatch, StartPausesAndResumesAndBackIsTheBackKeyWhileBIsASkill) {
    std::unique_ptr<Harness> h = matchWithStock();
    auto state = [] { return GameStateManager::Instance()->gameState; };
    h->pad(PadButton::B);
    h->step();
    EXPECT_EQ(state(), GameState::Playing) << "in a fight B is a skill, not the way out";
    h->stepSeconds(3);
    h->pad(PadButton::Start);
    h->step();
    ASSERT_EQ(state(), GameState::Paused);
    h->pad(PadButton::Start);
    h->step();
    EXPECT_EQ(state(), GameState::Playing);
    h->pad(PadButton::Back);
    h->step();
    ASSERT_EQ(state(), GameState::Paused);
    // On the pause panel B goes back, as the back key does: the match resumes.
    h->pad(PadButton::B);
    h->step();
    EXPECT_EQ(state(), GameState::Playing);
}

TEST(PadInMatch, AHeldDirectionDashesOnceAndItsRepeatsAreLeftToMenus) {
    std::unique_ptr<Harness> h = matchWithStock();
    Input& in = h->engine().input;
    in.pressPad(PadButton::Right);
    h->step();
    h->stepSeconds(1.5);
    PlayerController* fighter = PlayerController::Instance.get();
    ASSERT_TRUE(fighter);
    ASSERT_FALSE(fighter->isAttacking) << "the first dash is over";
    in.repeatPad(PadButton::Right);
    h->step();
    EXPECT_FALSE(fighter->isAttacking);
    in.releasePad(PadButton::Right);
}

} // namespace
