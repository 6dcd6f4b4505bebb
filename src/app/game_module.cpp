// The game as the runners and tests start it: its types, scenes, scenarios and summary.
#include "app/common/game_module.h"

#include <cstdio>

#include "app/common/autoplay_bot.h"
#include "app/enemy_scenarios.h"
#include "app/settings_scenarios.h"
#include "app/skill_scenarios.h"
#include "app/variant_scenarios.h"

#include "platform/settings_store.h"

#include "app/centre_gallery.h"
#include "app/directional_gallery.h"
#include "app/directional_showcase.h"
#include "core/camera_script.h"
#include "core/counter.h"
#include "core/data_script.h"
#include "core/game_controller.h"
#include "core/game_state_manager.h"
#include "core/hud_layout.h"
#include "core/pad_controls.h"
#include "core/roster.h"
#include "core/ui_coin.h"
#include "core/ui_controller.h"
#include "core/ui_item.h"
#include "core/ui_wave.h"
#include "enemies/appearable_enemy.h"
#include "enemies/aut_explosion_skill.h"
#include "enemies/boss.h"
#include "enemies/dummy_object.h"
#include "enemies/enemy_script.h"
#include "enemies/fast_attack_enemy.h"
#include "enemies/item_drop.h"
#include "enemies/long_attacker.h"
#include "enemies/pullbackable_enemy.h"
#include "enemies/robot_enemy.h"
#include "enemies/teleportable_enemy.h"
#include "menus/char_selection_controler.h"
#include "menus/character_system.h"
#include "menus/daily_reward_controller.h"
#include "menus/free_coin_panel.h"
#include "menus/menu_controler.h"
#include "menus/menu_scenarios.h"
#include "menus/menu_screen_script.h"
#include "menus/profile_notice.h"
#include "menus/shop_script.h"
#include "menus/stored_switch.h"
#include "menus/tutorial_state_machine.h"
#include "menus/volume_stepper.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/physics_components.h"
#include "platform/ui.h"
#include "player/auto_def_player_controller.h"
#include "player/box_points.h"
#include "player/detector_collision.h"
#include "player/fast_move_player.h"
#include "player/fast_move_player_controler.h"
#include "player/item.h"
#include "player/item_buttons.h"
#include "player/item_labels.h"
#include "player/item_move.h"
#include "player/player_controler2.h"
#include "player/player_controller.h"
#include "player/reach_watch.h"
#include "player/throw_button.h"
#include "player/throw_item.h"
#include "presentation/attract_banner.h"
#include "presentation/background_script.h"
#include "presentation/boss_health_bar.h"
#include "presentation/camera_shake.h"
#include "presentation/draw/bolt_gallery.h"
#include "presentation/draw/dash_gallery.h"
#include "presentation/draw/figure_gallery.h"
#include "presentation/draw/skill_gallery.h"
#include "presentation/effects_helper.h"
#include "presentation/floating_scripts.h"
#include "presentation/generator_background_script.h"
#include "presentation/hide_show.h"
#include "presentation/music_director.h"
#include "presentation/my_utils.h"
#include "presentation/reach_toggle.h"
#include "presentation/skill_sound_effect_helper.h"
#include "presentation/sound_buttons.h"
#include "presentation/sound_manager.h"
#include "services/ads_manager.h"
#include "services/game_service.h"
#include "services/house_ad_overlay.h"
#include "services/leader_board_button.h"
#include "skills/abstract_button_skill.h"
#include "skills/abstract_skill_object.h"
#include "skills/arvo_push_skill.h"
#include "skills/bat_quai_chuong.h"
#include "skills/bigball_ball.h"
#include "skills/brakka_combo_blast.h"
#include "skills/bu_khe.h"
#include "skills/chem_bang_skill.h"
#include "skills/dramor.h"
#include "skills/dremic_wardeth.h"
#include "skills/fast_move_look.h"
#include "skills/finish_combo_script.h"
#include "skills/hadro_bigbang_ball.h"
#include "skills/hadro_skill_center.h"
#include "skills/hakkel_skill2.h"
#include "skills/hakkel_skill_center.h"
#include "skills/ice_sword_bonus_script.h"
#include "skills/ice_sword_skill_center.h"
#include "skills/lighting_defend.h"
#include "skills/lighting_defend_object.h"
#include "skills/loop_skill_object.h"
#include "skills/looping_skill_center.h"
#include "skills/lumora_ball.h"
#include "skills/medium_skill_object.h"
#include "skills/mini_blast.h"
#include "skills/mini_bomb.h"
#include "skills/naemor_heal_skill.h"
#include "skills/naemor_skill1.h"
#include "skills/naemor_skill3.h"
#include "skills/naemor_skill_center.h"
#include "skills/oc_xoay.h"
#include "skills/oc_xoay_skill_object.h"
#include "skills/orvel_script.h"
#include "skills/orvel_skill_object.h"
#include "skills/ostrid_center_skill.h"
#include "skills/ostrid_skill2.h"
#include "skills/part_of_orvel.h"
#include "skills/ploff_center_object.h"
#include "skills/ploff_combo.h"
#include "skills/ploff_leg.h"
#include "skills/polt_skill1.h"
#include "skills/push_charka_object.h"
#include "skills/quessa_skill1.h"
#include "skills/quessa_skill2.h"
#include "skills/skill_button.h"
#include "skills/skill_buttons_control.h"
#include "skills/skill_helper.h"
#include "skills/skill_objec_arrow.h"
#include "skills/skill_object2.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_rotated.h"
#include "skills/skill_scripts.h"
#include "skills/skill_slots.h"
#include "skills/small_skill_object.h"
#include "skills/sorvane.h"
#include "skills/sumon_snake.h"
#include "skills/tobrin_skill2.h"
#include "skills/tobrin_skill3.h"
#include "skills/transform_skill_center.h"
#include "skills/velkan_dash_skill.h"
#include "skills/velkan_skill3.h"
#include "skills/velkan_skill_center.h"
#include "skills/velkan_sword_object.h"
#include "skills/wardeth_object_of_dremic.h"
#include "skills/zanth_explosion.h"
#include "skills/zanth_explosion_bomb.h"
#include "spawning/boss_spawner.h"
#include "spawning/spawner.h"
#include "tutorial/enemy_in_tutorial.h"
#include "tutorial/player_controler_in_tutorial.h"
#include "tutorial/teleport_enemy_in_tutorial.h"
#include "tutorial/tutorial_button.h"
#include "tutorial/tutorial_controler.h"

namespace game {

using namespace engine;

namespace {
// A box dropped onto a floor through a trigger band: the physics a match stands on, in one look.
bool setUpFallingBox(Engine& e, std::string&) {
    GameObject* floor = e.createObject("Floor");
    floor->transform.setPosition({0, -1, 0});
    floor->AddComponent<BoxCollider2D>()->size = {20, 1};
    GameObject* band = e.createObject("Band");
    auto* bandBox = band->AddComponent<BoxCollider2D>();
    bandBox->isTrigger = true;
    bandBox->size = {20, 0.5f};
    band->transform.setPosition({0, 2, 0});
    GameObject* box = e.createObject("Box");
    box->transform.setPosition({0, 5, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    return true;
}

void registerTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::global();
    r.add<AudioSource>();
    // core
    r.add<DataScript>();
    r.add<GameController>();
    r.add<PausePanel>();
    r.add<GameOverPanel>();
    r.add<ScorePanel>();
    r.add<ControlTimeScale>();
    r.add<UI_Coin>();
    r.add<UI_Wave>();
    r.add<UIController>();
    r.add<CameraScript>();
    // player
    r.add<PlayerController>();
    r.add<FastMovePlayerControler>();
    r.add<AutoDefPlayerController>();
    r.add<FastMovePlayer>();
    r.add<PlayerControler2>();
    r.add<BlinkScript>();
    r.add<MissAnimationScript>();
    r.add<DetectorCollision>();
    r.add<BoxPointLeft>();
    r.add<BoxPointRight>();
    r.add<HealthItem>();
    r.add<ManaItem>();
    r.add<UI_Item>();
    r.add<AbstractButtonSkill>();
    // skills
    r.add<Skill1Button>();
    r.add<Skill1ButtonRight>();
    r.add<Skill2Button>();
    r.add<Skill3Button>();
    r.add<SkillCenterButton>();
    r.add<Skill1ButtonsControl>();
    r.add<Skill2ButtonsControl>();
    r.add<Skill3ButtonsControl>();
    r.add<AbstractSkill1>();
    r.add<AbstractSkill2>();
    r.add<AbstractSkill3>();
    r.add<AbstractSkillCenter>();
    r.add<Skill1>();
    r.add<Skill2>();
    r.add<SkillCenter>();
    r.add<Skill1Script>();
    r.add<Skill2Script>();
    r.add<Skill3Script>();
    r.add<SkillCenterScript>();
    r.add<SkillFastMove>();
    r.add<TransformSkillCenter>();
    r.add<SkillHelper>();
    r.add<AbstractSkillObject>();
    r.add<SkillObject>();
    r.add<SkillObjecArrow>();
    r.add<SkillObject2>();
    r.add<SkillObjectRotated>();
    r.add<SmallSkillObject>();
    r.add<SkillObjectDontDestroy>();
    r.add<MediumSkillObject>();
    r.add<LoopSkillObject>();
    r.add<PartOfOrvel>();
    r.add<LumoraBall>();
    r.add<HadroBigbangBall>();
    r.add<OcXoay>();
    r.add<OcXoaySkillObject>();
    r.add<PushCharkaObject>();
    r.add<WardethObjectOfDremic>();
    r.add<FinishComboScript>();
    r.add<FastMoveLook>(); // the look a dashing skill 2 hangs under its fighter
    r.add<PoltSkill1>();
    r.add<NaemorSkill1>();
    r.add<NaemorSkill3>();
    r.add<TobrinSkill2>();
    r.add<VelkanDashSkill>();
    r.add<HakkelSkill2>();
    r.add<TobrinSkill3>();
    r.add<VelkanSkill3>();
    // the fighters' own directional skills
    r.add<Sorvane>();
    r.add<DremicWardeth>();
    r.add<ArvoPushSkill>();
    r.add<SumonSnake>();
    r.add<OstridSkill2>();
    r.add<QuessaSkill1>();
    r.add<QuessaSkill2>();
    r.add<BuKhe>();
    r.add<ChemBangSkill>();
    r.add<OrvelScript>();
    r.add<OrvelSkillObject>();
    r.add<HadroSkillCenter>();
    // the leap fighters' centre skills
    r.add<HakkelSkillCenter>();
    r.add<VelkanSkillCenter>();
    r.add<VelkanSwordObject>();
    r.add<LightingDefend>();
    r.add<LightingDefendObject>();
    r.add<PloffCombo>();
    r.add<PloffLeg>();
    r.add<PloffCenterObject>();
    r.add<BrakkaComboBlast>();
    r.add<MiniBlast>();
    r.add<LoopingSkillCenter>();
    r.add<BatQuaiChuong>();
    r.add<Dramor>();
    r.add<IceSwordSkillCenter>();
    r.add<IceSwordBonusScript>();
    r.add<OstridCenterSkill>();
    r.add<BigballBall>();
    r.add<CentreGallery>();
    r.add<DirectionalShowcase>();
    r.add<DirectionalGallery>();
    r.add<NaemorSkillCenter>();
    r.add<MiniBomb>();
    r.add<NaemorHealSkill>();
    r.add<ZanthExplosion>();
    r.add<ZanthExplosionBomb>();
    r.add<Counter>();
    r.add<CounterVexa>();
    // items and throws
    r.add<Btn_HealthItem>();
    r.add<Btn_ManaItem>();
    r.add<HealthScript>();
    r.add<ManaScript>();
    r.add<ThrowButton>();
    r.add<ThrowButtonsControl>();
    r.add<ThrowItem>();
    r.add<StrongThrowItem>();
    r.add<ItemMove>();
    r.add<ReachWatch>();
    // enemies and spawning
    r.add<EnemyScript>();
    r.add<AppearableEnemy>();
    r.add<FastAttackEnemy>();
    r.add<LongAttacker>();
    r.add<PullbackableEnemy>();
    r.add<TeleportableEnemy>();
    r.add<Boss>();
    r.add<RobotEnemy>();
    r.add<AutExplosionSkill>();
    r.add<ItemDrop>();
    r.add<DummyObject>();
    r.add<Spawner>();
    r.add<BossSpawner>();
    // presentation
    r.add<SoundManager>();
    r.add<OneShotAudio>();
    r.add<SkillSoundEffectHelper>();
    r.add<SkillObjectSoundHelper>();
    r.add<SoundButton>();
    r.add<TogleButton>();
    r.add<MusicButton>();
    r.add<MusicDirector>();
    r.add<SpecialEffectsHelper>();
    r.add<BackgroundScript>();
    r.add<GeneratorBackgroundScript>();
    r.add<MyUtils>();
    r.add<FloatingScriptC>();
    r.add<FloatingScript>();
    r.add<EffectOneTime>();
    r.add<HideShowObject>();
    r.add<HideShowScript>();
    r.add<RedBackground>();
    r.add<BossHealthBar>();
    // services
    r.add<AdsManager>();
    r.add<HouseAdOverlay>();
    r.add<CameraShake>();
    r.add<EffectsToggle>();
    r.add<ReachToggle>();
    r.add<StoredSwitch>();
    r.add<VolumeStepper>();
    r.add<HudLayout>();
    r.add<AttractBanner>();
    r.add<CharacterSystem>();
    r.add<MenuScreenScript>();
    r.add<MenuControler>();
    r.add<ProfileNotice>();
    r.add<CharSelectionControler>();
    r.add<CharButton>();
    r.add<CharIcon>();
    r.add<ShopScript>();
    r.add<ItemInShopScript>();
    r.add<TogleRandomMode>();
    r.add<DailyRewardController>();
    r.add<DailyRewardButton>();
    r.add<ReceiveRewardPanel>();
    r.add<FreeCoinPanel>();
    r.add<BonusCoinScript>();
    r.add<GameService>();
    r.add<LeaderBoardButton>();
    r.add<AdvertiseOtherGameScript>();
    r.add<TutorialStateMachine>();
    // the tutorial match
    r.add<TutorialControler>();
    r.add<EnemyInTutorial>();
    r.add<TeleportEnemyInTutorial>();
    r.add<PlayerControlerInTutorial>();
    r.add<TutorialButton>();
}

// The carousel's rule as its first start leaves the profile: fighter 0 is unlocked until a flag
// says otherwise, every other one only once its flag is 1.
bool fighterUnlocked(const SettingsStore& profile, int fighter) {
    const std::string flag = std::to_string(fighter);
    return profile.has(flag) ? profile.getInt(flag) == 1 : fighter == 0;
}

int waveNumber(Engine&) { return Spawner::instance ? Spawner::instance->GetCurrentLevel() : 0; }

RunFigures figures(Engine& e) {
    RunFigures f;
    GameStateManager* gsm = GameStateManager::Instance();
    f.state = gameStateName(gsm->gameState);
    DataScript* d = DataScript::Instance.get();
    SettingsStore* store = e.services().store;
    // After a game over the run's score has been saved as "Score" and the counter reset.
    f.score = d ? d->currentScore : 0;
    if (gsm->gameState == GameState::GameOver && store) f.score = store->getInt("Score");
    f.highScore = store ? store->getInt("HiScore") : 0;
    f.wave = waveNumber(e);
    GameController* gc = GameController::Instance.get();
    f.coins = gc ? gc->currentCoin : 0;
    f.wallet = store ? store->getInt("Coin") : 0;
    return f;
}

// One line of the headless run's progress. At game over the run's score has been saved and its
// counter reset, so the score is read as the summary reads it.
std::string progressLine(Engine& e) {
    PlayerController* p = PlayerController::Instance.get();
    const RunFigures f = figures(e);
    char line[160];
    std::snprintf(line, sizeof line, "wave %d at %.1f s: score %d, health %d, run coins %d", f.wave,
                  e.time.unscaledTime, f.score, p ? p->currentHealth : 0, f.coins);
    return line;
}

void summarize(Engine& e, int kills, nlohmann::ordered_json& out) {
    const RunFigures f = figures(e);
    out["state"] = f.state;
    out["score"] = f.score;
    out["highScore"] = f.highScore;
    out["wave"] = f.wave;
    out["kills"] = kills;
    out["coins"] = f.coins;
    out["wallet"] = f.wallet;
}

// ---- the fight's scenarios: the match scene as a player's start makes it, plus enemies placed by hand ----

bool startMatchScene(Engine& e, std::string& error) {
    bool menu = e.loadSceneNow(0);
    if (menu) e.frame(1.0 / 60.0); // the menu's managers start first, as on a player's start
    if (!menu || !e.loadSceneNow(1)) {
        error = "the match scene did not load";
        for (const DataError& d : e.dataErrors()) error += "\n" + d.toString();
        return false;
    }
    // No waves: the set-up runs as in a test scene, and the chosen fighter is brought in here.
    UIController* setUp = e.findObjectOfType<UIController>();
    if (!setUp) {
        error = "the match scene has no UIController";
        return false;
    }
    setUp->isTestMode = true;
    int id = DataScript::Instance ? DataScript::Instance->fighterIndex() : 0;
    if (id < int(setUp->characters.size()) && setUp->characters[size_t(id)])
        setUp->characters[size_t(id)]->setActive(true);
    if (!PlayerController::Instance) {
        error = "no fighter for fighter id " + std::to_string(id);
        return false;
    }
    return true;
}

// An ordinary enemy `distance` units to one side of the fighter, facing it, as a spawner sets it.
GameObject* placeEnemy(Engine& e, const std::string& side, float distance,
                       const char* kind = "enemy_walker") {
    Vec3 p = PlayerController::Instance->transform().position();
    bool right = side == "right";
    GameObject* enemy = e.instantiate(TemplateRef{kind}, {right ? p.x + distance : p.x - distance, p.y, 0},
                                      {0, right ? 180.0f : 0.0f, 0});
    if (enemy) e.sendMessage(*enemy, "SetSide", side);
    return enemy;
}

bool setUpEnemiesBothSides(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    return placeEnemy(e, "left", 8) && placeEnemy(e, "right", 8);
}

bool setUpThreeOnARay(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    return placeEnemy(e, "right", 1.3f) && placeEnemy(e, "right", 1.8f) && placeEnemy(e, "right", 2.3f);
}

bool setUpEnemyInReach(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    return placeEnemy(e, "right", 1.2f) != nullptr;
}

// A match running slowly (a skill's slow motion) or held still mid-skill (a time-stop), with an
// enemy on each side: how slowed and stopped time look.
bool setUpSlowTime(Engine& e, std::string& error, float timeScale) {
    if (!setUpEnemiesBothSides(e, error)) return false;
    GameStateManager::Instance()->SetGameState(GameState::Playing);
    PlayerController::Instance->isUsingSkill = timeScale <= 0;
    e.time.setTimeScale(timeScale);
    return true;
}

// A crowd's enemy stands where it was put and fights from there: no walk, no charge, no entrance
// (it has already appeared). The robots stand dazed and hold their fire: bombs coming and going
// are not what the crowd measures.
void holdStill(GameObject& enemy) {
    if (auto* script = enemy.GetComponent<EnemyScript>()) script->moveSpeed = 0;
    if (auto* robot = enemy.GetComponent<RobotEnemy>()) {
        robot->moveSpeed = 0;
        robot->isStun = true;
    }
    if (auto* charger = enemy.GetComponent<FastAttackEnemy>()) charger->fastAttackSpeed = 0;
    if (auto* appearing = enemy.GetComponent<AppearableEnemy>()) appearing->FinishSkillAttack();
}

// A hundred enemies of every kind standing on screen, fifty each side, and a fighter no blow can
// reach: the busiest picture a match can show, for frame-time figures and screenshots.
bool setUpCrowd(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    PlayerController::Instance->canGetHit = false;
    static const char* const kinds[] = {"enemy_1", "enemy_2", "enemy_3", "enemy_4", "enemy_5",
                                        "enemy_6", "enemy_7", "enemy_8", "enemy_9", "enemy_10"};
    for (int i = 0; i < 100; ++i) {
        float distance = 1.6f + float(i / 2 % 50) * 0.15f;
        GameObject* enemy = placeEnemy(e, i % 2 == 0 ? "right" : "left", distance, kinds[i % 10]);
        if (!enemy) {
            error = "enemy template missing";
            return false;
        }
        holdStill(*enemy);
    }
    return true;
}

// The menu with our own network's full-screen promotion (or rewarded video) coming up after a second,
// once the advertisement has loaded: what a player sees of the house advertisements.
bool setUpHouseAd(Engine& e, std::string& error, const char* show) {
    if (!e.loadSceneNow(0)) {
        error = "the menu scene did not load";
        return false;
    }
    e.frame(1.0 / 60.0);
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads || !e.services().ads) {
        error = "no advertising in this build";
        return false;
    }
    ads->invoke(show, 1.0f);
    return true;
}

bool setUpLastBlow(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    PlayerController* p = PlayerController::Instance.get();
    p->currentHealth = 1;
    p->UpdateHealthBar();
    return placeEnemy(e, "left", 1.0f) != nullptr;
}

// One enemy a tap reaches, on the right, and one beyond the mark on the left, both standing: the
// reach marks and the glow in one look.
bool setUpReachMarker(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    PlayerController* p = PlayerController::Instance.get();
    const float reach = p->distanceMove + p->attackLength;
    GameObject* inside = placeEnemy(e, "right", reach - 0.8f);
    GameObject* outside = placeEnemy(e, "left", reach + 1.4f);
    if (!inside || !outside) {
        error = "enemy template missing";
        return false;
    }
    for (GameObject* enemy : {inside, outside})
        if (auto* script = enemy->GetComponent<EnemyScript>()) script->moveSpeed = 0;
    return true;
}

// A real match whose second wave has just been cleared: the third begins at the first frame, and
// the HUD says so.
// A running match whose wave `first` begins at once (the spawner as if the wave before had just ended).
bool startAtWave(Engine& e, int first, std::string& error) {
    if (!e.loadSceneNow(0)) {
        error = "the menu scene did not load";
        return false;
    }
    e.frame(1.0 / 60.0);
    if (!e.loadSceneNow(1)) {
        error = "the match scene did not load";
        return false;
    }
    e.frame(1.0 / 60.0); // the set-up enables the spawner
    e.frame(1.0 / 60.0); // which starts its first wave
    Spawner* spawner = Spawner::instance.get();
    if (!spawner || !spawner->isActiveAndEnabled()) {
        error = "the match scene has no running Spawner";
        return false;
    }
    spawner->currentLevel = LevelSpawnDataControler(first - 1, 0);
    spawner->counter = 0;
    spawner->numberEnemyKilled = 0;
    spawner->spawnCooldown = 0;
    return true;
}

bool setUpThirdWave(Engine& e, std::string& error) { return startAtWave(e, 3, error); }

// Wave 60 of a long match: some 40 enemies, 0.11 s apart, the late game's crowd on both sides.
bool setUpLateWave(Engine& e, std::string& error) { return startAtWave(e, 60, error); }

// The fighter's last blow comes at once after a run of twelve kills and 35 coins: the game-over
// panel with the run's score and coins.
bool setUpGameOverCoins(Engine& e, std::string& error) {
    if (!setUpLastBlow(e, error)) return false;
    if (DataScript* d = DataScript::Instance.get())
        for (int i = 0; i < 12; ++i) d->AddScore();
    if (GameController* gc = GameController::Instance.get()) gc->AddCoinWhenKillEnemy(35);
    return true;
}

// Two enemies coming in on the right, one behind the other, and a weapon leaving the fighter's hand
// towards them: the first meets it and the blast, the second walks into what is left of it.
bool setUpThrows(Engine& e, std::string& error) {
    if (!startMatchScene(e, error)) return false;
    if (DataScript* data = DataScript::Instance.get(); data && DataScript::item < 1)
        data->AddItem(1 - DataScript::item);
    if (!placeEnemy(e, "right", 3.5f) || !placeEnemy(e, "right", 4.0f)) {
        error = "enemy template missing";
        return false;
    }
    GameObject* button = e.find("Canvas/ThrowRight");
    ThrowButton* throwRight = button ? button->GetComponent<ThrowButton>() : nullptr;
    if (!throwRight) {
        error = "the match scene has no ThrowButton at Canvas/ThrowRight";
        return false;
    }
    throwRight->BuffMana();
    pressWidgetOn(*button);
    return true;
}

// The tutorial from its start, as the menu's button opens it: the menu's managers first, then scene 2.
bool setUpTutorial(Engine& e, std::string& error) {
    bool menu = e.loadSceneNow(0);
    if (menu) e.frame(1.0 / 60.0);
    if (!menu || !e.loadSceneNow(2)) {
        error = "the tutorial scene did not load";
        for (const DataError& d : e.dataErrors()) error += "\n" + d.toString();
        return false;
    }
    return true;
}

GameModule build() {
    GameModule m;
    m.registerTypes = registerTypes;
    m.summarize = summarize;
    m.figures = figures;
    m.waveNumber = waveNumber;
    m.progressLine = progressLine;
    m.fighterUnlocked = fighterUnlocked;
    m.fighterCount = [](engine::Resources& assets) { return Roster::shared(assets).count(); };
    m.makeBot = [](Engine&) { return std::unique_ptr<Bot>(new AutoplayBot()); };
    m.routePad = routePadInput;
    // A match ends at game over; the tutorial once its finish panel shows.
    m.finished = [](Engine&) {
        if (TutorialControler* t = TutorialControler::instance.get()) return t->finished();
        return GameStateManager::Instance()->gameState == GameState::GameOver;
    };
    m.scenes = {{0, "menu"}, {1, "match"}, {2, "tutorial"}};
    m.scenarios.push_back(
        {"falling_box", "a box falls through a trigger band onto a floor", setUpFallingBox});
    m.scenarios.push_back(
        {"match_without_waves", "the match scene with the chosen fighter and no waves", startMatchScene});
    m.scenarios.push_back(
        {"enemies_both_sides", "a match with one enemy walking in from each side", setUpEnemiesBothSides});
    m.scenarios.push_back(
        {"three_on_a_ray", "three enemies in a row to the fighter's right", setUpThreeOnARay});
    m.scenarios.push_back(
        {"enemy_in_reach", "an enemy already within the fighter's reach on the right", setUpEnemyInReach});
    m.scenarios.push_back(
        {"crowd", "a hundred enemies of every kind on screen around an unhittable fighter", setUpCrowd});
    m.scenarios.push_back(
        {"promotion", "the menu with a full-screen house promotion after a second",
         [](Engine& e, std::string& error) { return setUpHouseAd(e, error, "ShowFullBanner"); }});
    m.scenarios.push_back(
        {"rewarded_video", "the menu with a rewarded house video after a second",
         [](Engine& e, std::string& error) { return setUpHouseAd(e, error, "ShowRewardVideo"); }});
    m.scenarios.push_back(
        {"last_blow", "the fighter on its last health point, an enemy in reach on the left", setUpLastBlow});
    m.scenarios.push_back(
        {"reach_marker", "the reach marks with an enemy inside them on the right and one outside on the left",
         setUpReachMarker});
    m.scenarios.push_back(
        {"third_wave", "a match whose third wave begins at once (the HUD's wave number)", setUpThirdWave});
    m.scenarios.push_back(
        {"late_wave", "a match at wave 60: the late game's crowd, its enemies 0.11 s apart", setUpLateWave});
    m.scenarios.push_back({"game_over_coins",
                           "the last blow after twelve kills and 35 coins: the game-over panel with them",
                           setUpGameOverCoins});
    m.scenarios.push_back({"throws",
                           "a weapon thrown to the right, about to meet two enemies one behind the other",
                           setUpThrows});
    for (const MenuScenario& s : menuScenarios()) m.scenarios.push_back({s.name, s.description, s.setUp});
    m.scenarios.push_back({"figure_gallery", "every fighter, enemy, pose, effect and portrait side by side",
                           setUpFigureGallery});
    addSkillScenarios(m.scenarios, startMatchScene);
    addVariantScenarios(m.scenarios, startMatchScene);
    m.scenarios.push_back({"slow_motion", "a match running at a third of its speed, an enemy on each side",
                           [](Engine& e, std::string& error) { return setUpSlowTime(e, error, 0.3f); }});
    m.scenarios.push_back({"time_stop", "a match held still by a skill, an enemy on each side",
                           [](Engine& e, std::string& error) { return setUpSlowTime(e, error, 0); }});
    m.scenarios.push_back(
        {"skill_gallery",
         "every fighter's skill icons, the HUD buttons in each state and the skills' pictures",
         setUpSkillGallery});
    m.scenarios.push_back(
        {"bolt_gallery", "every fighter's own skill-1 bolt just after its strike, named", setUpBoltGallery});
    m.scenarios.push_back({"dash_gallery", "every fighter's dash look, running right and left with its trail",
                           setUpDashGallery});
    addEnemyScenarios(m.scenarios, startMatchScene);
    addSettingsScenarios(m.scenarios, startMatchScene);
    m.scenarios.push_back({"tutorial",
                           "the tutorial match from its start: five enemies, the hand and the skill button",
                           setUpTutorial});
    return m;
}
} // namespace

const Scenario* GameModule::findScenario(const std::string& name) const {
    for (const Scenario& s : scenarios)
        if (s.name == name) return &s;
    return nullptr;
}

const GameModule& gameModule() {
    static const GameModule module = build();
    return module;
}

} // namespace game
