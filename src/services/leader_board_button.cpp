/*
 * Turns menu presses into leaderboard calls or opened pages. The leaderboard press goes through
 * GameService::Instance, while the social page and both game downloads share one helper that takes
 * a fixed address from links.
 */
#include "services/leader_board_button.h"

#include <string>

#include "menus/menu_sounds.h"
#include "platform/services.h"
#include "services/game_service.h"
#include "services/links.h"

namespace game {

namespace {
void open(engine::Engine& e, const char* url) {
    // Comes before the opener is looked up, so a press still clicks when the engine has no
    // UrlOpener and no page opens.
    menu::click();
    if (engine::UrlOpener* urls = e.services().urls) urls->open(url);
}
} // namespace

void LeaderBoardButton::describe(engine::TypeBuilder<LeaderBoardButton>& t) {
    t.base<engine::Component>()
        .op("Click", &LeaderBoardButton::Click)
        .op("OpenSocialPage", &LeaderBoardButton::OpenSocialPage);
}

void LeaderBoardButton::Click() {
    GameService* service = GameService::Instance.get();
    if (!service) return;
    // Read once, so the traced word and the branch taken agree. HasConnected returns false in
    // GameService, so a press traces "signIn" and goes to ManualConnect, whose body is empty.
    const bool signedIn = service->HasConnected();
    menu::note(engine(), "leaderboard", {{"what", signedIn ? "show" : "signIn"}});
    if (signedIn) {
        service->SubmitScore();
        service->ShowLeaderBoard();
    } else {
        service->ManualConnect();
    }
}

void LeaderBoardButton::OpenSocialPage() { open(engine(), links::kSocialPage); }

void AdvertiseOtherGameScript::describe(engine::TypeBuilder<AdvertiseOtherGameScript>& t) {
    t.base<engine::Component>()
        .op("DownloadCalderGame", &AdvertiseOtherGameScript::DownloadCalderGame)
        .op("DownloadFennickGame", &AdvertiseOtherGameScript::DownloadFennickGame);
}

void AdvertiseOtherGameScript::DownloadCalderGame() { open(engine(), links::kCalderGame); }
void AdvertiseOtherGameScript::DownloadFennickGame() { open(engine(), links::kFennickGame); }

} // namespace game
