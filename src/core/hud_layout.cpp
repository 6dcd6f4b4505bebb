#include "core/hud_layout.h"

#include "core/profile_keys.h"
#include "core/profile_setting.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace game {

void HudLayout::describe(engine::TypeBuilder<HudLayout>& t) {
    t.base<engine::Component>()
        .field("buttons", &HudLayout::buttons)
        .field("keptInPlace", &HudLayout::keptInPlace);
}

namespace {

template <class F> void forEachWidget(engine::GameObject& o, const F& f) {
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<engine::Widget*>(c.get()); w && !w->fullScreen) f(*w);
    for (engine::GameObject* child : o.children()) forEachWidget(*child, f);
}

// Anchors hang in the safe area, so mirroring the anchor and the offset mirrors the widget about
// the safe area's middle, clear of a notch on either side.
void mirrorAcross(engine::GameObject& o) {
    forEachWidget(o, [](engine::Widget& w) {
        w.anchor.x = 1 - w.anchor.x;
        w.offset.x = -w.offset.x;
        w.pivot.x = 1 - w.pivot.x;
    });
}

// A label hung from the same anchor as its button crosses to the button's other side.
void mirrorChildrenAbout(engine::GameObject& o) {
    const auto* button = o.GetComponent<engine::Button>();
    if (!button) return;
    for (engine::GameObject* child : o.children())
        forEachWidget(*child, [&](engine::Widget& w) {
            if (w.anchor.x != button->anchor.x) return;
            w.offset.x = 2 * button->offset.x - w.offset.x;
            w.pivot.x = 1 - w.pivot.x;
        });
}

} // namespace

void HudLayout::Start() {
    const bool left = profileSetting(engine().services().store, profile::kLeftHanded) == 1;
    if (left && !mirrored) {
        for (const auto& ref : buttons)
            if (engine::GameObject* o = ref.get()) mirrorAcross(*o);
        for (const auto& ref : keptInPlace)
            if (engine::GameObject* o = ref.get()) mirrorChildrenAbout(*o);
        mirrored = true;
    }
    if (engine().tracing()) engine().traceLine("hudLayout").text("side", left ? "left" : "right");
}

} // namespace game
