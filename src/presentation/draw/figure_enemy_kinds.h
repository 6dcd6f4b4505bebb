// The enemy kinds' drawings: what a kind adds to the common enemy figure (figure_enemy.cpp draws
// the body back to front and calls each step of the kind's drawing at its place). Each kind is
// one row of the table in figure_enemy_kinds.cpp: its picture name, its look (colours, build) and
// this drawing, with its short functions beside it.
//
// Adding a kind: write its head (and any weapon, torso or trail) in figure_enemy_kinds.cpp, add
// its row there, and name the row's picture in the kind's template (assets/templates/).
#pragma once

#include "platform/math.h"
#include "presentation/draw/figure_draw.h"

namespace game {

// Where a blow comes from: the point the wind-up's glint shines at.
struct Tip {
    engine::Vec2 at;
    bool set = false;
};

// An enemy's parts this frame, for the kind's steps.
struct EnemyFrame {
    const Pen& pen;
    const Skeleton& sk;
    const EnemyLook& look;
    HeadFrame head;
    engine::Vec2 up, fwd; // the torso's directions
    float warn = 0;       // 0..1 through a wind-up, 0 outside one
    float flare = 0;      // how hard the warning colour burns (rises faster than warn)
    float flow = 0;       // 0..1: how hard cloth streams back
    float seconds = 0;
};

struct EnemyDrawing {
    using Step = void (*)(const EnemyFrame&);
    using HandStep = void (*)(const EnemyFrame&, Tip& tip);
    using TrailStep = void (*)(const EnemyFrame&, const Tip& tip);

    Step head = nullptr;           // every kind has its own headgear and face
    Step behind = nullptr;         // behind the whole body: auras, tails, plumes
    Step torso = nullptr;          // null: the plain torso with a belt in the trim colour
    HandStep backHand = nullptr;   // a weapon in the back hand
    HandStep frontHand = nullptr;  // a weapon in the front hand; sets the tip it strikes with
    TrailStep blowTrail = nullptr; // null: the swoosh through the blow (a thrust's for `thrust`)
    Step tell = nullptr;           // over the body while its behaviour's tell shows (Skeleton::tell)
    float shoulderPad = 0;         // > 0: pads of this radius, spiked with bone
    bool legs = true;              // false: robed or floating, no legs drawn
    bool bareArms = false;         // arms in the skin colour, fists in the trim's (gloved)
    bool ghostly = false;          // no outline, see-through, thin arms and fists of light
    bool thrust = false;           // the blow's trail is a thrust's speed lines
    bool tellWarns = false;        // its tell announces a blow (a charge's crouch, an aim): the clear
                                   // wind-ups mark it as they mark a wind-up
};

// The plain torso with its belt in `belt` (a kind's torso step may call it with its own colour).
void drawEnemyTorso(const EnemyFrame& f, engine::Color belt);

} // namespace game
