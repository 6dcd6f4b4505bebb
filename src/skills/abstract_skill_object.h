// The base of a fighter's own object placed by its animation (a leg, a blade): it kills every
// enemy it touches and stays until its animation removes it. Shown, it rings like lightning;
// put away, it takes back the picture it had before its first frame.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/reflection.h"

namespace engine {
class Collider2D;
class Renderer;
} // namespace engine

namespace game {

class AbstractSkillObject : public engine::Component {
    GAME_COMPONENT(AbstractSkillObject)
public:
    std::string direction;
    engine::PictureRef startSprite;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider2D& other) override;
    void SetDirection(const std::string& d) { direction = d; }
    void Remove();

private:
    engine::Ref<engine::Renderer> sprite_;
};

} // namespace game
