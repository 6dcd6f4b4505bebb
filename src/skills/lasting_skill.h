// What every lasting skill shares (the centre skills that loop for a while and the directional
// ones that strike at each beat): whether it may strike now, and the tap steering that turns the
// fighter while it lasts.
#pragma once

namespace game {

class PlayerController;

// A lasting skill strikes only while the match is played and the fighter stands: no kill behind
// the pause or game-over panel, no score after a defeat has saved the score.
bool lastingSkillMayStrike();

// Tap steering: a tap that went down this frame in the upper four fifths of the screen, while the
// game is not paused, turns the fighter towards the half it landed on (a tap exactly on the middle
// turns nothing). The fighter only turns; the skill's strikes follow its facing. Returns true when
// it turned.
bool steerByTap(PlayerController& fighter);

} // namespace game
