#include "core/ui_wave.h"

#include <string>

#include "spawning/spawner.h"

namespace game {

void UI_Wave::describe(engine::TypeBuilder<UI_Wave>& t) {
    t.base<engine::Component>().field("txt_wave", &UI_Wave::txt_wave);
}

namespace {
// A match without a spawner (a test scene) still opens on its first wave.
int currentWave() {
    Spawner* spawner = Spawner::instance.get();
    return spawner ? spawner->GetCurrentLevel() : 1;
}
} // namespace

void UI_Wave::Start() { show(currentWave()); }

void UI_Wave::Update() {
    if (int wave = currentWave(); wave != shown_) show(wave);
}

void UI_Wave::show(int wave) {
    shown_ = wave;
    if (engine::Text* t = txt_wave.get()) t->text = "Wave " + std::to_string(wave);
}

} // namespace game
