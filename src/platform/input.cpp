/*
 * Stores what the feeding calls report and answers the game's reads from it until endFrame() wipes
 * the per-frame part. Held pad buttons, focus, the pointer's position, screen size, insets and the
 * current arrival time outlive the frame; presses, repeats, focus changes and arrival stamps do
 * not. Key and button names come from tables indexed by enum value, searched in order for the
 * reverse lookup.
 */
#include "platform/input.h"

#include <cstring>

namespace engine {

namespace {
// The order must follow Key: Key::E is 3 and finds "E". With fewer entries than kKeyCount the rest
// would be null pointers, which strcmp must not be given.
const char* const kKeyNames[kKeyCount] = {"Left", "Right", "Escape", "E", "R"};
const char* const kPadNames[kPadButtonCount] = {"A",  "B",  "X",  "Y",  "Back", "Start", "LB",
                                                "RB", "LT", "RT", "Up", "Down", "Left",  "Right"};
bool anyOf(const bool* flags, int n) {
    for (int i = 0; i < n; ++i)
        if (flags[i]) return true;
    return false;
}
} // namespace

const char* keyName(Key k) { return kKeyNames[int(k)]; }

bool keyFromName(const char* name, Key& out) {
    for (int i = 0; i < kKeyCount; ++i)
        if (std::strcmp(name, kKeyNames[i]) == 0) {
            out = Key(i);
            return true;
        }
    return false;
}

const char* padButtonName(PadButton b) { return kPadNames[int(b)]; }

bool padButtonFromName(const char* name, PadButton& out) {
    for (int i = 0; i < kPadButtonCount; ++i)
        if (std::strcmp(name, kPadNames[i]) == 0) {
            out = PadButton(i);
            return true;
        }
    return false;
}

// Written out by hand, so a change to kPadNames has to be repeated here.
const char* padButtonNames() { return "A, B, X, Y, Back, Start, LB, RB, LT, RT, Up, Down, Left, Right"; }

void Input::pressPad(PadButton b) {
    padPressed_[int(b)] = true;
    padHeld_[int(b)] = true;
    stampPress();
}

bool Input::anyPadPressed() const { return anyOf(padPressed_.data(), kPadButtonCount); }

bool Input::anyPress() const { return pointerDown_ || anyOf(keys_.data(), kKeyCount) || anyPadPressed(); }

// The pointer's press stays, and so does padHeld_: a button still down goes on reading as held.
void Input::dropKeys() {
    keys_.fill(false);
    padPressed_.fill(false);
    padRepeated_.fill(false);
}

void Input::pressPointerAtWindowPixel(float x, float y) {
    pointerDown_ = true;
    // The game reads pixels from the bottom left; windows report them from the top left.
    pointerPosition_ = {x, float(height_) - y};
    stampPress();
}

void Input::stampPress() {
    // A ninth stamp in a frame is dropped, so the first eight are kept; the press itself still
    // counts.
    if (eventArrival_ >= 0 && arrivalCount_ < arrivals_.size()) arrivals_[arrivalCount_++] = eventArrival_;
}

void Input::setScreenSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Input::setSafeInsets(float left, float right, float top, float bottom) {
    auto clean = [](float v) { return v > 0 ? v : 0.0f; };
    insetLeft_ = clean(left);
    insetRight_ = clean(right);
    insetTop_ = clean(top);
    insetBottom_ = clean(bottom);
}

Box Input::safeArea() const {
    float w = float(width_), h = float(height_);
    // Insets that would leave nothing are ignored rather than folding the HUD onto a line.
    float l = insetLeft_, r = insetRight_, t = insetTop_, b = insetBottom_;
    // At 1920 wide, insets of 100 left and 0 right give centre 1010 and half width 910, so x runs
    // from 100 to 1920. Left and right adding up to more than 960 are both dropped.
    if (l + r > w * 0.5f) l = r = 0;
    if (t + b > h * 0.5f) t = b = 0;
    return {{(l + w - r) * 0.5f, (b + h - t) * 0.5f}, {(w - l - r) * 0.5f, (h - t - b) * 0.5f}};
}

void Input::setFocus(bool focused) {
    // Repeating the same state raises no flag; a loss and a return within one frame raise both.
    if (focused == focus_) return;
    focus_ = focused;
    if (focused)
        focusGained_ = true;
    else
        focusLost_ = true;
}

void Input::endFrame() {
    pointerDown_ = pointerConsumed_ = false;
    keys_.fill(false);
    padPressed_.fill(false);
    padRepeated_.fill(false);
    focusLost_ = focusGained_ = false;
    arrivalCount_ = 0;
}

void Input::dropPresses() {
    pointerDown_ = pointerConsumed_ = false;
    keys_.fill(false);
    padPressed_.fill(false);
    padRepeated_.fill(false);
}

} // namespace engine
