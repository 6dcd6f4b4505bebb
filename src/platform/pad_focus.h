// A game pad's way through screens of buttons: a focus mark on one button of the topmost open
// screen or panel, moved by the d-pad (or the stick) to the nearest button that way, pressed by A
// as a tap on its centre would press it, and B or Back as the back key. A button counts only where
// a press at its centre would reach it, so a covered, hidden or switched-off button never holds
// the focus. The mark shows from the first pad press and goes with the next touch or click.
#pragma once

#include "platform/math.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace engine {

class Engine;

class PadFocus {
public:
    // Step 1 of the frame, before presses reach the widgets: reads this frame's pad presses.
    void navigate(Engine& engine);
    // The button the mark is on; null while the mark is not shown.
    Widget* focused() const { return shown_ ? focused_.get() : nullptr; }
    // The pad is not in use for menus now (a fight is on, or the pointer was used).
    void hide();

private:
    bool keepFocusOnScreen(Engine& engine);
    void moveFocus(Engine& engine, Vec2 direction);
    void focusOn(Engine& engine, Widget* widget);

    Ref<Widget> focused_;
    bool shown_ = false;
};

} // namespace engine
