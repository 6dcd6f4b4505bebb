/*
 * Copies the settings store's notice into the Text on the same object, checking at Start and on
 * each Update but writing and tracing only when it changed.
 */
#include "menus/profile_notice.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

namespace game {

void ProfileNotice::describe(engine::TypeBuilder<ProfileNotice>& t) { t.base<engine::Component>(); }

void ProfileNotice::Start() { show(); }
void ProfileNotice::Update() { show(); }

void ProfileNotice::show() {
    static const std::string kNone;
    engine::SettingsStore* store = engine().services().store;
    const std::string& notice = store ? store->notice() : kNone; // read every frame: no copy
    // shown_ starts empty, so an empty first notice leaves the label's own text alone.
    if (notice == shown_) return;
    shown_ = notice;
    if (engine::Text* text = gameObject().GetComponent<engine::Text>()) text->text = notice;
    if (engine().tracing()) engine().trace("notice", {{"text", notice}});
}

} // namespace game
