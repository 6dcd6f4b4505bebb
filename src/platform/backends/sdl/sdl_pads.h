// Game pads on the desktop through SDL's game controller API: pads are opened as they come and
// closed as they go; their buttons, the left stick (as the d-pad) and the triggers (as buttons) are
// fed to the engine's Input, a held direction repeating as a held key would; pads that can rumble
// do so for the game's haptic pulses.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/services.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace engine {

// The clock of the input events' arrivals and of the frames shown (the performance counter, in
// seconds), and an SDL event's stamp (milliseconds of SDL_GetTicks) on it.
double sdlClockSeconds();
double sdlEventArrival(uint32_t sdlTicks);

class SdlPads : public Haptics {
public:
    // Starts SDL's game controller subsystem; without it (logged) there are simply no pads.
    explicit SdlPads(Log& log);
    ~SdlPads() override;
    SdlPads(const SdlPads&) = delete;

    // Takes the pads' events waiting in SDL's queue into `input` and repeats held directions.
    void poll(Input& input);
    // Rumbles every open pad that can.
    void pulse(float strength, float seconds) override;
    int openCount() const { return int(pads_.size()); }

private:
    struct Pad {
        SDL_GameController* controller;
        int32_t id;
    };
    // What holds a direction or a trigger down: the d-pad, the stick or the trigger's travel.
    struct Held {
        bool byButton = false, byAxis = false;
        bool down() const { return byButton || byAxis; }
    };
    void open(int deviceIndex);
    void close(int32_t id);
    void setHeld(Input& input, PadButton b, bool byButton, bool on);
    void repeatHeldDirections(Input& input);

    Log& log_;
    bool started_ = false;
    std::vector<Pad> pads_;
    Held held_[kPadButtonCount];
    uint64_t repeatAt_[kPadButtonCount] = {};
};

} // namespace engine
