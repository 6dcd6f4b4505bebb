// Input as the game reads it: did the primary pointer go down this frame and where (screen pixels,
// origin at the bottom left), whether a widget took that press, the screen size, a few keys, and
// focus changes. The backend feeds it before each frame; the per-frame flags clear after the frame.
// One press reaches one receiver: the topmost widget under it takes it (pointerConsumed()), and
// the game's own tap reading leaves a consumed press alone.
// A game pad's buttons come in beside the keys: pressed this frame (a fresh press, or a held
// direction repeating, which only menus move on) and held now (the triggers are modifiers).
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/math.h"

namespace engine {

enum class Key { Left, Right, Escape, E, R };
constexpr int kKeyCount = 5;
const char* keyName(Key k);
bool keyFromName(const char* name, Key& out);

// The buttons of a standard pad, its left stick read as the d-pad and its triggers as buttons.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Up,
    Down,
    Left,
    Right
};
constexpr int kPadButtonCount = 14;
// "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "LT", "RT", "Up", "Down", "Left", "Right".
const char* padButtonName(PadButton b);
bool padButtonFromName(const char* name, PadButton& out);
// The names above joined by ", ", for error messages.
const char* padButtonNames();

class Input {
public:
    // ---- read by the game ----
    bool pointerDown() const { return pointerDown_; }
    Vec2 pointerPosition() const { return pointerPosition_; }
    // A widget took this frame's press (a button, a switch, a panel that blocks taps).
    bool pointerConsumed() const { return pointerConsumed_; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    bool keyDown(Key k) const { return keys_[int(k)]; }
    // A fresh press this frame, not a held direction repeating.
    bool padPressed(PadButton b) const { return padPressed_[int(b)]; }
    // A fresh press or a held direction's repeat: what moves a menu's focus.
    bool padPressedOrRepeated(PadButton b) const { return padPressed_[int(b)] || padRepeated_[int(b)]; }
    // Down now; a press this frame counts, even one already let go (a script's press lasts a frame).
    bool padHeld(PadButton b) const { return padHeld_[int(b)] || padPressed_[int(b)]; }
    bool anyPadPressed() const;
    // Anything the player pressed this frame: the pointer, a key or a pad button (repeats aside).
    bool anyPress() const;
    bool hasFocus() const { return focus_; }
    bool focusLostThisFrame() const { return focusLost_; }
    bool focusGainedThisFrame() const { return focusGained_; }
    // The part of the screen clear of notches and rounded corners, in screen pixels (origin bottom
    // left); the whole screen unless the backend says otherwise. HUD anchors hang in it.
    Box safeArea() const;

    // ---- fed by the backend ----
    // Window pixels with the origin at the top left, as a mouse or touch reports them.
    void pressPointerAtWindowPixel(float x, float y);
    // The same at a screen point (origin at the bottom left): a pad's press on a widget's centre.
    void pressPointerAtScreenPoint(Vec2 p) {
        pointerDown_ = true;
        pointerPosition_ = p;
    }
    void pressKey(Key k) {
        keys_[int(k)] = true;
        stampPress();
    }
    // Down this frame and held until releasePad.
    void pressPad(PadButton b);
    // A held direction stepping on, as a key held on a keyboard repeats.
    void repeatPad(PadButton b) { padRepeated_[int(b)] = true; }
    void releasePad(PadButton b) { padHeld_[int(b)] = false; }
    // When the event being fed now arrived, in seconds of the backend's own clock (negative: not
    // known, as for a script's or the bot's presses). Each press fed while it is set carries it, so
    // the backend can time a player's press all the way to the screen. A new kind of press must
    // call stampPress() too.
    void setEventArrival(double seconds) { eventArrival_ = seconds; }
    void setScreenSize(int width, int height);
    // Pixels lost to the device at each edge of the screen (negative values count as 0).
    void setSafeInsets(float left, float right, float top, float bottom);
    // The application's focus as the platform reports it; the engine tells its components
    // (Engine::setApplicationFocus is the entry point backends and runners call).
    void setFocus(bool focused);
    void endFrame();

    // ---- set by the engine in step 1 of the frame ----
    void consumePointer() { pointerConsumed_ = pointerDown_; }
    // While a full-screen advertisement is up, this frame's keys are the advertisement's.
    void dropKeys();
    // Something outside the game took this frame's presses (the menu's demo gives way to the
    // player): nothing in the frame sees them.
    void dropPresses();

    // ---- read by the backend, until the frame ends ----
    // The arrivals of this frame's presses that had one, oldest first (past the first few of a
    // frame, presses are not stamped: no hand taps that fast).
    static constexpr std::size_t kMaxStampedPresses = 8;
    std::span<const double> pressArrivals() const { return {arrivals_.data(), arrivalCount_}; }

private:
    void stampPress();

    bool pointerDown_ = false;
    bool pointerConsumed_ = false;
    Vec2 pointerPosition_;
    int width_ = 1920, height_ = 1080;
    float insetLeft_ = 0, insetRight_ = 0, insetTop_ = 0, insetBottom_ = 0;
    std::array<bool, kKeyCount> keys_{};
    std::array<bool, kPadButtonCount> padPressed_{}, padRepeated_{}, padHeld_{};
    bool focus_ = true, focusLost_ = false, focusGained_ = false;
    double eventArrival_ = -1;
    std::array<double, kMaxStampedPresses> arrivals_{};
    std::size_t arrivalCount_ = 0;
};

} // namespace engine
