// The game as a player runs it, whatever the window: the engine on the backend's services, the
// player's start (menu first), the bot when asked, the painter, the focus rule and the frame-time
// figures. The desktop and the browser builds are each a window, a main loop and this.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/client/attract_mode.h"
#include "app/client/frame_stats.h"
#include "app/common/game_module.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "platform/render/viewport.h"
#include "presentation/draw/scene_painter.h"

namespace engine {
class FontAtlas;
}

namespace game {

class SoundCatalogue;

struct ClientOptions {
    int scene = 0;
    std::string scenario; // a named set-up instead of the usual start
    bool autoplay = false;
};

class GameClient {
public:
    // `services` and `sounds` must outlive the client.
    GameClient(engine::Services& services, const SoundCatalogue& sounds);
    ~GameClient();

    // Data errors met before the start (the sound catalogue's, the looks'), reported with the rest.
    void addDataErrors(const std::vector<engine::DataError>& errors);
    // Loads the painter's data from the services' resources.
    void loadPictures();
    void setFont(const engine::FontAtlas* font) { painter_.setFont(font); }

    // The player's start: the menu for a frame, then the scene or scenario asked for. False with
    // `error` filled (the data errors listed) when it cannot start.
    bool start(const ClientOptions& options, std::string& error);

    // The window's drawable size: the game's picture keeps 16:9 to 21:9 inside it (viewport()).
    void setWindowSize(int width, int height);
    const engine::Viewport& viewport() const { return viewport_; }
    int windowHeight() const { return windowHeight_; }
    // Safe-area insets in window pixels (notches, rounded corners).
    void setSafeInsets(float left, float right, float top, float bottom);
    // A press at a window pixel (origin top left); presses on the bars are dropped.
    void pointerPressed(float windowX, float windowY);

    // The window lost (focus lost, minimised, a hidden page, an upright phone) or regained focus:
    // the engine tells the game, whose match pauses (the pause panel shows) and never resumes by
    // itself. Calling it again with the same value changes nothing.
    void setFocus(bool focused);

    // One frame of `seconds`: update() then paint().
    void frame(double seconds);
    // The bot's move and the engine's frame.
    void update(double seconds);
    // The painting of what the engine shows now into batch(); a steady frame allocates nothing.
    void paint();
    const engine::ShapeBatch& batch() const { return batch_; }
    // Counted after the backend has drawn the batch: its submission time and the whole frame's.
    // The figures count the engine's frame as logic, the painting and submission as drawing. They
    // are kept only once collectStats(true) asks for them (--stats): a frame of play pays nothing.
    void frameDrawn(double drawMillis, double frameMillis);
    // The frame just drawn reached the screen at `shownSeconds` (the clock the backend stamps its
    // input events with): the presses it handled are timed from their arrival (stats().taps()).
    void framePresented(double shownSeconds);
    void collectStats(bool on) { collectStats_ = on; }

    bool quitRequested() const { return engine_->quitRequested(); }
    // True once a bot's match is over.
    bool botFinished() const;
    const AttractMode& attract() const { return attract_; }
    engine::Engine& engine() { return *engine_; }
    FrameStats& stats() { return stats_; }

private:
    static constexpr std::size_t kReservedShapes = 8192;
    const GameModule& module_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Bot> bot_;
    AttractMode attract_{module_};
    ScenePainter painter_;
    engine::ShapeBatch batch_;
    engine::Viewport viewport_;
    int windowHeight_ = 1;
    float insets_[4] = {0, 0, 0, 0}; // window pixels: left, right, top, bottom
    FrameStats stats_;
    double lastLogicMillis_ = 0, lastPaintMillis_ = 0;
    // The arrivals of the presses the last frame handled, and when the frame before it was shown.
    std::array<double, engine::Input::kMaxStampedPresses> handledArrivals_{};
    std::size_t handledCount_ = 0;
    double lastShownSeconds_ = -1;
    bool collectStats_ = false;
};

} // namespace game
