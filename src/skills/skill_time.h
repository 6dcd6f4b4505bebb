// Slow motion and time-stop as skills make them. Time changes only while the match is Playing and
// the fighter stands: a skill's slow motion or its return to normal never restarts time behind the
// pause or game-over panel, nor stretches the wait after a defeat. A skill that changes time plays
// its own animation on real time, and that real-time animation is held while the game is Paused
// or over, so its events never fire behind the panels.
#pragma once

namespace engine {
class Animator;
class Engine;
} // namespace engine

namespace game {

// True when a skill may change the time scale now.
bool skillMayChangeTime();
// Sets the time scale if a skill may; says whether it did.
bool setSkillTimeScale(engine::Engine& e, float scale);

// Keeps one animator on real time and holds it while the game stands still (Paused, GameOver).
// The owner calls follow() every frame before the animators advance (its Update does).
class RealTimeAnimation {
public:
    void switchOn(engine::Animator* animator);
    void follow(engine::Animator* animator);
    bool held() const { return held_; }

private:
    bool held_ = false;
    float speedBeforeHold_ = 1;
    bool owner_ = false; // this follower stopped the animation (and so starts it again)
};

} // namespace game
