// The fighters' accessories: one row each, the name assets/roster.json uses and the short drawings
// that put it on the figure. A fighter's drawing (figure_fighter.cpp) calls each step of the row at
// its place in the figure's depth order; a step left empty draws nothing, or the plain part.
//
// Adding an accessory: write its drawings in figure_accessories.cpp, add its row to the table
// there, and name it in a roster entry.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "presentation/draw/figure_draw.h"

namespace game {

// Where a fighter's parts are this frame, for the accessory's steps.
struct FighterFrame {
    const Pen& pen;
    const FighterLook& look;
    HeadFrame head;
    engine::Vec2 neck, up, fwd; // the neck, and the torso's up and forward directions
    float flow = 0;             // 0..1: how hard cloth streams back (see drawTail)
    float seconds = 0;
};

struct AccessoryDrawing {
    using Step = void (*)(const FighterFrame&);
    using AtStep = void (*)(const FighterFrame&, engine::Vec2 at);
    using HeldStep = void (*)(const Pen&, const Limb& arm, const FighterLook&);
    using FistStep = void (*)(const Pen&, engine::Vec2 at, const FighterLook&, float radius, bool back);

    std::string_view name;       // as the roster names it
    Step trailing = nullptr;     // behind the whole body: what trails from the shoulders
    Step neck = nullptr;         // round the neck, over the torso and under the head
    Step headBack = nullptr;     // behind the head: what hangs or rises from its back
    Step head = nullptr;         // the head itself, face and all; null: the plain head
    Step onHead = nullptr;       // over the plain head and its face
    HeldStep held = nullptr;     // in the front fist (a bust rests it on the shoulder)
    FistStep fist = nullptr;     // both fists; null: plain fists in the skin colour
    AtStep backHand = nullptr;   // carried on the back arm, drawn over the head
    AtStep waist = nullptr;      // the sash at `at`; null: a plain sash in the trim colour
    Step bustTrailing = nullptr; // a bust's short stand-in for `trailing`
    Step bustExtra = nullptr;    // what else a bust shows of it
};

// The rows, in the order the fallback looks take them.
const std::vector<AccessoryDrawing>& accessoryDrawings();
// The row named `name`; null when no drawing has that name.
const AccessoryDrawing* accessoryNamed(std::string_view name);
// The row a look wears (the first one for a look without).
const AccessoryDrawing& accessoryOf(const FighterLook& look);

// ---- small pieces the fighter's drawing and the accessories share ----
void drawPlainHead(const FighterFrame& f);
void drawPlainFist(const Pen& pen, engine::Vec2 at, const FighterLook& look, float radius, bool back);
void drawPlainSash(const FighterFrame& f, engine::Vec2 at);
// A cloth accessory in a pale colour close to the face would melt into it: give it some body.
engine::Color cloth(const FighterLook& look);

} // namespace game
