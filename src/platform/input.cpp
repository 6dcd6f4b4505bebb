#include "platform/input.h"

#include <cstring>

namespace engine {

namespace {
const char* const kKeyNames[kKeyCount] = {"Left", "Right", "Escape", "E", "R"};
}

const char* keyName(Key k) { return kKeyNames[int(k)]; }

bool keyFromName(const char* name, Key& out) {
    for (int i = 0; i < kKeyCount; ++i)
        if (std::strcmp(name, kKeyNames[i]) == 0) {
            out = Key(i);
            return true;
        }
    return false;
}

void Input::pressPointerAtWindowPixel(float x, float y) {
    pointerDown_ = true;
    // The game reads pixels from the bottom left; windows report them from the top left.
    pointerPosition_ = {x, float(height_) - y};
}

void Input::setScreenSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Input::setFocus(bool focused) {
    if (focused == focus_) return;
    focus_ = focused;
    if (focused)
        focusGained_ = true;
    else
        focusLost_ = true;
}

void Input::endFrame() {
    pointerDown_ = false;
    keys_.fill(false);
    focusLost_ = focusGained_ = false;
}

} // namespace engine
