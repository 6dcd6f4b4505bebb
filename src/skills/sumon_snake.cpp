/*
 * Adds a reusable snake and a fire sound to the inherited Skill2 cast, each as a named operation
 * separate from the cast.
 */
#include "skills/sumon_snake.h"

#include "platform/game_object.h"

#include "presentation/sound_manager.h"
#include "skills/directional_skill.h"

namespace game {

void SumonSnake::describe(engine::TypeBuilder<SumonSnake>& t) {
    t.base<Skill2>()
        .field("snake", &SumonSnake::snake)
        .field("pointLeft", &SumonSnake::pointLeft)
        .field("pointRight", &SumonSnake::pointRight)
        .op("GenSnake", &SumonSnake::GenSnake)
        .op("MakeFireSound", &SumonSnake::MakeFireSound);
}

// The result is kept for the component's life: after a failed check GenSnake does nothing, while
// the cast and the sound still work.
void SumonSnake::Start() { refused_ = !checkShownObject(*this, snake, "SumonSnake.snake"); }

void SumonSnake::GenSnake() {
    if (!refused_) showAtFacingSide(*this, "SumonSnake", snake.get(), pointLeft.get(), pointRight.get());
}

void SumonSnake::MakeFireSound() {
    if (SoundManager* s = SoundManager::Instance.get()) s->MakeFireSound();
}

} // namespace game
