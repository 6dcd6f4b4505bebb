#include "core/camera_script.h"

#include "platform/game_object.h"
#include "player/player_controller.h"

namespace game {

void CameraScript::describe(engine::TypeBuilder<CameraScript>& t) { t.base<engine::Component>(); }

void CameraScript::Start() {
    engine::Vec3 p = transform().position();
    height_ = p.y;
    depth_ = p.z;
    if (PlayerController* player = PlayerController::Instance.get()) playerTransform = &player->gameObject();
}

void CameraScript::LateUpdate() {
    // A fighter chosen after the camera started (the match set-up) is picked up here.
    if (!playerTransform)
        if (PlayerController* player = PlayerController::Instance.get())
            playerTransform = &player->gameObject();
    engine::GameObject* player = playerTransform.get();
    if (!player) return;
    transform().setPosition({player->transform.position().x, height_, depth_});
}

} // namespace game
