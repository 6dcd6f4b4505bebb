// Step 1 of the frame as a player's input meets it: a press reaches one receiver (the topmost
// widget that takes it, or else the game's own tap reading), keys wait while a full-screen
// advertisement is on screen, and focus changes reach every component once.
#include "support/engine_fixture.h"

#include <functional>

#include "platform/ads_sdk.h"
#include "platform/game_object.h"
#include "platform/ui.h"

using namespace engine;
using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The game's own tap and key reading, as the fighter and the match keys do it.
class Reader : public Component {
    GAME_COMPONENT(Reader)
public:
    void Update() override {
        const Input& in = engine().input;
        if (in.pointerDown() && !in.pointerConsumed()) calls().push_back("tap read");
        if (in.keyDown(Key::Escape)) calls().push_back("Escape read");
    }
};
void Reader::describe(TypeBuilder<Reader>& t) { t.base<Component>(); }

// A network whose screen the test decides.
class ShowingAds : public FakeAdsSdk {
public:
    AdsOnScreen shown;
    AdsOnScreen onScreen() const override { return shown; }
};

struct InputTest : EngineFixture {
    InputTest() { world(); }
    // The game's reader and a target for buttons; a fresh engine each time.
    void world() {
        reset();
        TypeRegistry::global().add<Reader>();
        make("Game")->AddComponent<Reader>();
        make("Target")->AddComponent<Watcher>();
    }
    // Every widget is 100 × 100 at the screen's centre unless the test moves it.
    template <class W> W* widget(const char* name) { return make(name)->AddComponent<W>(); }
    Button* button(const char* name) {
        auto* b = widget<Button>(name);
        b->target = eng->find("Target");
        b->op = "Hit";
        return b;
    }
    Image* backdrop() {
        auto* i = widget<Image>("Backdrop");
        i->fullScreen = true;
        i->blocksTaps = true;
        return i;
    }
};

TEST_F(InputTest, APressReachesOnlyTheTopmostWidgetThatTakesItOrElseTheGame) {
    struct Case {
        const char* what;
        std::function<void(InputTest&)> build; // later widgets lie on top
        bool pressed;                          // the target heard a button
        bool read;                             // the game's own tap reading saw it
    };
    const Case cases[] = {
        {"nothing under it", [](InputTest&) {}, false, true},
        {"a plain picture lets it through", [](InputTest& t) { t.widget<Image>("Picture"); }, false, true},
        {"a button takes it", [](InputTest& t) { t.button("Button"); }, true, false},
        {"a button elsewhere does not",
         [](InputTest& t) {
             t.button("Button")->offset = {500, 0};
         },
         false, true},
        {"a switch takes it", [](InputTest& t) { t.widget<Toggle>("Switch"); }, false, false},
        {"a panel's backdrop over a button takes it and presses nothing",
         [](InputTest& t) {
             t.button("Button");
             t.backdrop();
         },
         false, false},
        {"a button on the panel, over its backdrop, is pressed",
         [](InputTest& t) {
             t.backdrop();
             t.button("Button");
         },
         true, false},
        {"a button that cannot be pressed passes it on",
         [](InputTest& t) {
             t.button("Below");
             t.button("Disabled")->interactable = false;
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world();
        c.build(*this);
        frame(); // past the Starts
        calls().clear();
        eng->input.pressPointerAtWindowPixel(960, 540);
        frame();
        EXPECT_EQ(only("Hit").size(), size_t(c.pressed));
        EXPECT_EQ(only("tap read").size(), size_t(c.read));
        EXPECT_FALSE(eng->input.pointerConsumed()) << "the mark goes with the frame";
    }
}

TEST_F(InputTest, KeysWaitWhileAFullScreenAdvertisementIsOnScreen) {
    ShowingAds ads;
    services.ads = &ads;
    struct Case {
        const char* what;
        AdsOnScreen shown;
        bool read;
    };
    const Case cases[] = {
        {"nothing shown", {}, true},
        {"only the banner", {.banner = true}, true},
        {"a full-screen advertisement", {.promotion = true, .secondsLeft = 3, .length = 5}, false},
        {"a rewarded video", {.video = true, .secondsLeft = 9, .length = 15}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ads.shown = c.shown;
        calls().clear();
        eng->input.pressKey(Key::Escape);
        frame();
        EXPECT_EQ(only("Escape read").size(), size_t(c.read));
    }
    services.ads = nullptr;
}

TEST_F(InputTest, FocusChangesReachEveryLiveComponentOncePerChange) {
    GameObject* off = make("Off");
    off->AddComponent<Watcher>();
    off->setActive(false);
    eng->setApplicationFocus(false);
    EXPECT_THAT(only("Focus"), ElementsAre("Target.Focus off")) << "at once, and not to an inactive object";
    eng->setApplicationFocus(false);
    EXPECT_THAT(only("Focus"), ElementsAre("Target.Focus off")) << "a second loss is no change";
    calls().clear();
    // A backend that only tells Input is heard at the start of the next frame, before any Update.
    eng->input.setFocus(true);
    EXPECT_THAT(only("Focus"), IsEmpty());
    frame();
    ASSERT_FALSE(calls().empty());
    EXPECT_EQ(calls().front(), "Target.Focus on");
    EXPECT_THAT(only("Focus"), ElementsAre("Target.Focus on"));
}

// What the attract screen and the like ask: was anything pressed this frame, in one call.
TEST_F(InputTest, AnyPressCountsEveryFreshPressButNotARepeatOrAHeldButton) {
    Input& in = eng->input;
    struct Case {
        const char* what;
        std::function<void()> press;
        bool any;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a tap", [&] { in.pressPointerAtWindowPixel(5, 5); }, true},
        {"a key", [&] { in.pressKey(Key::R); }, true},
        {"a pad button", [&] { in.pressPad(PadButton::Y); }, true},
        {"a held direction repeating", [&] { in.repeatPad(PadButton::Up); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press();
        EXPECT_EQ(in.anyPress(), c.any);
        in.endFrame();
    }
    in.pressPad(PadButton::LeftTrigger);
    in.endFrame();
    EXPECT_TRUE(in.padHeld(PadButton::LeftTrigger)) << "held across frames until let go";
    EXPECT_FALSE(in.anyPress()) << "held is not pressed again";
    in.releasePad(PadButton::LeftTrigger);
    EXPECT_FALSE(in.padHeld(PadButton::LeftTrigger));
    // Over a full-screen advertisement the pad's presses are the advertisement's, as the keys are.
    in.pressPad(PadButton::A);
    in.dropKeys();
    EXPECT_FALSE(in.padPressed(PadButton::A));
}

} // namespace
