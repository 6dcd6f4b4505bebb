// What the browser page shows of the game in window.gameStatus, as one JSON object. The page
// refreshes it every frame, so it is written into a kept buffer: once that has room, a frame's
// status allocates nothing.
#pragma once

#include <string>

namespace game {

struct PageStatus {
    int scene = -1;
    // The game's figures of the run (see GameModule::figures); left out when the game has none.
    bool hasFigures = false;
    const char* state = "";
    int score = 0, highScore = 0, wave = 0, kills = 0, coins = 0, wallet = 0;
    int frame = 0;
    bool hidden = false, portrait = false, muted = false;
    bool exitQuestion = false; // the menu's "leave the game?" panel is up
    // The tutorial, left out outside it: what it asks for ("tap", "skill", "wait", "finished") and
    // where the finger should go for it, in the window's drawable pixels from its top left (-1: nowhere).
    const char* tutorial = nullptr;
    int handX = -1, handY = -1;
};

// Replaces `out` with the status's JSON; `out` keeps its capacity from frame to frame.
void writePageStatus(const PageStatus& status, std::string& out);

} // namespace game
