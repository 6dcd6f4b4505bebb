#include "app/client/game_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/game_state_manager.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "presentation/sound/sound_catalogue.h"

namespace game {

using namespace engine;

namespace {
constexpr double kMenuFrame = 1.0 / 60.0;

using Steady = std::chrono::steady_clock;

double millisBetween(Steady::time_point from, Steady::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
} // namespace

GameClient::GameClient(Services& services, const SoundCatalogue& sounds) : module_(gameModule()) {
    if (module_.registerTypes) module_.registerTypes();
    GameStateManager::ResetForNewRun();
    engine_ = std::make_unique<Engine>(services);
    engine_->assets().catalogue.clips = sounds.names();
    for (const auto& [number, name] : module_.scenes) engine_->registerScene(number, name);
    engine_->onPadInput = module_.routePad;
    // Room for a busy match from the start (a hundred enemies draw about 4000 shapes), so the
    // frame that first draws more than any before it does not grow the buffers mid-match.
    batch_.reserve(kReservedShapes);
}

GameClient::~GameClient() {
    bot_.reset();
    engine_.reset();
}

void GameClient::addDataErrors(const std::vector<DataError>& errors) {
    for (const DataError& d : errors) engine_->reportDataError(d);
}

void GameClient::loadPictures() {
    std::vector<DataError> errors;
    if (Resources* resources = engine_->services().resources) painter_.load(*resources, errors);
    addDataErrors(errors);
}

bool GameClient::start(const ClientOptions& options, std::string& error) {
    bool started = false;
    if (!options.scenario.empty()) {
        const Scenario* s = module_.findScenario(options.scenario);
        if (!s) {
            error = "no scenario named " + engine::quotedText(options.scenario);
            return false;
        }
        started = s->setUp(*engine_, error);
    } else {
        // The player's start: the menu for one frame, so its managers exist, then the scene asked for.
        started = engine_->loadSceneNow(0);
        if (started && options.scene != 0) {
            engine_->frame(kMenuFrame);
            started = engine_->loadSceneNow(options.scene);
        }
        if (!started) error = "scene " + std::to_string(options.scene) + " cannot be started";
    }
    if (!started) {
        for (const DataError& d : engine_->dataErrors()) error += "\n" + d.toString();
        return false;
    }
    if (options.autoplay) {
        bot_ = module_.makeBot ? module_.makeBot(*engine_) : nullptr;
        if (!bot_) engine_->log("--autoplay: this build has no bot; play it yourself");
    }
    return true;
}

void GameClient::setWindowSize(int width, int height) {
    windowHeight_ = height > 0 ? height : 1;
    viewport_ = fitGameViewport(width, height);
    engine_->input.setScreenSize(viewport_.width, viewport_.height);
    setSafeInsets(insets_[0], insets_[1], insets_[2], insets_[3]);
}

void GameClient::setSafeInsets(float left, float right, float top, float bottom) {
    insets_[0] = left, insets_[1] = right, insets_[2] = top, insets_[3] = bottom;
    // The bars around the picture already keep it clear of what the insets cover.
    int windowWidth = viewport_.width + 2 * viewport_.x;
    float barTop = float(windowHeight_ - viewport_.y - viewport_.height);
    engine_->input.setSafeInsets(left - float(viewport_.x),
                                 right - float(windowWidth - viewport_.x - viewport_.width), top - barTop,
                                 bottom - float(viewport_.y));
}

void GameClient::pointerPressed(float windowX, float windowY) {
    float x = 0, y = 0;
    if (viewport_.windowToPicture(windowX, windowY, windowHeight_, x, y))
        engine_->input.pressPointerAtWindowPixel(x, y);
}

void GameClient::setFocus(bool focused) { engine_->setApplicationFocus(focused); }

void GameClient::frame(double seconds) {
    update(seconds);
    paint();
}

void GameClient::update(double seconds) {
    const Steady::time_point begin = Steady::now();
    if (bot_) bot_->think(*engine_);
    // The frame's end clears its presses: what the screen will show of them is timed once it does.
    const auto arrivals = engine_->input.pressArrivals();
    handledCount_ = std::min(arrivals.size(), handledArrivals_.size());
    std::copy_n(arrivals.begin(), handledCount_, handledArrivals_.begin());
    attract_.beforeFrame(*engine_);
    engine_->frame(seconds);
    lastLogicMillis_ = millisBetween(begin, Steady::now());
}

void GameClient::paint() {
    const Steady::time_point begin = Steady::now();
    painter_.paint(*engine_, batch_);
    lastPaintMillis_ = millisBetween(begin, Steady::now());
}

void GameClient::frameDrawn(double drawMillis, double frameMillis) {
    if (!collectStats_) return;
    // Every shape is a quad: its area is that of the parallelogram of its first three corners.
    double area = 0;
    auto v = batch_.vertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Vec2 a = v[i + 1].position - v[i].position, b = v[i + 3].position - v[i].position;
        area += std::fabs(double(a.x) * b.y - double(a.y) * b.x);
    }
    Vec2 view = batch_.viewSize();
    double screen = double(view.x) * view.y;
    // Drawing is the painting into the batch and the backend's submission of it.
    stats_.add(lastLogicMillis_, lastPaintMillis_ + drawMillis, frameMillis, screen > 0 ? area / screen : 0);
}

void GameClient::framePresented(double shownSeconds) {
    if (collectStats_)
        for (std::size_t i = 0; i < handledCount_; ++i)
            stats_.taps().add(handledArrivals_[i], shownSeconds, lastShownSeconds_);
    handledCount_ = 0;
    lastShownSeconds_ = shownSeconds;
}

bool GameClient::botFinished() const { return bot_ && module_.finished && module_.finished(*engine_); }

} // namespace game
