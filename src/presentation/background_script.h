// One piece of the endless match background: a screen-wide picture that can show any of the
// match's background pictures. GeneratorBackgroundScript lays the pieces and picks the picture.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class Renderer;
}

namespace game {

class BackgroundScript : public engine::Component {
    GAME_COMPONENT(BackgroundScript)
public:
    std::vector<engine::PictureRef> sprites; // the same list on every piece
    engine::Ref<engine::Renderer> renderer;  // found on creation

    void Awake() override;

    // Shows sprites[id]; an id outside the list is logged and changes nothing.
    void SetSprite(int id);
};

} // namespace game
