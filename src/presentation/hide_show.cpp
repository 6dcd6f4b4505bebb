/*
 * Components that switch their own object on or off through operations registered by name, and a
 * backdrop that resets its picture's colour when disabled. RedBackground's two methods work as a
 * pair: Start notes the renderer and its opacity, and OnDisable writes them back.
 */
#include "presentation/hide_show.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace game {

void EffectOneTime::describe(engine::TypeBuilder<EffectOneTime>& t) {
    t.base<engine::Component>().op("Hide", &EffectOneTime::Hide);
}
void EffectOneTime::Hide() { gameObject().setActive(false); }

void HideShowObject::describe(engine::TypeBuilder<HideShowObject>& t) {
    t.base<engine::Component>().op("Hide", &HideShowObject::Hide).op("Show", &HideShowObject::Show);
}
void HideShowObject::Hide() { gameObject().setActive(false); }
void HideShowObject::Show() { gameObject().setActive(true); }

void HideShowScript::describe(engine::TypeBuilder<HideShowScript>& t) {
    t.base<engine::Component>().op("Hide", &HideShowScript::Hide).op("Show", &HideShowScript::Show);
}
void HideShowScript::Hide() { gameObject().setActive(false); }
void HideShowScript::Show() { gameObject().setActive(true); }

void RedBackground::describe(engine::TypeBuilder<RedBackground>& t) { t.base<engine::Component>(); }

void RedBackground::Start() {
    sprite = gameObject().GetComponent<engine::Renderer>();
    if (!sprite) {
        engine().log(gameObject().path() + ": RedBackground needs a Renderer on the same object");
        return;
    }
    // Only the opacity is remembered; the tint the scene gave is not, since the reset uses white.
    startAlpha = sprite->color.a;
}

// If Start has not run or found no renderer, the reference is empty and nothing is changed.
void RedBackground::OnDisable() {
    // Colour channels run 0 to 1 here: 1 is the full intensity.
    if (engine::Renderer* r = sprite.get()) r->color = engine::Color{1, 1, 1, startAlpha};
}

} // namespace game
