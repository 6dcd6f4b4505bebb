// The match set-up: activates the fighter chosen in the menu among the scene's inactive fighters,
// gives the HUD its pictures, reads the fighter's three cool-downs from the tables, and switches
// on the spawners, the camera follower and the background. In a test scene the waves wait for E.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace game {

class Spawner;
class BossSpawner;
class GeneratorBackgroundScript;
class CameraScript;
class SkillCenterButton;
class Skill1Button;
class Skill2Button;
class Btn_ManaItem;
class Btn_HealthItem;

class UIController : public engine::Component {
    GAME_COMPONENT(UIController)
public:
    static inline engine::Ref<UIController> instance;

    bool isTestMode = false;
    std::vector<engine::Ref<engine::Image>> spriteBtn1Left, spriteBtn1Right, spriteBtn2Left, spriteBtn2Right,
        spriteBtnCenter;
    // Both skill-3 buttons show one picture.
    std::vector<engine::Ref<engine::Image>> spriteBtn3;
    engine::Ref<engine::Image> characterHeadIcon;
    std::vector<engine::PictureRef> spriteBtn1LeftForCharacter, spriteBtn1RightForCharacter,
        spriteBtn2LeftForCharacter, spriteBtn2RightForCharacter, spriteBtnCenterForCharacter,
        spriteHeadIconForCharacter, spriteBtn3ForCharacter;
    std::vector<engine::Ref<engine::GameObject>> characters;
    engine::Ref<Spawner> spawner;
    engine::Ref<BossSpawner> bossSPawner;
    engine::Ref<GeneratorBackgroundScript> generatorBackgroundScript;
    engine::Ref<CameraScript> cameraScript;
    // The skill buttons whose cool-downs come from the tables (the skill-3 pair keeps its own).
    engine::Ref<SkillCenterButton> skillCenterButtonScript;
    std::vector<engine::Ref<Skill1Button>> skill1ButtonScript;
    std::vector<engine::Ref<Skill2Button>> skill2ButtonScript;
    engine::Ref<Btn_ManaItem> btnMana; // the item buttons, enabled last
    engine::Ref<Btn_HealthItem> btnHealth;

    // The chosen fighter's cool-downs in whole seconds, read from the tables before the first
    // frame; the skill buttons take them as their coolTimeMax.
    int skill1Time = 0, skill2Time = 0, skillCenterTime = 0;

    void Start() override;
    void Update() override;
    void SetSpriteForUI(int characterId);

private:
    void handCoolDownsToButtons();
};

} // namespace game
