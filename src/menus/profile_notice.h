// A line on the menu telling the player when progress is not being kept (the profile cannot be
// written, could not be read, or a save failed). Empty while all is well; follows the store each
// frame, so a save that fails during the menu shows at once.
#pragma once

#include <string>

#include "platform/component.h"

namespace game {

class ProfileNotice : public engine::Component {
    GAME_COMPONENT(ProfileNotice)
public:
    void Start() override;
    void Update() override;

private:
    void show();
    std::string shown_;
};

} // namespace game
