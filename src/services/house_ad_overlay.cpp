#include "services/house_ad_overlay.h"

#include "platform/engine.h"
#include "services/house_ad_network.h"

namespace game {

void HouseAdOverlay::describe(engine::TypeBuilder<HouseAdOverlay>& t) {
    t.base<engine::Component>().op("Close", &HouseAdOverlay::Close);
}

void HouseAdOverlay::Close() {
    auto* network = dynamic_cast<HouseAdNetwork*>(engine().services().ads);
    if (!network) {
        // Another network draws its own close button; this one has nothing to close.
        engine().log("HouseAdOverlay.Close on \"" + gameObject().path() +
                     "\": the advertising network is not the house network, nothing to close");
        return;
    }
    engine().trace("ads", {{"what", "close clicked"}});
    network->closeClicked();
}

} // namespace game
