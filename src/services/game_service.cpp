/*
 * Runs one connection probe at a time and keeps its last answer. CheckConnection starts the
 * request, inline or through launchProbe, and Update moves the finished answer into connected_.
 * The work touches only its Probe and the web request; traces and connected_ stay with the
 * caller's thread, so the done flag is the only synchronisation while it runs.
 */
#include "services/game_service.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "services/links.h"

namespace game {

GameService::Launcher GameService::launchProbe;

GameService::Launcher GameService::threadLauncher() {
    return [](std::function<void()> work) { return std::thread(std::move(work)); };
}

void GameService::describe(engine::TypeBuilder<GameService>& t) {
    t.base<engine::Component>()
        .field("leaderBoardId", &GameService::leaderBoardId)
        .op("ManualConnect", &GameService::ManualConnect)
        .op("SubmitScore", &GameService::SubmitScore)
        .op("ShowLeaderBoard", &GameService::ShowLeaderBoard)
        .op("CheckConnection", &GameService::CheckConnection);
}

void GameService::Awake() {
    if (!engine::claimInstance(Instance, this)) return;
    engine().dontDestroyOnLoad(&gameObject());
}

std::string GameService::GetHtmlFromUri(engine::WebRequest& web, const std::string& resource) {
    const engine::WebResponse r = web.get(resource);
    if (r.status < 200 || r.status >= 299) return "";
    // From here the result is 80 characters long whatever the body holds, so the empty test in
    // CheckConnection judges the status alone: a 204 with no body gives 80 '\0' characters and
    // counts as connected.
    std::string page(80, '\0');
    page.replace(0, std::min<size_t>(80, r.body.size()), r.body.substr(0, 80));
    return page;
}

void GameService::CheckConnection() {
    engine::WebRequest* web = engine().services().web;
    if (probe_ || !web) {
        if (!web) connected_ = false;
        return;
    }
    if (engine().tracing()) engine().trace("probe", {{"what", "start"}, {"url", links::kConnectionProbe}});
    probe_ = std::make_unique<Probe>();
    Probe* probe = probe_.get(); // outlives the work: ~Probe joins its thread first
    auto work = [probe, web] {
        probe->answer = !GetHtmlFromUri(*web, links::kConnectionProbe).empty();
        // Written after answer, with release to pair with the acquire in Update, so a frame that
        // sees done also sees the answer.
        probe->done.store(true, std::memory_order_release);
    };
    if (launchProbe)
        probe->worker = launchProbe(std::move(work));
    else
        work();
    Update(); // an inline answer is known at once
}

void GameService::Update() {
    if (!probe_ || !probe_->done.load(std::memory_order_acquire)) return;
    connected_ = probe_->answer;
    // The answer must be copied out first: this joins the worker and frees the Probe. A null
    // probe_ then lets the next CheckConnection start.
    probe_.reset();
    if (engine().tracing()) engine().trace("probe", {{"what", "end"}, {"connected", *connected_}});
}

// A probe still out is waited for (its request has a time limit): its thread uses the engine's
// request, which goes with the application.
void GameService::OnDestroy() { probe_.reset(); }

} // namespace game
