// A part of the growing beam with its own trigger (its caps and body): it kills every enemy it
// touches; hidden by the beam's animation, it takes back the picture it had before its first
// frame and deactivates, for the next beam. One of the fighter's own objects, never a copy.
#pragma once

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class Collider2D;
class Renderer;
} // namespace engine

namespace game {

class PartOfOrvel : public engine::Component {
    GAME_COMPONENT(PartOfOrvel)
public:
    engine::PictureRef startSprite;

    void Awake() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void Hide();

private:
    engine::Ref<engine::Renderer> sprite_;
};

} // namespace game
