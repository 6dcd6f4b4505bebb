// The game's contact with outside services other than advertising: the game-services leaderboard
// (which does nothing offline: nobody is ever signed in) and the connection probe, which asks a
// fixed page whether the internet answers. The probe never holds up a frame: it runs where
// `launchProbe` puts it (inline by default, where requests answer at once; the desktop game, whose
// requests can wait seconds, puts it on a thread of its own) and its answer is picked up by the
// frame that finds it ready.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/component.h"

namespace engine {
class WebRequest;
}

namespace game {

class GameService : public engine::Component {
    GAME_COMPONENT(GameService)
public:
    static inline engine::Ref<GameService> Instance;
    // Starts one probe's work (which touches nothing of the engine) and returns the thread it
    // runs on, or an empty thread when it ran inline. The probe joins the thread when it is done
    // with it or destroyed.
    using Launcher = std::function<std::thread(std::function<void()> work)>;
    static Launcher launchProbe; // null: the work runs inline
    static Launcher threadLauncher();

    std::string leaderBoardId = "Korvath LeaderBoard";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool HasConnected() { return false; }
    void ManualConnect() {}
    void SubmitScore() {}
    void ShowLeaderBoard() {}
    void OnPlayerConnected() {}
    void OnPlayerDisconnected() {}

    // Starts a probe unless one is running; its answer comes later through connection().
    void CheckConnection();
    // The last probe's answer; empty until one has ended.
    std::optional<bool> connection() const { return connected_; }
    bool probing() const { return bool(probe_); }

    // The first 80 characters of the page (positions the page did not fill are '\0'), or "" for a
    // status outside 200 to 298 or a request that failed.
    static std::string GetHtmlFromUri(engine::WebRequest& web, const std::string& resource);

private:
    // What the probe's work and the frame share: the work writes `answer`, then `done`.
    struct Probe {
        std::atomic<bool> done{false};
        bool answer = false;
        std::thread worker;
        ~Probe() {
            if (worker.joinable()) worker.join();
        }
    };
    std::unique_ptr<Probe> probe_;
    std::optional<bool> connected_;
};

} // namespace game
