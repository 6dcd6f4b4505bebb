/*
 * Runs the gallery as one routine, started in Start, that takes the fighters of UIController's
 * list in turn. For each it swaps the fighter in, sets up the crowd, presses the centre button and
 * waits until the skill's flags clear or longestSkill runs out. The steps share the current
 * fighter through PlayerController::Instance, which changes at each swap, so they read it afresh
 * and do not hold it across a wait.
 */
#include "app/centre_gallery.h"

#include "app/skill_scenarios.h"
#include "core/camera_script.h"
#include "core/counter.h"
#include "core/roster.h"
#include "core/ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/finish_combo_script.h"
#include "skills/skill_button.h"
#include "skills/skill_slots.h"
#include "skills/transform_skill_center.h"

namespace game {

using namespace engine;

namespace {
constexpr int kSuperStateSeconds = 3;
const char* const kCentreButton = "Canvas/SkillCenter";
} // namespace

void CentreGallery::describe(TypeBuilder<CentreGallery>& t) {
    t.base<Component>()
        .field("caption", &CentreGallery::caption)
        .field("first", &CentreGallery::first)
        .field("waitBeforeCast", &CentreGallery::waitBeforeCast)
        .field("waitAfterSkill", &CentreGallery::waitAfterSkill)
        .field("longestSkill", &CentreGallery::longestSkill);
}

void CentreGallery::Start() {
    UIController* ui = UIController::instance.get();
    // Without a UIController the count is 0: the loop is skipped, so nothing is divided by zero,
    // and the closing caption shows at once.
    count_ = ui ? int(ui->characters.size()) : 0;
    startRoutine(playEveryFighter(), "playEveryFighter");
}

Routine CentreGallery::playEveryFighter() {
    Engine& e = engine();
    for (int n = 0; n < count_; ++n) {
        // Wraps round the list: with first 2 and five fighters the order is 2, 3, 4, 0, 1. first
        // must not be negative, as % would keep its sign.
        const int id = (first + n) % count_;
        // The first round uses the fighter already on the field; a later one that cannot be
        // brought in is skipped.
        if (n > 0 && !bringIn(id)) continue;
        co_await NextFrame{}; // the newcomer's Start runs before it is asked for anything
        if (!PlayerController::Instance) continue;
        PlayerController::Instance->canGetHit = false;
        standCentreCrowd(e);
        co_await WaitRealSeconds{waitBeforeCast};
        cast(id);
        // Unscaled time keeps the limit in real seconds when the game is slowed. The flags are
        // tested before the first wait, so the press must have raised one by the time cast
        // returns.
        for (double t = 0; t < longestSkill && !skillOver(); t += e.time.unscaledDeltaTime) {
            shortenSuperState();
            co_await NextFrame{};
        }
        co_await WaitRealSeconds{waitAfterSkill};
    }
    if (Text* t = caption.get()) t->text = "Every centre skill played";
    if (e.tracing()) e.traceLine("centreGallery").text("what", "done").integer("fighters", count_);
}

// The fighter on the field leaves it, and fighter `id` comes in where it stood, with its own HUD
// pictures and the camera on it; what is left of the last crowd goes.
bool CentreGallery::bringIn(int id) {
    Engine& e = engine();
    UIController* ui = UIController::instance.get();
    GameObject* next = ui && id < int(ui->characters.size()) ? ui->characters[size_t(id)].get() : nullptr;
    PlayerController* last = PlayerController::Instance.get();
    // Tested before anything is changed, so a missing fighter leaves the field as it was.
    if (!next || !last) return false;
    const Vec3 at = last->transform().position();
    last->movingObject().setActive(false);
    const Vec3 own = next->transform.position();
    // Only x is taken from the old fighter; the newcomer keeps its own height and depth.
    next->transform.setPosition({at.x, own.y, own.z});
    next->setActive(true);
    ui->SetSpriteForUI(id);
    if (auto* camera = e.findObjectOfType<CameraScript>()) camera->playerTransform = next;
    for (GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(enemy);
    // Activation has to make the newcomer the Instance. If the old fighter still holds it, the
    // round is given up, since the skill would be asked of a fighter that has left.
    return PlayerController::Instance.get() != last;
}

void CentreGallery::cast(int id) {
    Engine& e = engine();
    const std::string skill = skillName();
    const std::string name = Roster::shared(*e.services().resources).name(id);
    if (Text* t = caption.get()) t->text = std::to_string(id) + "  " + name + ": " + skill;
    if (e.tracing())
        e.traceLine("centreGallery")
            .text("what", "cast")
            .integer("fighter", id)
            .text("name", name)
            .text("skill", skill);
    GameObject* button = e.find(kCentreButton);
    // Comes before the press, which meets the button in the state this leaves it.
    if (auto* b = button ? button->GetComponent<SkillButton>() : nullptr) b->BuffMana();
    if (button) pressWidgetOn(*button);
}

bool CentreGallery::skillOver() const {
    const PlayerController* p = PlayerController::Instance.get();
    // No fighter counts as over, so the routine cannot hang on one that is gone; otherwise all
    // three flags must be clear.
    return !p || (!p->isUsingSkill && !p->isInSuperState && !p->lastingSkill);
}

void CentreGallery::shortenSuperState() {
    // The cast also yields null when there is no centre skill, so other fighters' counters are
    // left alone.
    if (!dynamic_cast<TransformSkillCenter*>(SkillCenter::instance.get())) return;
    CounterVexa* counter = engine().findObjectOfType<CounterVexa>();
    // Called every frame but only ever lowers the time: 20 becomes 3, while 2 runs on untouched.
    if (counter && counter->isActiveAndEnabled() && counter->currentTime > kSuperStateSeconds)
        counter->currentTime = kSuperStateSeconds;
}

// The class of the fighter's centre skill, as its template names it, and the finish it adds.
std::string CentreGallery::skillName() const {
    const PlayerController* p = PlayerController::Instance.get();
    if (!p) return "";
    const TypeRegistry& types = TypeRegistry::global();
    const TypeInfo* centre = types.of<SkillCenter>();
    const TypeInfo* overridable = types.of<AbstractSkillCenter>();
    std::string name;
    // The first match in component order wins, and a class derived from either base will do. An
    // unregistered base gives null and is passed over.
    for (const auto& c : p->gameObject().components())
        if ((centre && c->type().isA(*centre)) || (overridable && c->type().isA(*overridable))) {
            name = c->type().name;
            break;
        }
    if (p->gameObject().GetComponent<FinishComboScript>()) name += " + FinishComboScript";
    return name;
}

} // namespace game
