/*
 * Finds one renderer on creation and swaps the picture it shows. Awake has to run before
 * SetSprite; with no renderer, a valid id changes nothing.
 */
#include "presentation/background_script.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void BackgroundScript::describe(engine::TypeBuilder<BackgroundScript>& t) {
    t.base<engine::Component>()
        .field("sprites", &BackgroundScript::sprites)
        .op("SetSprite", &BackgroundScript::SetSprite);
}

void BackgroundScript::Awake() {
    renderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
    if (!renderer)
        engine().log(gameObject().path() + ": BackgroundScript needs a Renderer to show its picture");
}

void BackgroundScript::SetSprite(int id) {
    // With three sprites, ids 0 to 2 pass. An empty list refuses each id, so the indexing below
    // stays in range.
    if (id < 0 || id >= int(sprites.size())) {
        engine().log(gameObject().path() + ": BackgroundScript.SetSprite(" + std::to_string(id) +
                     ") is outside sprites (" + std::to_string(sprites.size()) +
                     " pictures); the picture stays");
        return;
    }
    if (engine::Renderer* r = renderer.get()) r->picture = sprites[size_t(id)];
}

} // namespace game
