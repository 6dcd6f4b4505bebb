// The bot's use of skills, as a good player casts them: a side's skill when a crowd stands close on
// that side (towards the side that threatens more, when both have one), the centre skill when many
// enemies are on screen or near; always through a tap on the button, after a human moment of seeing
// the crowd, and never a press it knows would be refused. Of the side skills ready, it casts the one
// that has waited longest, so every pair takes its turn instead of one carrying the fight while the
// others stand ready.
// While a lasting skill lets taps steer it, the bot turns the fighter towards the side that
// threatens more (an enemy about to strike, or close enough to, weighs as several), with the tap a
// player makes (upper half of the screen, on that side).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace game {

class PlayerController;

// What a player reads as "about to hurt me": a wind-up whose blow or shot is still to come, a
// charger crouching or rushing, a bomb in flight.
bool showsAThreat(const engine::GameObject& enemy);

class BotSkills {
public:
    static constexpr int kCrowd = 2;           // enemies close on one side worth a skill
    static constexpr int kManyOnScreen = 6;    // enemies in view worth the centre skill
    static constexpr float kClose = 4.0f;      // units: within a bolt's or a spin's reach
    static constexpr float kOnScreen = 10.0f;  // units either side of the fighter
    static constexpr int kSeeFrames = 6;       // 0.1 s to take in the crowd, as for a tap
    static constexpr int kManyNear = 5;        // enemies within kCentreNear worth the centre skill
    static constexpr float kCentreNear = 6.0f; // units: where the centre skills strike
    static constexpr float kSteerNear = 8.0f;  // units: the enemies a steered skill is turned towards
    static constexpr float kStrikeNear = 2.5f; // units: close enough to strike the fighter soon
    static constexpr int kThreatWeight = 4;    // one enemy about to strike counts as this many near

    // Taps a skill button when one is worth it; true when it did (the frame's tap is spent).
    bool think(engine::Engine& e, const PlayerController& fighter,
               const std::vector<engine::GameObject*>& enemies);
    // While the fighter's lasting skill steers: taps the other half of the screen when what stands
    // behind the fighter threatens more than what is ahead; true when it tapped.
    bool steer(engine::Engine& e, const PlayerController& fighter,
               const std::vector<engine::GameObject*>& enemies);

private:
    // The side skill pair to cast towards `right` (an index into the pairs): of those ready, the one
    // cast longest ago; -1 when none is ready.
    int sideSkill(engine::Engine& e, bool right) const;
    // Where the crowd that calls for a side skill stands: +1 right, -1 left, 0 none.
    int crowdSide(int left, int right, int leftThreat, int rightThreat) const;
    int seenFor_ = 0;
    uint64_t lastCast_[3] = {0, 0, 0}; // the frame each pair was last cast; 0 never
    int behindFor_ = 0;                // frames the bigger crowd has been behind the steered fighter
};

} // namespace game
