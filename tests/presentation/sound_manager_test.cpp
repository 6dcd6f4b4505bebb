// The sound manager as the game uses it: started from a small menu scene through the harness,
// read back through what the audio was asked to play, the objects left in the world and the store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/audio_source.h"
#include "platform/ui.h"
#include "presentation/skill_sound_effect_helper.h"
#include "presentation/sound_buttons.h"
#include "presentation/sound_manager.h"
#include "support/engine_fixture.h"

using namespace engine;
using game::SoundManager;

namespace {

// Runs from the fixture's constructor, so the one global registry gets the same types again for
// each test, and adding a type twice must do no harm. The scene JSON refers to components by these
// names, so they have to be in place before start() loads a scene.
void registerSoundTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<AudioSource>();
    r.add<SoundManager>();
    r.add<game::SkillSoundEffectHelper>();
    r.add<game::SkillObjectSoundHelper>();
    r.add<game::SoundButton>();
    r.add<game::TogleButton>();
    r.add<game::MusicButton>();
}

// Each name serves twice: as the key of a clip field in the manager's JSON and, behind "clip:", as
// the name of the clip put there. The field hit1 gets "clip:hit1" and is recorded as "hit1", so a
// played clip tells which field it came from.
const std::vector<std::string> kClipFields = {
    "hit1",       "hit2",           "hit3",         "miss",
    "lighting",   "coin",           "sealSound",    "fire",
    "teleport",   "arvoPushSkill",  "blast",        "orvel",
    "unlock",     "switchSound",    "heal",         "sword",
    "explosion",  "smallBlast",     "teleport2",    "diabaySound",
    "auraSound",  "lightingCharge", "bigbangSound", "bomb1",
    "bomb2",      "clickGrell",     "block",        "orvel_charge",
    "massCharge", "explosion2",     "kiExplosion",  "miniBombExplosion",
    "sbcFire",    "scatterBeam",    "smallBlast2",  "telekinesisFire",
    "skillReady"};

// Has to agree with the position written in the menu JSON. Both x and y differ from zero, so a
// sound made at the manager can be told from one made at the origin.
const Vec3 kManagerAt{3, 2, 0}; // where the menu below puts the manager

// A store backend whose commits outlive the harness, to see what reached storage at the end.
class OutlivingBackend : public StoreBackend {
public:
    // Keeps only a reference, so the caller's map must live longer than the backend and the
    // harness that owns it.
    explicit OutlivingBackend(std::map<std::string, int>& committed) : committed_(committed) {}
    bool load(std::map<std::string, int>& out, std::string&) override {
        out = committed_;
        return true;
    }
    // Replaces the whole map instead of merging, so a key missing from the new contents disappears
    // from the stored ones too.
    bool commit(const std::map<std::string, int>& all, std::string&) override {
        committed_ = all;
        return true;
    }

private:
    std::map<std::string, int>& committed_;
};

// The menu: the manager with every clip named after its field, the settings panel's three switches.
// The match: a fighter whose animations make sounds.
struct SoundTest : ::testing::Test {
    SoundTest() {
        registerSoundTypes();
        // Tests edit this scene by index, so the order of the objects matters: 0 is the manager, 1
        // the sound switch, 2 the music switch and 3 the picture switch. In the first three
        // objects, component 0 is the one that gets edited or filled in.
        menu = nlohmann::json::parse(R"({"objects": [
            {"name": "SoundManager", "position": [3, 2, 0], "components": [{"type": "SoundManager"}]},
            {"name": "SoundSwitch", "components": [
                {"type": "Toggle", "anchor": [0.25, 0.5], "isOn": true, "target": "SoundSwitch", "op": "Click"},
                {"type": "SoundButton"}]},
            {"name": "MusicSwitch", "components": [
                {"type": "Toggle", "anchor": [0.5, 0.5], "isOn": true, "target": "MusicSwitch", "op": "Click"},
                {"type": "MusicButton", "isOn": false}]},
            {"name": "PictureSwitch", "components": [
                {"type": "Button", "anchor": [0.75, 0.5], "target": "PictureSwitch", "op": "Click"},
                {"type": "Image", "picture": "picture:sound_on"},
                {"type": "TogleButton", "states": ["picture:sound_on", "picture:sound_off"]}]}]})");
        for (const std::string& f : kClipFields) menu["objects"][0]["components"][0][f] = "clip:" + f;
        // There is no SoundManager in this scene. A test that starts here and still hears sounds
        // is using the manager that came from the menu.
        match = nlohmann::json::parse(R"({"objects": [{"name": "Fighter", "components": [
            {"type": "SkillSoundEffectHelper"}, {"type": "SkillObjectSoundHelper"}]}]})");
    }

    // Builds the harness on the scenes as they are now and starts the game in `scene`.
    bool start(std::map<std::string, int> stored = {}, int scene = 0) {
        // The scenes are written out at this point, so edits to menu or match count only if they
        // are made before the call. A test that changes them afterwards has to start again.
        resources.add("scenes/menu.json", menu.dump());
        resources.add("scenes/match.json", match.dump());
        game::HarnessConfig config;
        config.resources = &resources;
        // Every start gets a new backend holding just the given values. Nothing written during an
        // earlier start in the same test carries over, and the count of commits begins again at
        // zero.
        config.storeBackend = std::make_unique<MemoryBackend>(std::move(stored));
        // The new harness is complete before the assignment destroys the old one, so on a second
        // start both exist for a moment. Pointers into the old engine, such as a GameObject found
        // earlier, are dead after this line.
        h = std::make_unique<game::Harness>(std::move(config));
        h->engine().registerScene(0, "menu");
        h->engine().registerScene(1, "match");
        return h->start(scene);
    }

    // Dereferences Instance without a check, so call it only after a successful start with a menu
    // that still contains the manager.
    SoundManager& manager() { return *SoundManager::Instance.get(); }
    const std::vector<RecordingAudio::Played>& played() { return h->audio().played; }
    // The one-shots playing now (a resting one stays, inactive, for the next sound).
    std::vector<GameObject*> oneShots() {
        // Looks at root objects only and keeps the engine's order. Tests take back() as the newest
        // sound, which holds as long as no resting object has been reused, since a reused one
        // keeps its old place in the list.
        std::vector<GameObject*> out;
        for (GameObject* r : h->engine().roots())
            if (r->name == "One shot audio" && !r->isDestroying() && r->activeSelf()) out.push_back(r);
        return out;
    }
    // The cast to a reference throws if the store runs on some other backend, so this works only
    // for a harness made by start().
    int committedSaves() { return dynamic_cast<MemoryBackend&>(h->store().backend()).commitCount(); }

    MemoryResources resources;
    nlohmann::json menu, match;
    std::unique_ptr<game::Harness> h;
};

// ---- the manager ----

TEST_F(SoundTest, FirstStartWritesTheSwitchOnlyWhenTheProfileHasNone) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        bool enabled;
        int music; // -1: absent
    };
    // Only a stored 1 counts as on: the value 2 gives a disabled manager and is left in the store
    // as it was. Music is written together with a missing Sound, so the profiles that already have
    // Sound stay without a Music key.
    const Case cases[] = {
        {"fresh profile", {}, true, 1},
        {"sound stored off", {{"Sound", 0}}, false, -1},
        {"sound stored on", {{"Sound", 1}}, true, -1},
        {"an odd stored value", {{"Sound", 2}}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(start(c.stored));
        EXPECT_EQ(manager().isSoundEnable, c.enabled);
        // The lookup with at() would throw for a stored profile without "Sound", so a new case
        // must either be empty or contain that key.
        EXPECT_EQ(h->store().getInt("Sound"), c.stored.empty() ? 1 : c.stored.at("Sound"));
        EXPECT_EQ(h->store().has("Music") ? h->store().getInt("Music") : -1, c.music);
        // The defaults are saved at once; a profile that had the switch is left alone.
        EXPECT_EQ(committedSaves(), c.stored.empty() ? 1 : 0);
    }
}

TEST_F(SoundTest, EveryOperationPlaysItsClipAtItsVolumeAndPlace) {
    struct Case {
        const char* op;
        const char* clip;
        float volume;
        bool atManager; // MakeSound at the manager's position, else MakeNormalSound at the origin
    };
    // Some operations share a clip and differ in nothing but place or name. MakeThrowSound and
    // MakeMissSound both play "miss", the first at the manager and the second at the origin, so
    // clip and position have to be checked together. Only hit2 and skillReady are softer than 1.
    const Case cases[] = {
        {"MakeHit1Sound", "hit1", 1, true},
        {"MakeHit2Sound", "hit2", 0.6f, true},
        {"MakeHit3Sound", "hit3", 1, true},
        {"MakeThrowSound", "miss", 1, true},
        {"MakeMissSound", "miss", 1, false},
        {"MakeExplosionSound", "explosion", 1, false},
        {"MakeSmallBlastSound", "smallBlast", 1, false},
        {"MakeLightingSound", "lighting", 1, false},
        {"MakeFireSound", "fire", 1, false},
        {"MakeTeleportSound", "teleport", 1, false},
        {"MakeCoinSound", "coin", 1, false},
        {"MakeSkillSound", "sealSound", 1, false},
        {"MakeArvoPushSkillSound", "arvoPushSkill", 1, false},
        {"MakeBlastSound", "blast", 1, false},
        {"MakeOrvelSound", "orvel", 1, false},
        {"MakeSwordSound", "sword", 1, false},
        {"MakeClickSound", "switchSound", 1, false},
        {"MakeSwitchSound", "switchSound", 1, false},
        {"MakeLightingCharge", "lightingCharge", 1, false},
        {"MakeUnlockSound", "unlock", 1, false},
        {"MakeHealSound", "heal", 1, false},
        {"MakeDiaBaySound", "diabaySound", 1, false},
        {"MakeAuraSound", "auraSound", 1, false},
        {"MakeTeleport2Sound", "teleport2", 1, false},
        {"MakeBigbangSound", "bigbangSound", 1, false},
        {"MakeBomb1Sound", "bomb1", 1, false},
        {"MakeBomb2Sound", "bomb2", 1, false},
        {"MakeClickGrellSound", "clickGrell", 1, false},
        {"MakeBlockSound", "block", 1, false},
        {"MakeOrvelChargeSound", "orvel_charge", 1, false},
        {"MakeMassCharge", "massCharge", 1, false},
        {"MakeExplosionSound2", "explosion2", 1, false},
        {"MakeKiExplosionSound", "kiExplosion", 1, false},
        {"MakeMiniExplosionSound", "miniBombExplosion", 1, false},
        {"MakeSBCFireSound", "sbcFire", 1, false},
        {"MakeScatterBeamSound", "scatterBeam", 1, false},
        {"MakeSmallBlastSound2", "smallBlast2", 1, false},
        {"MakeTelekinesisFireSound", "telekinesisFire", 1, false},
        {"MakeSkillReadySound", "skillReady", 0.35f, true},
    };
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Comparing with the size before the call shows that one operation makes exactly one
        // sound. Looking at the last entry alone would miss an operation that plays twice.
        size_t before = played().size();
        // By name, as animation events and buttons reach them.
        ASSERT_TRUE(h->call("SoundManager", c.op));
        ASSERT_EQ(played().size(), before + 1);
        EXPECT_EQ(played().back().clip, c.clip);
        EXPECT_FLOAT_EQ(played().back().volume, c.volume);
        // No frame is stepped inside this loop, so no earlier sound can end and be reused, and the
        // last one-shot is the one this operation just made.
        Vec3 at = oneShots().back()->transform.position();
        Vec3 want = c.atManager ? kManagerAt : Vec3{0, 0, 0};
        EXPECT_FLOAT_EQ(at.x, want.x);
        EXPECT_FLOAT_EQ(at.y, want.y);
    }
    // The trace must hold one "sound" entry for each clip the audio was asked to play, so the two
    // records can stand in for each other.
    EXPECT_EQ(h->trace().ofKind("sound").size(), played().size());
}

TEST_F(SoundTest, SoundOffMakesNoObjectAndPlaysNothing) {
    ASSERT_TRUE(start());
    manager().TurnOffSound();
    // Counted after the mute and before the calls, so a single one-shot created by any of them
    // would show as a difference.
    size_t objects = h->engine().objectCount();
    // Walks the operations registered for the type instead of a written list, so a new one whose
    // name begins with Make is covered without touching this test. Calling rfind with position 0
    // can match only at the start of the name, which makes it a prefix check.
    for (const TypeInfo* t = TypeRegistry::global().of<SoundManager>(); const OpInfo& op : t->ops)
        if (op.name.rfind("Make", 0) == 0) h->call("SoundManager", op.name);
    // These two take the clip from the caller and are called directly here, so the switch has to
    // hold for them as well as for the named operations.
    manager().MakeSound(manager().hit1, 1);
    manager().MakeNormalSound(manager().coin);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(h->engine().objectCount(), objects);
    EXPECT_TRUE(h->trace().ofKind("sound").empty());
}

TEST_F(SoundTest, AnEmptyClipPlaysNothingAndLeavesNoObject) {
    // A clip can be empty in two ways, by a key that is absent from the scene and by one that is
    // explicitly null. Both have to end in silence, not in an error.
    menu["objects"][0]["components"][0].erase("coin");
    menu["objects"][0]["components"][0]["heal"] = nullptr;
    ASSERT_TRUE(start());
    size_t objects = h->engine().objectCount();
    h->call("SoundManager", "MakeCoinSound");
    h->call("SoundManager", "MakeHealSound");
    // The result is null when there is no clip, so code that goes on to use the returned object
    // must check it first.
    EXPECT_EQ(SoundManager::PlayAudioClip(h->engine(), ClipRef{}, {}, 1), nullptr);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(h->engine().objectCount(), objects);
}

TEST_F(SoundTest, RandomHitPlaysEachHitAboutAThirdHit2AlwaysSofter) {
    ASSERT_TRUE(start());
    h->audio().lengths = [](const std::string&) { return 0.0f; }; // each object goes at the frame's end
    // With 3000 draws each clip is expected 1000 times. The standard deviation is the square root
    // of 3000 * 1/3 * 2/3, about 26, so the tolerance of 100 used below is nearly four deviations
    // wide and still catches a skewed choice.
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        manager().MakeRandomHitSound();
        // Stepping after every hundredth sound (i = 99, 199 and so on, 30 times in all) lets the
        // finished objects go, so they do not pile up to 3000.
        if (i % 100 == 99) h->step();
    }
    std::map<std::string, int> count;
    for (const auto& p : played()) {
        ++count[p.clip];
        EXPECT_FLOAT_EQ(p.volume, p.clip == "hit2" ? 0.6f : 1.0f) << p.clip;
    }
    // Must come before the loop below: count[clip] inserts a zero for a clip that was never
    // played, which would bring the size to 3 whatever happened.
    EXPECT_EQ(count.size(), 3u);
    for (const char* clip : {"hit1", "hit2", "hit3"}) EXPECT_NEAR(count[clip], n / 3, 100) << clip;
}

TEST_F(SoundTest, RandomHitDrawsTheSameWithSoundOff) {
    // A replay must not diverge because the player muted the game.
    uint64_t next[2];
    // The comparison relies on both starts beginning from the same random state. Five hits are
    // made in each round, and the next number drawn then shows whether the muted round used up as
    // many draws as the audible one.
    for (int off = 0; off < 2; ++off) {
        ASSERT_TRUE(start());
        if (off) manager().TurnOffSound();
        for (int i = 0; i < 5; ++i) manager().MakeRandomHitSound();
        next[off] = h->random().next();
    }
    EXPECT_EQ(next[0], next[1]);
}

TEST_F(SoundTest, ASoundOutlivesASceneChangeAndGoesWhenItsClipEnds) {
    ASSERT_TRUE(start());
    // Only the click lasts a full second. The checks at about 0.9 s and 1.05 s lie on either side
    // of that length, while an object timed by the other clips' 0.5 s would already be gone at the
    // first of them.
    h->audio().lengths = [](const std::string& clip) { return clip == "switchSound" ? 1.0f : 0.5f; };
    manager().MakeClickSound();
    h->engine().loadScene(1);
    h->step();
    ASSERT_EQ(h->engine().currentScene(), 1);
    // Shows that the menu has really been unloaded, so the one-shot still playing has outlived its
    // scene and not merely a load that had yet to happen.
    EXPECT_EQ(h->find("SoundSwitch"), nullptr);
    EXPECT_EQ(oneShots().size(), 1u);
    h->stepSeconds(0.9);
    EXPECT_EQ(oneShots().size(), 1u) << "gone before its clip ended";
    h->stepSeconds(0.15);
    EXPECT_TRUE(oneShots().empty()) << "still there after its clip ended";
    EXPECT_NE(SoundManager::Instance.get(), nullptr);
}

// Overlapping sounds each have an object; once one has ended, the next sound plays on it at its own
// place instead of making another.
TEST_F(SoundTest, ARestingOneShotPlaysTheNextSound) {
    ASSERT_TRUE(start());
    // Both first sounds last 0.5 s, so stepping 0.6 s is enough for each to end and come to rest.
    h->audio().lengths = [](const std::string&) { return 0.5f; };
    manager().MakeClickSound();
    manager().MakeMissSound();
    h->step();
    ASSERT_EQ(oneShots().size(), 2u) << "overlapping sounds share an object";
    h->stepSeconds(0.6);
    ASSERT_TRUE(oneShots().empty());
    // Includes the two resting objects, which stay in the world while inactive. An equal count
    // after the next sound therefore means that one of them was used again.
    const size_t roots = h->engine().roots().size();
    // The two earlier sounds were made at the origin, so finding the reused object at x = 3 proves
    // that it was moved for the new sound and did not stay where it first played.
    manager().transform().setPosition({3, 4, 0});
    manager().MakeSound(manager().switchSound, 1); // at the manager
    h->step();
    ASSERT_EQ(oneShots().size(), 1u);
    EXPECT_EQ(h->engine().roots().size(), roots) << "a new object while two rest";
    EXPECT_EQ(oneShots()[0]->transform.position().x, 3);
    EXPECT_EQ(h->audio().played.back().clip, manager().switchSound.name);
    // The reused object has to time its new clip from the beginning. This second wait of 0.6 s
    // fails if the timer runs only once in an object's life.
    h->stepSeconds(0.6);
    EXPECT_TRUE(oneShots().empty()) << "the reused one does not rest after its new clip";
}

TEST_F(SoundTest, TheCopyAReloadedMenuBringsRemovesItself) {
    ASSERT_TRUE(start());
    Ref<SoundManager> first = SoundManager::Instance;
    manager().TurnOffSound();
    // The manager survives the scene change, so leaving the menu and coming back makes the scene
    // build a second one beside it.
    h->engine().loadScene(1);
    h->step();
    h->engine().loadScene(0);
    h->step(2); // the load, then the frame whose end removes the copy
    ASSERT_EQ(h->engine().currentScene(), 0);
    EXPECT_TRUE(SoundManager::Instance == first);
    int managers = 0;
    // The comparison yields 0 or 1, so the sum is the number of root objects that carry a manager.
    // It has to be 1, or a call by name could reach two of them and sound twice.
    for (GameObject* r : h->engine().roots()) managers += r->GetComponent<SoundManager>() != nullptr;
    EXPECT_EQ(managers, 1);
    // The survivor keeps its switch, and one call still makes one sound.
    EXPECT_FALSE(manager().isSoundEnable);
    manager().TurnOnSound();
    h->call("SoundManager", "MakeClickSound");
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(SoundTest, TheSwitchWritesSoundWithoutSaving) {
    for (int stored : {1, 0}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(start({{"Sound", stored}}));
        // Two flips in a row must lead back to the start: with 1 stored the value goes to 0 and
        // then to 1 again. The explicit off and on that follow set their value whatever the
        // setting was before.
        manager().OnOffSound();
        EXPECT_EQ(h->store().getInt("Sound"), 1 - stored);
        EXPECT_EQ(manager().isSoundEnable, stored == 0);
        manager().OnOffSound();
        EXPECT_EQ(h->store().getInt("Sound"), stored);
        EXPECT_EQ(manager().isSoundEnable, stored == 1);
        manager().TurnOffSound();
        EXPECT_EQ(h->store().getInt("Sound"), 0);
        manager().TurnOnSound();
        EXPECT_EQ(h->store().getInt("Sound"), 1);
        // The count is zero only because the profile already had "Sound". An empty profile would
        // show one commit, for the defaults saved at the start.
        EXPECT_EQ(committedSaves(), 0);
    }
}

TEST_F(SoundTest, AnUnsavedSwitchReachesStorageWhenTheRunEnds) {
    // Declared outside the block below so that it is still there after the harness has gone. The
    // fixture's start() would not do here, because its backend ends together with the harness.
    std::map<std::string, int> disk;
    resources.add("scenes/menu.json", menu.dump());
    resources.add("scenes/match.json", match.dump());
    {
        game::HarnessConfig config;
        config.resources = &resources;
        config.storeBackend = std::make_unique<OutlivingBackend>(disk);
        game::Harness run(std::move(config));
        ASSERT_TRUE(run.start(0));
        // The map began empty, so this 1 is the default that the first start saved at once. It is
        // the value the later checks tell apart from the switched one.
        ASSERT_EQ(disk["Sound"], 1);
        SoundManager::Instance->OnOffSound();
        run.step();
        EXPECT_EQ(disk["Sound"], 1) << "the switch alone saves nothing";
    }
    // The harness was destroyed at the end of the block, and that is when the pending 0 was
    // committed. Within the run, a step alone left the stored value at 1.
    EXPECT_EQ(disk["Sound"], 0);
}

// ---- the switches ----

TEST_F(SoundTest, TurningSoundOffIsHeardTurningItOnIsNot) {
    // A finger on the switch, and a script's click on it: both press the Toggle, which flips and
    // then calls Click on its own object.
    for (bool byTap : {true, false}) {
        SCOPED_TRACE(byTap ? "tap" : "click");
        ASSERT_TRUE(start());
        h->step();
        auto press = [&] {
            if (byTap) {
                // The switch is anchored at a quarter of the width and half the height, which on a
                // 1920 by 1080 screen is (480, 540). The tap needs the following step to take
                // effect, while click() acts at once.
                h->tap(1920 * 0.25f, 540);
                h->step();
            } else {
                // A failed assertion here leaves only the lambda, not the test, so the checks
                // after press() still run.
                ASSERT_TRUE(h->click("SoundSwitch"));
            }
        };
        // Whether a press is heard depends on the setting it finds, not on the one it leaves
        // behind. The first finds sound on and clicks while turning it off, and the second finds
        // it off and stays silent while turning it on.
        press();
        ASSERT_EQ(played().size(), 1u);
        EXPECT_EQ(played().back().clip, "switchSound");
        EXPECT_FALSE(h->find("SoundSwitch")->GetComponent<Toggle>()->isOn);
        EXPECT_FALSE(manager().isSoundEnable);
        EXPECT_EQ(h->store().getInt("Sound"), 0);

        press();
        EXPECT_EQ(played().size(), 1u) << "the press that turns sound on must be silent";
        EXPECT_TRUE(manager().isSoundEnable);
        EXPECT_EQ(h->store().getInt("Sound"), 1);

        manager().MakeClickSound();
        EXPECT_EQ(played().size(), 2u);
    }
}

TEST_F(SoundTest, SwitchesShowTheStoredSettingBeforeTheFirstFrame) {
    struct Case {
        int stored;
        bool sceneShowsOn;
        bool shownOn;
    };
    // Only ever turned off: a switch the scene shows off stays off.
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", scene on " << c.sceneShowsOn);
        menu["objects"][1]["components"][0]["isOn"] = c.sceneShowsOn;
        ASSERT_TRUE(start({{"Sound", c.stored}}));
        h->step();
        GameObject* sw = h->find("SoundSwitch");
        EXPECT_EQ(sw->GetComponent<Toggle>()->isOn, c.shownOn);
        EXPECT_EQ(sw->GetComponent<game::SoundButton>()->isOn, c.stored == 1);
        // Setting the Toggle from code must not go through its Click. That would make a sound and
        // write the setting it was only meant to show.
        EXPECT_TRUE(played().empty()) << "showing the setting is not a click";
        EXPECT_EQ(h->store().getInt("Sound"), c.stored);
    }
}

TEST_F(SoundTest, TheMusicSwitchSwitchesTheMusicAndIsStoredUnsaved) {
    ASSERT_TRUE(start());
    h->step();
    GameObject* sw = h->find("MusicSwitch");
    EXPECT_FALSE(sw->GetComponent<Toggle>()->isOn) << "isOn false in the scene turns the switch off";
    EXPECT_TRUE(manager().isMusicEnable) << "showing the switch changes no setting";
    // The fresh profile was already saved once at the start, so later saves are measured against
    // this count and not against zero.
    const int saves = committedSaves();
    // The music follows what the switch shows and is not simply flipped. The switch stood at off
    // while the music was on, so the first press turns the switch on and leaves the music playing,
    // and only the second press stops it.
    EXPECT_TRUE(h->click("MusicSwitch"));
    EXPECT_TRUE(manager().isMusicEnable);
    EXPECT_EQ(h->store().getInt("Music"), 1);
    EXPECT_TRUE(h->click("MusicSwitch"));
    EXPECT_FALSE(manager().isMusicEnable);
    EXPECT_FALSE(sw->GetComponent<game::MusicButton>()->isOn);
    EXPECT_EQ(h->store().getInt("Music"), 0);
    EXPECT_EQ(committedSaves(), saves) << "like the sound switch, written for the next save";
    ASSERT_EQ(played().size(), 2u) << "each press clicks";

    ASSERT_TRUE(start({{"Sound", 1}, {"Music", 0}}));
    h->step();
    EXPECT_FALSE(manager().isMusicEnable);
    ASSERT_TRUE(start({{"Sound", 1}}));
    EXPECT_TRUE(manager().isMusicEnable) << "a profile from before the switch worked plays music";
}

TEST_F(SoundTest, TheEffectsVolumeScalesEverySoundAndMakesNoneAtZero) {
    struct Case {
        int stored; // -1: absent
        float scale;
    };
    // The stored volume counts in tenths and is limited to 0 to 10: 5 gives 0.5, 25 gives 1 and -3
    // gives 0. As -1 marks an absent key in this table, -3 is used for values below zero.
    for (const Case& c : {Case{-1, 1.0f}, Case{10, 1.0f}, Case{5, 0.5f}, Case{1, 0.1f}, Case{0, 0},
                          Case{25, 1.0f}, Case{-3, 0}}) {
        SCOPED_TRACE(c.stored);
        std::map<std::string, int> stored{{"Sound", 1}};
        if (c.stored != -1) stored["effectsVolume"] = c.stored;
        ASSERT_TRUE(start(stored));
        h->step();
        // The picture switch supplies a click of volume 1 and hit2 one of 0.6, so at a stored 5
        // the two records must read 0.5 and 0.3.
        EXPECT_TRUE(h->click("PictureSwitch"));
        manager().MakeHit2Sound();
        if (c.scale == 0) {
            EXPECT_TRUE(played().empty());
            EXPECT_TRUE(oneShots().empty()) << "no object is made for a sound nobody hears";
            continue;
        }
        ASSERT_EQ(played().size(), 2u);
        EXPECT_FLOAT_EQ(played()[0].volume, c.scale);
        EXPECT_FLOAT_EQ(played()[1].volume, 0.6f * c.scale) << "a quiet clip stays quieter by as much";
    }
    // A step of the volume is heard at the next sound.
    ASSERT_TRUE(start());
    manager().SetEffectsVolume(3);
    manager().MakeHit1Sound();
    ASSERT_EQ(played().size(), 1u);
    EXPECT_FLOAT_EQ(played()[0].volume, 0.3f);
    EXPECT_EQ(h->store().getInt("effectsVolume"), 3);
}

TEST_F(SoundTest, TheTwoPictureButtonSwapsPicturesWithAClick) {
    ASSERT_TRUE(start());
    h->step();
    GameObject* b = h->find("PictureSwitch");
    auto* image = b->GetComponent<Image>();
    EXPECT_TRUE(h->click("PictureSwitch"));
    EXPECT_EQ(image->picture.name, "sound_off");
    EXPECT_FALSE(b->GetComponent<game::TogleButton>()->isOn);
    // Muted between the two presses, so the second must still change the picture and isOn but add
    // nothing to the played list.
    manager().TurnOffSound();
    EXPECT_TRUE(h->click("PictureSwitch"));
    EXPECT_EQ(image->picture.name, "sound_on");
    ASSERT_EQ(played().size(), 1u) << "a click, and none while sound is off";
    EXPECT_EQ(played()[0].clip, "switchSound");
}

TEST_F(SoundTest, SwitchesWithoutTheirWidgetsSayWhatIsMissing) {
    // Each replacement takes away what the component depends on. The sound switch loses its
    // Toggle, and the picture switch loses its Image and also has one picture where two are
    // needed, so it has two complaints to log.
    menu["objects"][1]["components"] = nlohmann::json::parse(R"([{"type": "SoundButton"}])");
    menu["objects"][3]["components"] =
        nlohmann::json::parse(R"([{"type": "TogleButton", "states": ["picture:a"]}])");
    ASSERT_TRUE(start({{"Sound", 0}}));
    h->step();
    EXPECT_TRUE(h->log().contains("SoundSwitch: SoundButton needs a Toggle on the same object"));
    EXPECT_TRUE(h->log().contains("PictureSwitch: TogleButton needs an Image on the same object"));
    EXPECT_TRUE(h->log().contains("PictureSwitch: TogleButton.states needs two pictures (on, off), has 1"));
    h->call("SoundSwitch", "Click");
    // Pressed twice so that both states are passed through, including the one whose picture does
    // not exist. Neither press may fail.
    h->call("PictureSwitch", "Click");
    h->call("PictureSwitch", "Click");
    EXPECT_FALSE(manager().isSoundEnable) << "with no switch to read, the setting stays";
}

// ---- sounds from animations ----

TEST_F(SoundTest, AnimationHelpersPlayTheirClipsThroughTheManager) {
    struct Case {
        const char* op;
        const char* clip;
        bool atManager;
    };
    // The names on the helpers do not all match the manager's or their clip: MakeFenwispSound
    // plays "lighting" and MakeSwordSound1 plays "sword". MakeThrowSound is the only one heard at
    // the manager's position.
    const Case cases[] = {
        {"MakeSwordSound", "sword", false},
        {"MakeLightingSound", "lighting", false},
        {"MakeSealSound", "sealSound", false},
        {"MakeFireSound", "fire", false},
        {"MakeMissSound", "miss", false},
        {"MakeFenwispSound", "lighting", false},
        {"MakeBlastSound", "blast", false},
        {"MakeTeleport2Sound", "teleport2", false},
        {"MakeOrvelSound", "orvel", false},
        {"MakeThrowSound", "miss", true},
        {"MakeSmallBlastSound", "smallBlast", false},
        {"MakeDiabaySound", "diabaySound", false},
        {"MakeAuraSound", "auraSound", false},
        {"MakeLightingCharge", "lightingCharge", false},
        {"MakeBigbangSound", "bigbangSound", false},
        {"MakeBomb1Sound", "bomb1", false},
        {"MakeBomb2Sound", "bomb2", false},
        {"MakeClickGrellSound", "clickGrell", false},
        {"MakeBlockSound", "block", false},
        {"MakeOrvelChargeSound", "orvel_charge", false},
        {"MakeMassCharge", "massCharge", false},
        {"MakeExplosionSound2", "explosion2", false},
        {"MakeKiExplosionSound", "kiExplosion", false},
        {"MakeMiniExplosionSound", "miniBombExplosion", false},
        {"MakeSBCFireSound", "sbcFire", false},
        {"MakeScatterBeamSound", "scatterBeam", false},
        {"MakeSmallBlastSound2", "smallBlast2", false},
        {"MakeTelekinesisFireSound", "telekinesisFire", false},
        {"MakeSwordSound1", "sword", false},
    };
    ASSERT_TRUE(start({}, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        size_t before = played().size();
        // One receiver each: the two helpers share no operation name.
        ASSERT_EQ(h->engine().sendMessage(*h->find("Fighter"), c.op), 1);
        ASSERT_EQ(played().size(), before + 1);
        EXPECT_EQ(played().back().clip, c.clip);
        EXPECT_FLOAT_EQ(played().back().volume, 1);
        EXPECT_FLOAT_EQ(oneShots().back()->transform.position().x, c.atManager ? kManagerAt.x : 0);
    }
}

TEST_F(SoundTest, AHelperWithoutAManagerIsSilentAndSaysSoOnce) {
    // Removing the first object moves the others down by one, so the indices used elsewhere for
    // the switches no longer fit in this test.
    menu["objects"].erase(0);
    ASSERT_TRUE(start({}, 1));
    // Three rounds call each helper three times, so a helper that complained on every call would
    // give six lines in all instead of two.
    for (int i = 0; i < 3; ++i) {
        h->call("Fighter", "MakeSwordSound");
        h->call("Fighter", "MakeSwordSound1");
    }
    EXPECT_TRUE(played().empty());
    int said = 0;
    for (const std::string& line : h->log().lines)
        said += line.rfind("Fighter:", 0) == 0 && line.find("finds no SoundManager") != std::string::npos;
    EXPECT_EQ(said, 2) << "once per helper";
}

// ---- the audio source ----

// Remembers where each sound was played from.
class PlacedAudio : public Audio {
public:
    // Only "long" has a length, so a result of 2.5 shows that the source passed its own clip's
    // name along.
    float clipLength(const std::string& clip) override { return clip == "long" ? 2.5f : 0; }
    void play(const std::string& clip, float volume, Vec3 position) override {
        played.push_back({clip, volume, position});
    }
    struct Played {
        std::string clip;
        float volume;
        Vec3 at;
    };
    std::vector<Played> played;
};

// Puts the recorder in place of the engine's audio, so the source is tested on its own, with
// neither the harness nor a SoundManager around it.
struct AudioSourceTest : testing_support::EngineFixture {
    AudioSourceTest() {
        TypeRegistry::global().add<AudioSource>();
        services.audio = &placed;
    }
    PlacedAudio placed;
};

TEST_F(AudioSourceTest, PlaysItsClipFromItsWorldPosition) {
    GameObject* parent = make("Parent");
    // The parent at (10, 1) and the child's local offset (2, 0) give a world position of (12, 1).
    // A source that used its local position would report x = 2.
    parent->transform.setPosition({10, 1, 0});
    GameObject* child = make("Child", parent);
    child->transform.setLocalPosition({2, 0, 0});
    auto* source = child->AddComponent<AudioSource>();
    source->clip = ClipRef{"long"};
    source->volume = 0.25f;
    source->Play();
    ASSERT_EQ(placed.played.size(), 1u);
    EXPECT_EQ(placed.played[0].clip, "long");
    EXPECT_FLOAT_EQ(placed.played[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(placed.played[0].at.x, 12);
    EXPECT_FLOAT_EQ(placed.played[0].at.y, 1);
    EXPECT_FLOAT_EQ(source->clipLength(), 2.5f);

    // Without a clip, Play must not reach the audio at all, so the list stays at the one entry
    // from before.
    source->clip = ClipRef{};
    source->Play();
    EXPECT_EQ(placed.played.size(), 1u);
    EXPECT_FLOAT_EQ(source->clipLength(), 0);
}

} // namespace
