#include "app/directional_gallery.h"

#include "app/gallery_fighters.h"
#include "app/skill_scenarios.h"
#include "core/data_script.h"
#include "core/roster.h"
#include "core/ui_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/player_controller.h"
#include "skills/skill_button.h"

namespace game {

using namespace engine;

namespace {
const char* const kSideButtons[] = {"Canvas/Skill1Left",  "Canvas/Skill1Right", "Canvas/Skill2Left",
                                    "Canvas/Skill2Right", "Canvas/Skill3Left",  "Canvas/Skill3Right"};
} // namespace

void DirectionalGallery::describe(TypeBuilder<DirectionalGallery>& t) {
    t.base<Component>()
        .field("caption", &DirectionalGallery::caption)
        .field("first", &DirectionalGallery::first)
        .field("onlyFirst", &DirectionalGallery::onlyFirst)
        .field("waitBeforeCast", &DirectionalGallery::waitBeforeCast)
        .field("waitAfterSkill", &DirectionalGallery::waitAfterSkill)
        .field("longestSkill", &DirectionalGallery::longestSkill);
}

void DirectionalGallery::Start() {
    UIController* ui = UIController::instance.get();
    count_ = ui ? int(ui->characters.size()) : 0;
    if (onlyFirst && count_ > 0) count_ = 1;
    startRoutine(playEveryFighter(), "playEveryFighter");
}

// Each fighter casts skill 1 left, then right, then skill 2 and skill 3 the same way (a dash out
// is a dash back).
Routine DirectionalGallery::playEveryFighter() {
    Engine& e = engine();
    const int roster = UIController::instance ? int(UIController::instance->characters.size()) : 0;
    int played = 0;
    for (int n = 0; n < count_ && roster > 0; ++n) {
        const int id = (first + n) % roster;
        if (n > 0 && !bringInFighter(e, id)) continue;
        co_await NextFrame{}; // the newcomer's Start runs before it is asked for anything
        for (int cast = 0; cast < 6 && PlayerController::Instance; ++cast) {
            standFreshCrowd();
            co_await WaitRealSeconds{waitBeforeCast};
            // Fighter 13's defence may have called its centre skill down at a blow of the crowd.
            for (double t = 0; t < longestSkill && !skillOver(); t += e.time.unscaledDeltaTime)
                co_await NextFrame{};
            this->cast(id, 1 + cast / 2, cast % 2 == 1);
            for (double t = 0; t < longestSkill && !skillOver(); t += e.time.unscaledDeltaTime)
                co_await NextFrame{};
            co_await WaitRealSeconds{waitAfterSkill};
        }
        ++played;
    }
    if (Text* t = caption.get()) t->text = "Every directional skill played";
    if (e.tracing()) e.traceLine("directionalGallery").text("what", "done").integer("fighters", played);
}

// What the last cast left goes (at the frame's end), and a crowd stands on both sides of an
// unhittable fighter whose side buttons are all ready (the centre button is left as it is, so
// fighter 13's defence calls its skill down as seldom as in a match).
void DirectionalGallery::standFreshCrowd() {
    Engine& e = engine();
    if (PlayerController* p = PlayerController::Instance.get()) p->canGetHit = false;
    for (GameObject* enemy : e.findAllWithTag("Enemy")) e.destroy(enemy);
    standCentreCrowd(e);
    for (const char* button : kSideButtons)
        if (GameObject* o = e.find(button))
            if (auto* b = o->GetComponent<SkillButton>()) b->BuffMana();
}

void DirectionalGallery::cast(int id, int pair, bool right) {
    Engine& e = engine();
    const PlayerController* p = PlayerController::Instance.get();
    const std::string skill = p ? skillClassOf(*p, pair) : "";
    const std::string name = Roster::shared(*e.services().resources).name(id);
    const std::string button = "Skill" + std::to_string(pair) + (right ? "Right" : "Left");
    const char* side = right ? "right" : "left";
    if (Text* t = caption.get())
        t->text =
            std::to_string(id) + "  " + name + ": skill " + std::to_string(pair) + " " + side + ", " + skill;
    if (e.tracing())
        e.traceLine("directionalGallery")
            .text("what", "cast")
            .integer("fighter", id)
            .text("name", name)
            .text("skill", skill)
            .text("button", button)
            .text("side", side);
    if (GameObject* b = e.find("Canvas/" + button)) pressWidgetOn(*b);
}

bool DirectionalGallery::skillOver() const {
    const PlayerController* p = PlayerController::Instance.get();
    return !p || (!p->isUsingSkill && !p->isAttacking && !p->lastingSkill);
}

namespace {
bool setUpDirectionalGallery(Engine& e, std::string& error,
                             const std::function<bool(Engine&, std::string&)>& start) {
    if (!start(e, error)) return false;
    Text* caption = galleryCaption(e, "DirectionalGalleryCaption", 1600, error);
    if (!caption) return false;
    auto* gallery = e.createObject("DirectionalGallery")->AddComponent<DirectionalGallery>();
    gallery->caption = caption;
    gallery->first = DataScript::Instance ? DataScript::Instance->fighterIndex() : 0;
    // The first fighter (the default) begins the whole roster; any other one plays alone, so a
    // look at one fighter's skills takes seconds and its moments match the roster's first ones.
    gallery->onlyFirst = gallery->first != 0;
    return true;
}
} // namespace

void addDirectionalGallery(std::vector<Scenario>& scenarios,
                           std::function<bool(Engine&, std::string&)> startMatch) {
    scenarios.push_back({"directional_gallery",
                         "every fighter casts skills 1, 2 and 3 to the left and to the right in turn against "
                         "seven standing enemies a side, its name, the button and the skill on screen "
                         "(with a fighter other than 0 chosen, that fighter alone)",
                         [startMatch](Engine& e, std::string& error) {
                             return setUpDirectionalGallery(e, error, startMatch);
                         }});
}

} // namespace game
