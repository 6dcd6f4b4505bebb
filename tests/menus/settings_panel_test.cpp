// The settings panel as a player meets it: every switch and volume is stored at once and shown
// again by the next menu, a damaged value shows as the nearer end of its range, and an erased
// profile shows (and plays) the first-run values again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/common/harness.h"
#include "menus/stored_switch.h"
#include "menus/volume_stepper.h"
#include "platform/game_object.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "presentation/sound_manager.h"

using namespace engine;
using namespace game;

namespace {

constexpr const char* kPanel = "Canvas/Settings/";

// The menu of a returning player on the profile `committed`, the settings panel open.
struct PanelRun {
    explicit PanelRun(std::map<std::string, int> committed = {}) {
        committed.emplace("firstTime", 0);
        auto backend = std::make_unique<MemoryBackend>(std::move(committed));
        profile = backend.get();
        HarnessConfig config;
        config.storeBackend = std::move(backend);
        h = std::make_unique<Harness>(std::move(config));
        EXPECT_TRUE(h->start(0));
        h->step();
        open();
    }
    void open() {
        press("Canvas/Main/Buttons/Settings");
        EXPECT_TRUE(h->find("Canvas/Settings")->activeInHierarchy());
    }
    // The menu scene again, as the way back from a match brings it.
    void reloadMenu() {
        h->engine().loadScene(0);
        h->step(2);
        open();
    }
    void press(const std::string& path) {
        ASSERT_TRUE(h->click(path)) << path;
        h->step();
    }
    bool on(const std::string& name) { return h->find(kPanel + name)->GetComponent<Toggle>()->isOn; }
    // How many steps of a volume's bar are lit.
    int lit(const std::string& stepper) {
        const GameObject* bar = h->find(kPanel + stepper + "/Bar");
        const Color litColor{0.35f, 0.8f, 1, 1};
        int n = 0, steps = 0;
        for (const auto& c : bar->components())
            if (auto* image = dynamic_cast<const Image*>(c.get())) {
                ++steps;
                if (image->color.r == litColor.r && image->color.g == litColor.g) ++n;
            }
        EXPECT_EQ(steps, 10) << stepper;
        return n;
    }
    int saved(const char* key) {
        auto all = profile->committed();
        return all.count(key) ? all.at(key) : -999;
    }
    MemoryBackend* profile = nullptr; // owned by the harness's store
    std::unique_ptr<Harness> h;
};

struct SwitchCase {
    const char* name;
    const char* key;
    bool firstRun;
};
// The music switch is the sound switch's kind (written for the next save): the sound tests cover it.
const SwitchCase kSwitches[] = {{"VibrationSwitch", "vibration", true},
                                {"LeftHandedSwitch", "leftHanded", false},
                                {"ClearTellsSwitch", "clearTells", false}};

TEST(SettingsPanel, EverySwitchShowsItsFirstRunValueIsSavedWhenPressedAndShownByTheNextMenu) {
    PanelRun run;
    for (const SwitchCase& s : kSwitches) {
        EXPECT_EQ(run.on(s.name), s.firstRun) << s.name;
        run.press(kPanel + std::string(s.name));
        EXPECT_EQ(run.on(s.name), !s.firstRun) << s.name;
        EXPECT_EQ(run.saved(s.key), s.firstRun ? 0 : 1) << s.key << " is saved at once";
    }
    run.reloadMenu();
    for (const SwitchCase& s : kSwitches) {
        EXPECT_EQ(run.on(s.name), !s.firstRun) << s.name << " after the menu came back";
        run.press(kPanel + std::string(s.name));
        EXPECT_EQ(run.saved(s.key), s.firstRun ? 1 : 0) << s.key;
    }
}

TEST(SettingsPanel, TheVolumesStepWithinZeroToTenAreSavedAndTheEffectsClickIsHeardAtTheNewLevel) {
    PanelRun run;
    EXPECT_EQ(run.lit("MusicVolume"), 7);
    EXPECT_EQ(run.lit("EffectsVolume"), 10);
    run.press("Canvas/Settings/EffectsVolume/Up");
    EXPECT_EQ(SoundManager::Instance->effectsVolume, 10) << "full stays full";

    float last = 2;
    for (int level = 9; level >= 0; --level) {
        const std::size_t before = run.h->audio().played.size();
        run.press("Canvas/Settings/EffectsVolume/Down");
        EXPECT_EQ(SoundManager::Instance->effectsVolume, level);
        EXPECT_EQ(run.lit("EffectsVolume"), level);
        EXPECT_EQ(run.saved("effectsVolume"), level);
        if (level == 0) {
            EXPECT_EQ(run.h->audio().played.size(), before) << "silent means silent";
        } else {
            ASSERT_EQ(run.h->audio().played.size(), before + 1) << "the click at level " << level;
            EXPECT_LT(run.h->audio().played.back().volume, last);
            last = run.h->audio().played.back().volume;
        }
    }
    run.press("Canvas/Settings/EffectsVolume/Down");
    EXPECT_EQ(SoundManager::Instance->effectsVolume, 0) << "silent stays silent";

    for (int i = 0; i < 5; ++i) run.press("Canvas/Settings/MusicVolume/Up");
    EXPECT_EQ(SoundManager::Instance->musicVolume, 10);
    EXPECT_EQ(run.saved("musicVolume"), 10);
    run.press("Canvas/Settings/MusicVolume/Down");
    run.press("Canvas/Settings/EffectsVolume/Up");

    run.reloadMenu();
    EXPECT_EQ(run.lit("MusicVolume"), 9);
    EXPECT_EQ(run.lit("EffectsVolume"), 1);
}

// A profile edited by hand or damaged on disk: each value shows as the nearer end of its range,
// which is also what plays.
TEST(SettingsPanel, AValueOutOfRangeShowsAsTheNearerEnd) {
    PanelRun run({{"Sound", 1},
                  {"leftHanded", 7},
                  {"clearTells", -3},
                  {"vibration", 2},
                  {"Music", -1},
                  {"musicVolume", 99},
                  {"effectsVolume", -5}});
    EXPECT_TRUE(run.on("LeftHandedSwitch"));
    EXPECT_FALSE(run.on("ClearTellsSwitch"));
    EXPECT_TRUE(run.on("VibrationSwitch"));
    EXPECT_FALSE(run.on("MusicSwitch"));
    EXPECT_EQ(run.lit("MusicVolume"), 10);
    EXPECT_EQ(run.lit("EffectsVolume"), 0);
    run.press("Canvas/Settings/EffectsVolume/Up");
    EXPECT_EQ(run.saved("effectsVolume"), 1) << "a step goes on from the shown end, not the stored value";
}

// The surviving sound manager kept the erased profile's switch and volumes in memory, so an
// erased profile went on playing muted or quiet while the panel claimed first-run values.
TEST(SettingsPanel, ErasingTheProfileShowsAndPlaysTheFirstRunValuesAgain) {
    PanelRun run({{"Coin", 500}, {"profileInitialised", 1}});
    for (const SwitchCase& s : kSwitches) run.press(kPanel + std::string(s.name));
    for (int i = 0; i < 4; ++i) run.press("Canvas/Settings/EffectsVolume/Down");
    for (int i = 0; i < 7; ++i) run.press("Canvas/Settings/MusicVolume/Down");
    run.press("Canvas/Settings/SoundSwitch");
    ASSERT_FALSE(SoundManager::Instance->isSoundEnable);

    run.press("Canvas/Settings/Reset");
    run.press("Canvas/ResetQuestion/Yes");
    run.h->step(2);
    run.h->store().setInt("firstTime", 0); // past the first-run guide, to reach the panel
    run.h->engine().loadScene(0);
    run.h->step(2);
    run.open();

    for (const SwitchCase& s : kSwitches) EXPECT_EQ(run.on(s.name), s.firstRun) << s.name;
    EXPECT_TRUE(run.on("SoundSwitch"));
    EXPECT_EQ(run.lit("MusicVolume"), 7);
    EXPECT_EQ(run.lit("EffectsVolume"), 10);
    EXPECT_TRUE(SoundManager::Instance->isSoundEnable);
    EXPECT_EQ(SoundManager::Instance->effectsVolume, 10);
    EXPECT_EQ(SoundManager::Instance->musicVolume, 7);
    const std::size_t before = run.h->audio().played.size();
    run.press("Canvas/Settings/ClearTellsSwitch");
    ASSERT_EQ(run.h->audio().played.size(), before + 1) << "sound is on again";
    EXPECT_FLOAT_EQ(run.h->audio().played.back().volume, 1.0f) << "at full effects volume";
}

// A misspelt key or channel in the scene would seem to work and change nothing: it is named as a
// data error of the menu's scene, and a press stores nothing.
TEST(SettingsPanel, AnUnknownKeyOrChannelIsADataErrorAndAPressStoresNothing) {
    PanelRun run;
    GameObject* o = run.h->engine().createObject("Typo");
    o->setActive(false); // set up as a scene's data would be, before it wakes
    auto* toggle = o->AddComponent<Toggle>();
    toggle->target = o;
    toggle->op = "Click";
    o->AddComponent<StoredSwitch>()->key = "leftHand";
    auto* stepper = o->AddComponent<VolumeStepper>();
    stepper->channel = "voice";
    o->setActive(true);
    run.h->step();
    const std::map<std::string, int> before = run.profile->committed();
    ASSERT_TRUE(run.h->click("Typo"));
    stepper->Increase();
    run.h->step();
    EXPECT_FALSE(run.h->store().has("leftHand"));
    EXPECT_EQ(run.profile->committed(), before);
    bool key = false, channel = false;
    for (const DataError& e : run.h->engine().dataErrors()) {
        EXPECT_EQ(e.file, "scenes/menu.json");
        key = key || (e.field == "StoredSwitch.key" && e.message.find("leftHand") != std::string::npos);
        channel =
            channel || (e.field == "VolumeStepper.channel" && e.message.find("voice") != std::string::npos);
    }
    EXPECT_TRUE(key);
    EXPECT_TRUE(channel);
}

} // namespace
