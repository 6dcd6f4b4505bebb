// The game pad in the menus: a focus mark on one button of the topmost screen, moved to the nearest
// button that way, A pressing it as a tap on its centre, B going back; a covered or hidden button
// never holds the mark.
#include <gtest/gtest.h>

#include "app/common/harness.h"
#include "app/common/script.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace game;

namespace {

struct PadMenu : ::testing::Test {
    Harness h;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(h.startScenario("menu_main", error)) << error;
        h.step();
    }
    void press(PadButton b) {
        h.pad(b);
        h.step();
    }
    std::string focused() {
        Widget* w = h.engine().padFocus.focused();
        return w ? w->gameObject().path() : "";
    }
    bool active(const char* path) { return h.find(path)->activeInHierarchy(); }
    // Moves the mark until it is on `path`, trying each way in turn; false if it never gets there.
    bool focusOn(const std::string& path) {
        for (int i = 0; i < 40 && focused() != path; ++i) {
            Widget* w = h.engine().padFocus.focused();
            const Vec2 from = w->screenRect().center;
            const Vec2 to = h.find(path)->GetComponent<Widget>()->screenRect().center;
            const Vec2 d = to - from;
            if (std::abs(d.x) > std::abs(d.y))
                press(d.x > 0 ? PadButton::Right : PadButton::Left);
            else
                press(d.y > 0 ? PadButton::Up : PadButton::Down);
        }
        return focused() == path;
    }
};

TEST_F(PadMenu, TheFirstPressShowsTheMarkWithoutPressingAndATouchHidesIt) {
    EXPECT_EQ(focused(), "");
    const size_t before = h.trace().lines().size();
    press(PadButton::A);
    EXPECT_EQ(focused(), "Canvas/Main/Play") << "the button nearest the middle takes the mark first";
    EXPECT_EQ(h.trace().ofKind("padFocus").size(), 1u);
    for (size_t i = before; i < h.trace().lines().size(); ++i) {
        const auto& l = h.trace().lines()[i];
        EXPECT_TRUE(l["ev"] == "pad" || l["ev"] == "padFocus") << l.dump();
    }
    h.tap(10, 540);
    h.step();
    EXPECT_EQ(focused(), "") << "a touch means the pad is put away";
}

struct Move {
    PadButton way;
    const char* to;
};

TEST_F(PadMenu, EachWayMovesToTheNearestButtonThatWay) {
    press(PadButton::Down); // shows the mark, on Play (Unlock above it is switched off)
    const Move moves[] = {
        {PadButton::Right, "Canvas/Main/Tutorial"},
        {PadButton::Left, "Canvas/Main/Play"},
        {PadButton::Up, "Canvas/Main/Previous"},
        {PadButton::Left, "Canvas/Main/Buttons/Shop"},
        {PadButton::Down, "Canvas/Main/Buttons/FreeCoins"},
        {PadButton::Right, "Canvas/Main/Previous"},
        {PadButton::Right, "Canvas/Main/Next"},
    };
    for (const Move& m : moves) {
        press(m.way);
        EXPECT_EQ(focused(), m.to) << "after " << padButtonName(m.way);
    }
}

TEST_F(PadMenu, AHeldDirectionRepeatsInMenus) {
    press(PadButton::Down);
    h.engine().input.repeatPad(PadButton::Right);
    h.step();
    EXPECT_EQ(focused(), "Canvas/Main/Tutorial");
}

TEST_F(PadMenu, APressesTheFocusedButtonAndTheMarkStaysOnTheOpenPanelUntilBClosesIt) {
    press(PadButton::Down);
    ASSERT_TRUE(focusOn("Canvas/Main/Buttons/Settings"));
    press(PadButton::A);
    ASSERT_TRUE(active("Canvas/Settings")) << "A pressed Settings as a tap on it would";
    h.step();
    // Every way, many times: the mark stays on the panel, never on the menu it covers.
    const PadButton ways[] = {PadButton::Up, PadButton::Left, PadButton::Down, PadButton::Right};
    for (int i = 0; i < 24; ++i) {
        press(ways[i % 4]);
        press(ways[(i * 7 + 1) % 4]);
        const std::string f = focused();
        EXPECT_EQ(f.rfind("Canvas/Settings/", 0), 0u) << f;
        EXPECT_TRUE(pressReaches(h.engine(), *h.engine().padFocus.focused())) << f;
    }
    press(PadButton::B);
    EXPECT_FALSE(active("Canvas/Settings"));
    h.step();
    EXPECT_EQ(focused().rfind("Canvas/Main/", 0), 0u) << "the mark came back to the menu: " << focused();
}

TEST_F(PadMenu, AButtonSwitchedOffOrHiddenNeverTakesTheMark) {
    // Rate and BonusVideo are hidden here, Unlock is switched off (fighter 0 is had), and Play too.
    h.find("Canvas/Main/Play")->GetComponent<Button>()->interactable = false;
    press(PadButton::Down);
    for (int i = 0; i < 30; ++i) {
        press(i % 3 == 0 ? PadButton::Down : (i % 3 == 1 ? PadButton::Right : PadButton::Left));
        EXPECT_NE(focused(), "Canvas/Main/Play");
        EXPECT_NE(focused(), "Canvas/Main/Unlock");
        EXPECT_NE(focused(), "Canvas/Main/Rate");
        EXPECT_NE(focused(), "Canvas/Main/Buttons/BonusVideo");
    }
}

TEST_F(PadMenu, ScriptsPressThePadByNameAndNameTheButtonsOfAnUnknownOne) {
    std::vector<ScriptAction> script;
    std::string error;
    ASSERT_TRUE(parseScript("s", "{\"at\":1,\"pad\":\"RT+X\"}\n{\"at\":2,\"pad\":\"Start\"}", script, error));
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].pads, (std::vector<PadButton>{PadButton::RightTrigger, PadButton::X}));
    EXPECT_EQ(script[0].toJson().dump(), "{\"at\":1.0,\"pad\":\"RT+X\"}");
    for (const char* bad :
         {"{\"at\":1,\"pad\":\"Z\"}", "{\"at\":1,\"pad\":\"A+\"}", "{\"at\":1,\"pad\":3}"}) {
        EXPECT_FALSE(parseScript("s", bad, script, error)) << bad;
        EXPECT_NE(error.find("s:1: \"pad\" must name pad buttons"), std::string::npos) << error;
        EXPECT_NE(error.find("A, B, X, Y, Back, Start, LB, RB, LT, RT, Up, Down, Left, Right"),
                  std::string::npos);
    }
}

} // namespace
