// The desktop's pads on SDL's own virtual game controller (no pad, no display): a pad plugged in is
// opened, its buttons, stick and triggers reach Input as the pad's buttons, and a pulse rumbles it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/backends/sdl/sdl_pads.h"

using namespace engine;

namespace {

// Drives SdlPads through a virtual SDL controller and reads the result from Input. A test sets a
// raw button or axis on the fixture's joystick, calls frame() to have it polled, then asks Input
// what is pressed or held. Rumble goes the other way: a pulse passes through SDL to a callback
// that records it here, where the test reads it without a frame between.
struct Rumbles {
    int count = 0;
    Uint16 low = 0;
};

// SDL hands back the userdata of the descriptor, here the fixture's rumbles; returning 0 tells SDL
// the rumble worked.
int SDLCALL rumble(void* userdata, Uint16 low, Uint16) {
    auto* r = static_cast<Rumbles*>(userdata);
    ++r->count;
    r->low = low;
    return 0;
}

struct VirtualPad : ::testing::Test {
    CapturingLog log;
    Rumbles rumbles;
    std::unique_ptr<SdlPads> pads;
    SDL_Joystick* joystick = nullptr;
    Input input;

    void SetUp() override {
        pads = std::make_unique<SdlPads>(log);
        SDL_VirtualJoystickDesc desc;
        // Clears the callbacks that are not set below, so SDL sees them as null and not as stack
        // garbage.
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full count of axes and buttons, SDL's controller enum values serve directly as
        // the joystick's indices in the tests.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = &rumbles;
        desc.Rumble = rumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The fixture's own handle, needed to set the virtual state; SdlPads opens the pad for
        // itself during the frame below.
        joystick = SDL_JoystickOpen(index);
        ASSERT_TRUE(joystick) << SDL_GetError();
        frame();
        ASSERT_EQ(pads->openCount(), 1) << "the pad plugged in is opened";
    }
    void TearDown() override {
        if (joystick) {
            // This is the instance ID, read before the close. Detaching wants a device index,
            // which can shift as devices come and go, so the loop looks it up again.
            const int index = SDL_JoystickInstanceID(joystick);
            SDL_JoystickClose(joystick);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == index) SDL_JoystickDetachVirtual(i);
        }
        pads.reset();
    }
    // One frame's events: what the backend feeds, then the frame's end.
    void frame() {
        // The last frame is ended before the poll, so a press polled now can still be read by the
        // test until the next frame().
        input.endFrame();
        pads->poll(input);
    }
};

TEST_F(VirtualPad, EachButtonIsPressedWhileHeldAndLetGo) {
    const std::pair<SDL_GameControllerButton, PadButton> rows[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
    };
    for (const auto& [sdl, pad] : rows) {
        SCOPED_TRACE(padButtonName(pad));
        SDL_JoystickSetVirtualButton(joystick, sdl, 1);
        frame();
        EXPECT_TRUE(input.padPressed(pad));
        EXPECT_TRUE(input.anyPress());
        // Nothing changed on the pad since the last poll, so the press is over but the hold stays.
        frame();
        EXPECT_FALSE(input.padPressed(pad)) << "a press is one frame's";
        EXPECT_TRUE(input.padHeld(pad));
        SDL_JoystickSetVirtualButton(joystick, sdl, 0);
        frame();
        EXPECT_FALSE(input.padHeld(pad));
    }
}

TEST_F(VirtualPad, TheStickPastHalfWayIsTheDpadAndATriggerIsHeldUntilItComesBack) {
    // Raw values as the pad sends them: a trigger's travel starts at -32768 (SDL halves it to 0..32767).
    struct Row {
        SDL_GameControllerAxis axis;
        PadButton pad;
        Sint16 rest, thumb, between, past;
    };
    // Half of 32767 is about 16384 and a third about 10922, so 10000 is under both, 12000 between
    // them and 30000 over both. For a trigger SDL takes (raw + 32768) / 2: -22768 gives 5000,
    // -6768 gives 13000 and 27232 gives 30000.
    const Row rows[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, PadButton::Left, 0, -10000, -12000, -30000},
        {SDL_CONTROLLER_AXIS_LEFTX, PadButton::Right, 0, 10000, 12000, 30000},
        {SDL_CONTROLLER_AXIS_LEFTY, PadButton::Up, 0, -10000, -12000, -30000},
        {SDL_CONTROLLER_AXIS_LEFTY, PadButton::Down, 0, 10000, 12000, 30000},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadButton::LeftTrigger, -32768, -22768, -6768, 27232},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadButton::RightTrigger, -32768, -22768, -6768, 27232}};
    for (const Row& r : rows) {
        SCOPED_TRACE(padButtonName(r.pad));
        // A raw 0 would be half of a trigger's travel, so each row first puts its axis at its own
        // rest.
        SDL_JoystickSetVirtualAxis(joystick, r.axis, r.rest);
        frame();
        SDL_JoystickSetVirtualAxis(joystick, r.axis, r.thumb); // a resting thumb
        frame();
        EXPECT_FALSE(input.padHeld(r.pad));
        SDL_JoystickSetVirtualAxis(joystick, r.axis, r.past);
        frame();
        EXPECT_TRUE(input.padPressed(r.pad));
        // Coming down from past half, this value keeps the button held and must not count as a new
        // press.
        SDL_JoystickSetVirtualAxis(joystick, r.axis, r.between);
        frame();
        EXPECT_TRUE(input.padHeld(r.pad)) << "it lets go only under a third";
        EXPECT_FALSE(input.padPressed(r.pad));
        SDL_JoystickSetVirtualAxis(joystick, r.axis, r.rest);
        frame();
        EXPECT_FALSE(input.padHeld(r.pad));
    }
}

TEST_F(VirtualPad, APulseRumblesThePadByItsStrength) {
    pads->pulse(1.0f, 0.2f);
    EXPECT_EQ(rumbles.count, 1);
    EXPECT_EQ(rumbles.low, 65535);
    pads->pulse(0.5f, 0.1f);
    EXPECT_EQ(rumbles.count, 2);
    // Half of 65535 is 32767.5, so the tolerance allows for either rounding.
    EXPECT_NEAR(rumbles.low, 32767, 2);
}

} // namespace
