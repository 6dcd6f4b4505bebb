// The monkey: drives the whole game through the player's own input (taps on the screen, taps on
// whatever button is on it, the keys, the game pad's buttons) at random, seeded, so a run is replayed by its
// seed. Every so often it stops fooling about and goes home: a short known sequence per screen (close the ad,
// pause and quit the match, leave the game over, skip the tutorial, close the top panel) that must
// bring the main menu back within a few seconds. A screen it cannot leave is "stuck": said in the
// trace (`monkey` `stuck`), which the trace checker counts as a broken run.
#pragma once

#include <string>
#include <vector>

#include "app/common/game_module.h"
#include "platform/services.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace game {

class MonkeyBot : public Bot {
public:
    static constexpr double kPlaySeconds = 25; // fooling about between two trips home
    static constexpr double kHomeSeconds = 12; // the longest a trip home may take
    static constexpr int kHomeStepFrames = 20; // a third of a second between two steps home
    static constexpr int kActionFrames = 4;    // one random press every few frames on average

    explicit MonkeyBot(uint64_t seed);
    void think(engine::Engine& engine) override;
    // Ends the play time at once: from the next look on, it takes the way home.
    void goHomeNow(engine::Engine& engine);

    // Whether the main menu is up with nothing over it (no panel, no advertisement).
    static bool atMenu(engine::Engine& engine);
    // What is on screen, for the stuck line: the scene, the game state and the open panels.
    static std::string screen(engine::Engine& engine);

private:
    void playAtRandom(engine::Engine& e);
    void stepHome(engine::Engine& e);
    // Taps the centre of the button at that path when it is up and takes presses.
    bool tapButton(engine::Engine& e, const char* path);
    void tap(engine::Engine& e, engine::Button& button);
    void collectButtons(engine::GameObject& obj);
    // A pad button pressed for a frame, now and then with a trigger held.
    void pressPad(engine::Engine& e);

    engine::Random random_;
    bool goingHome_ = false;
    double phaseStart_ = 0; // unscaled seconds
    int homeWait_ = 0;
    std::vector<engine::Button*> buttons_;
};

} // namespace game
