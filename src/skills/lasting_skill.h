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

// The start and end of a lasting skill: the fighter records which one runs and whether taps steer
// it (the bot reads that), and the trace gets a `lastingSkill` line (`what`: start or end, `skill`,
// and for an end its `cause`: "done", "defeat" or "replaced"). `skill` is the component's class name, a
// string that outlives the match. An end of a skill that is not the one running does nothing.
// A skill that knows its length in game time gives it as `seconds`: a timer over the fighter's
// head then shows what is left of it (skills that draw their own timer leave it 0).
void beginLastingSkill(PlayerController& fighter, const char* skill, bool steerable, float seconds = 0);
void endLastingSkill(PlayerController& fighter, const char* skill, const char* cause = "done");

// What is left of the running lasting skill's time, from 1 down to 0; -1 when none runs or it gave
// no length.
float lastingSkillLeft(const PlayerController& fighter);

} // namespace game
