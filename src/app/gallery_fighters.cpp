/*
 * Swaps fighters on the match field, names the component behind a skill button and makes a
 * caption. The swap works through the shared UIController roster and PlayerController::Instance,
 * so both must exist before it is called. Skill naming only reads the fighter's component list and
 * compares registered types, so it changes nothing on the fighter.
 */
#include "app/gallery_fighters.h"

#include "core/camera_script.h"
#include "core/ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "skills/skill_slots.h"

namespace game {

using namespace engine;

bool bringInFighter(Engine& e, int id) {
    UIController* ui = UIController::instance.get();
    GameObject* next =
        ui && id >= 0 && id < int(ui->characters.size()) ? ui->characters[size_t(id)].get() : nullptr;
    PlayerController* last = PlayerController::Instance.get();
    if (!next || !last) return false;
    // The position is read before the old fighter is switched off; only its x carries over, so the
    // newcomer keeps its own height and depth.
    const Vec3 at = last->transform().position();
    last->movingObject().setActive(false);
    const Vec3 own = next->transform.position();
    next->transform.setPosition({at.x, own.y, own.z});
    next->setActive(true);
    ui->SetSpriteForUI(id);
    if (auto* camera = e.findObjectOfType<CameraScript>()) camera->playerTransform = next;
    for (GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(enemy);
    // True only if activation put another controller in Instance; on false here, the swap steps
    // above have already run.
    return PlayerController::Instance.get() != last;
}

namespace {
const TypeInfo* namedSlot(int pair) {
    const TypeRegistry& types = TypeRegistry::global();
    return pair == 1 ? types.of<Skill1>() : pair == 2 ? types.of<Skill2>() : nullptr;
}

const TypeInfo* overridableSlot(int pair) {
    const TypeRegistry& types = TypeRegistry::global();
    return pair == 1   ? types.of<AbstractSkill1>()
           : pair == 2 ? types.of<AbstractSkill2>()
           : pair == 3 ? types.of<AbstractSkill3>()
                       : nullptr;
}

// Subclasses match too, and the result is the component's own class name, so a caller can tell a
// derived slot from the plain one. The first match in component order wins.
std::string firstOfType(const PlayerController& fighter, const TypeInfo* type) {
    if (!type) return "";
    for (const auto& c : fighter.gameObject().components())
        if (c->type().isA(*type)) return c->type().name;
    return "";
}

// A named-state slot serving the skill-3 pair (buttonPair 3), which the skill-3 buttons cast first.
std::string thirdPairSlot(const PlayerController& fighter) {
    for (const auto& c : fighter.gameObject().components())
        if (const auto* s = dynamic_cast<const Skill1*>(c.get()); s && s->buttonPair == 3)
            return c->type().name;
    return "";
}
} // namespace

std::string skillClassOf(const PlayerController& fighter, int pair) {
    if (pair == 3)
        if (std::string third = thirdPairSlot(fighter); !third.empty()) return third;
    // Null for pair 3, which leaves `slot` empty and lets the overridable skill alone decide.
    const TypeInfo* named = namedSlot(pair);
    const std::string slot = firstOfType(fighter, named);
    const std::string own = firstOfType(fighter, overridableSlot(pair));
    // The plain named slot only plays its state, whose events call the fighter's own skill.
    const bool plain = named && slot == named->name;
    // With pair 1, a plain Skill1 beside an own skill A gives "A", a derived slot B beside A gives
    // "B + A", and a plain Skill1 alone gives its own name.
    if (slot.empty() || (plain && !own.empty())) return own;
    return own.empty() ? slot : slot + " + " + own;
}

Text* galleryCaption(Engine& e, const char* name, float width, std::string& error) {
    GameObject* canvas = e.find("Canvas");
    if (!canvas) {
        error = "the match scene has no Canvas";
        return nullptr;
    }
    auto* caption = e.createObject(name, canvas)->AddComponent<Text>();
    // Anchored to the middle of the top edge.
    caption->anchor = {0.5f, 1};
    caption->offset = {0, -330};
    caption->size = {width, 80};
    caption->fontSize = 56;
    caption->bold = true;
    caption->color = {1, 0.9f, 0.55f, 1};
    return caption;
}

} // namespace game
