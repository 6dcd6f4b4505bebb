/*
 * Sets up the match in one pass of Start: the fighter's id is settled once and then drives the HUD
 * pictures, the fighter object and the three cool-down times, which are handed on to the skill
 * buttons. SetSpriteForUI can also be called by itself, and then changes the pictures but neither
 * the active fighter nor the cool-downs. After Start, Update only waits for the E key.
 */
#include "core/ui_controller.h"

#include "core/camera_script.h"
#include "core/data_script.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "player/item_buttons.h"
#include "presentation/generator_background_script.h"
#include "skills/skill_button.h"
#include "spawning/boss_spawner.h"
#include "spawning/spawner.h"
#include "spawning/wave_tables.h"

namespace game {

void UIController::describe(engine::TypeBuilder<UIController>& t) {
    t.base<engine::Component>()
        .field("isTestMode", &UIController::isTestMode)
        .field("spriteBtn1Left", &UIController::spriteBtn1Left)
        .field("spriteBtn1Right", &UIController::spriteBtn1Right)
        .field("spriteBtn2Left", &UIController::spriteBtn2Left)
        .field("spriteBtn2Right", &UIController::spriteBtn2Right)
        .field("spriteBtnCenter", &UIController::spriteBtnCenter)
        .field("spriteBtn3", &UIController::spriteBtn3)
        .field("spriteBtn3ForCharacter", &UIController::spriteBtn3ForCharacter)
        .field("characterHeadIcon", &UIController::characterHeadIcon)
        .field("spriteBtn1LeftForCharacter", &UIController::spriteBtn1LeftForCharacter)
        .field("spriteBtn1RightForCharacter", &UIController::spriteBtn1RightForCharacter)
        .field("spriteBtn2LeftForCharacter", &UIController::spriteBtn2LeftForCharacter)
        .field("spriteBtn2RightForCharacter", &UIController::spriteBtn2RightForCharacter)
        .field("spriteBtnCenterForCharacter", &UIController::spriteBtnCenterForCharacter)
        .field("spriteHeadIconForCharacter", &UIController::spriteHeadIconForCharacter)
        .field("characters", &UIController::characters)
        .field("spawner", &UIController::spawner)
        .field("bossSPawner", &UIController::bossSPawner)
        .field("generatorBackgroundScript", &UIController::generatorBackgroundScript)
        .field("cameraScript", &UIController::cameraScript)
        .field("skillCenterButtonScript", &UIController::skillCenterButtonScript)
        .field("skill1ButtonScript", &UIController::skill1ButtonScript)
        .field("skill2ButtonScript", &UIController::skill2ButtonScript)
        .field("btnMana", &UIController::btnMana)
        .field("btnHealth", &UIController::btnHealth)
        .op("SetSpriteForUI", &UIController::SetSpriteForUI);
}

namespace {
// Null is accepted, so a scene may leave any of these references unset.
void enable(engine::Component* c) {
    if (c) c->setEnabled(true);
}

// The list's entry for the fighter, or nothing when the list is short (a data slip, said once).
engine::PictureRef pick(engine::Engine& e, const std::vector<engine::PictureRef>& list, int id,
                        const char* what) {
    if (id >= 0 && id < int(list.size())) return list[size_t(id)];
    // Called for its report alone: the result is dropped, and the caller gets an empty picture
    // rather than another fighter's. An empty list gives the same empty picture without a report.
    if (!list.empty()) DataScript::clampIndex(e, what, id, 0, int(list.size()) - 1, 0);
    return {};
}
} // namespace

// The order matters: the pictures and times need the id, and the buttons can only be given times
// already read. instance is set here and not in Awake, so an Awake elsewhere can't count on it.
void UIController::Start() {
    instance = this;
    engine::Engine& e = engine();
    // An id out of range plays fighter 0 (the stored value is kept).
    int id = DataScript::Instance ? DataScript::Instance->fighterIndex() : 0;
    SetSpriteForUI(id);
    enable(generatorBackgroundScript.get());
    enable(cameraScript.get());
    // In a test scene neither the spawners nor a fighter object is switched on here, but the
    // pictures and cool-downs are still set.
    if (!isTestMode) {
        enable(spawner.get());
        enable(bossSPawner.get());
        // A list too short for the id and an empty slot are treated alike: the gap is reported and
        // set-up carries on without activating a fighter.
        if (id < int(characters.size()) && characters[size_t(id)])
            characters[size_t(id)]->setActive(true);
        else
            e.reportDataError({"scenes/match.json", gameObject().path(), "UIController.characters",
                               "no fighter object for fighter " + std::to_string(id)});
    }
    // Dereferenced without a test, so this component needs an engine that has resources, in test
    // scenes too.
    engine::Resources& res = *e.services().resources;
    SkillCenterInfo skillCenterInfo(res);
    Skill1Info skill1Info(res);
    Skill2Info skill2Info(res);
    using Table = detail::SkillTimeTable;
    // The tables are three different types, so each is cast to the shared base to fit in one list.
    // A failed table is reported but does not stop the set-up; GetTime is still asked below.
    for (const Table* table :
         {static_cast<const Table*>(&skillCenterInfo), static_cast<const Table*>(&skill1Info),
          static_cast<const Table*>(&skill2Info)})
        if (!table->ok())
            e.reportDataError({"", "", "", table->error().toString()}); // the text names file, line, element
    skillCenterTime = skillCenterInfo.GetTime(id);
    skill1Time = skill1Info.GetTime(id);
    skill2Time = skill2Info.GetTime(id);
    // Must follow the three GetTime calls, or the buttons would be given the initial 0.
    handCoolDownsToButtons();
    if (e.tracing())
        e.trace("fighter",
                {{"id", id}, {"skill1", skill1Time}, {"skill2", skill2Time}, {"center", skillCenterTime}});
    // 8. The item buttons, last, once the fighter whose items they use is there.
    enable(btnMana.get());
    enable(btnHealth.get());
}

// Length, time left and fill together, so count and picture agree whichever starts first.
void UIController::handCoolDownsToButtons() {
    if (SkillCenterButton* b = skillCenterButtonScript.get()) b->setCoolTimeMax(float(skillCenterTime));
    // Skills 1 and 2 each have a list of buttons, so all buttons of one skill get the same length;
    // empty slots are skipped.
    for (auto& b : skill1ButtonScript)
        if (b) b->setCoolTimeMax(float(skill1Time));
    for (auto& b : skill2ButtonScript)
        if (b) b->setCoolTimeMax(float(skill2Time));
}

// The key works whatever isTestMode says; in a normal match Start has already enabled these three.
// The boss spawner and the fighter object are not touched here.
void UIController::Update() {
    if (!engine().input.keyDown(engine::Key::E)) return;
    enable(spawner.get());
    enable(generatorBackgroundScript.get());
    enable(cameraScript.get());
}

void UIController::SetSpriteForUI(int characterId) {
    engine::Engine& e = engine();
    auto apply = [&](std::vector<engine::Ref<engine::Image>>& images,
                     const std::vector<engine::PictureRef>& pictures, const char* what) {
        // Looked up once per group, so all its images show the same picture. An id the list
        // doesn't cover clears them, since the empty picture is assigned too.
        engine::PictureRef p = pick(e, pictures, characterId, what);
        for (auto& img : images)
            if (img) img->picture = p;
    };
    apply(spriteBtn1Left, spriteBtn1LeftForCharacter, "spriteBtn1LeftForCharacter");
    apply(spriteBtn1Right, spriteBtn1RightForCharacter, "spriteBtn1RightForCharacter");
    apply(spriteBtn2Left, spriteBtn2LeftForCharacter, "spriteBtn2LeftForCharacter");
    apply(spriteBtn2Right, spriteBtn2RightForCharacter, "spriteBtn2RightForCharacter");
    apply(spriteBtnCenter, spriteBtnCenterForCharacter, "spriteBtnCenterForCharacter");
    apply(spriteBtn3, spriteBtn3ForCharacter, "spriteBtn3ForCharacter");
    // A single image, not a list, so it doesn't go through apply. Without the icon its picture
    // list is never consulted, and a short one goes unreported.
    if (characterHeadIcon)
        characterHeadIcon->picture =
            pick(e, spriteHeadIconForCharacter, characterId, "spriteHeadIconForCharacter");
}

} // namespace game
