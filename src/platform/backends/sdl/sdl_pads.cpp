#include "platform/backends/sdl/sdl_pads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

namespace engine {

namespace {

struct ButtonMap {
    SDL_GameControllerButton sdl;
    PadButton pad;
};
constexpr ButtonMap kButtons[] = {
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

// Past half-way a stick or a trigger presses; it lets go only back under a third, so a thumb
// resting near the line does not chatter.
constexpr int kPressAt = 16384, kReleaseAt = 10923;
// A held direction steps on after a first pause, then steadily (milliseconds).
constexpr uint64_t kFirstRepeat = 400, kRepeatEvery = 120;

bool isDirection(PadButton b) {
    return b == PadButton::Up || b == PadButton::Down || b == PadButton::Left || b == PadButton::Right;
}

} // namespace

SdlPads::SdlPads(Log& log) : log_(log) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) log_.write(std::string("pads: SDL cannot read game controllers: ") + SDL_GetError());
    // Pads already plugged in arrive as "added" events with the first poll.
}

SdlPads::~SdlPads() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        log_.write(std::string("pads: cannot open a pad: ") + SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    for (const Pad& p : pads_)
        if (p.id == id) return SDL_GameControllerClose(c); // already open: the handle is shared
    pads_.push_back({c, id});
    const char* name = SDL_GameControllerName(c);
    log_.write(std::string("pads: ") + (name ? name : "a pad") + " is in");
}

void SdlPads::close(int32_t id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
}

void SdlPads::setHeld(Input& input, PadButton b, bool byButton, bool on) {
    Held& h = held_[int(b)];
    const bool was = h.down();
    (byButton ? h.byButton : h.byAxis) = on;
    if (h.down() == was) return;
    if (h.down()) {
        input.pressPad(b);
        repeatAt_[int(b)] = SDL_GetTicks64() + kFirstRepeat;
    } else {
        input.releasePad(b);
    }
}

void SdlPads::repeatHeldDirections(Input& input) {
    const uint64_t now = SDL_GetTicks64();
    for (int i = 0; i < kPadButtonCount; ++i) {
        if (!isDirection(PadButton(i)) || !held_[i].down() || now < repeatAt_[i]) continue;
        input.repeatPad(PadButton(i));
        repeatAt_[i] = now + kRepeatEvery;
    }
}

void SdlPads::poll(Input& input) {
    if (!started_) return;
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0) {
        // A pad's press is timed to the screen like a tap (--stats).
        input.setEventArrival(sdlEventArrival(e.common.timestamp));
        switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const ButtonMap& m : kButtons)
                if (m.sdl == e.cbutton.button)
                    setHeld(input, m.pad, true, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const int v = e.caxis.value;
            auto axis = [&](PadButton b, int sign) {
                const int toward = v * sign;
                if (toward >= kPressAt) setHeld(input, b, false, true);
                if (toward < kReleaseAt) setHeld(input, b, false, false);
            };
            switch (e.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX:
                axis(PadButton::Right, 1);
                axis(PadButton::Left, -1);
                break;
            case SDL_CONTROLLER_AXIS_LEFTY: // SDL counts down as positive
                axis(PadButton::Down, 1);
                axis(PadButton::Up, -1);
                break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis(PadButton::LeftTrigger, 1); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis(PadButton::RightTrigger, 1); break;
            default: break;
            }
            break;
        }
        default: break;
        }
    }
    input.setEventArrival(-1);
    repeatHeldDirections(input);
}

double sdlClockSeconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// SDL stamps an event, in milliseconds of SDL_GetTicks, when it queues it: carried over to the
// performance counter by its distance from now (to the millisecond).
double sdlEventArrival(uint32_t stamp) {
    const auto waited = int32_t(SDL_GetTicks() - stamp);
    return sdlClockSeconds() - (waited > 0 ? double(waited) / 1000.0 : 0.0);
}

void SdlPads::pulse(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    const auto low = Uint16(strength * 65535.0f), high = Uint16(strength * 49151.0f);
    const auto ms = Uint32(std::clamp(seconds, 0.0f, 2.0f) * 1000.0f);
    // A pad without motors says so and is left alone.
    for (Pad& p : pads_) SDL_GameControllerRumble(p.controller, low, high, ms);
}

} // namespace engine
