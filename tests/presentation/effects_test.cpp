// The effects and pickups of a match: which entry of the effect lists each operation takes, where
// and how an effect is placed, how long it lives, where pickups land, and what bad settings say.
// Driven through the harness on small scenes of our own; the last test loads the shipped data.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "presentation/background_script.h"
#include "presentation/effects_helper.h"
#include "presentation/floating_scripts.h"

using namespace engine;
using game::SpecialEffectsHelper;

namespace {

// Scene and template text names these components by type, so they must be in the global registry
// before a harness loads any. The fixture calls this for each test, and the shipped data test,
// which has no fixture, calls it itself.
void registerEffectTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<SpecialEffectsHelper>();
    r.add<game::FloatingScriptC>();
    r.add<game::BackgroundScript>();
}

// fx<i> lives 0.2 + 0.1 i seconds and has a second renderer on a child, in a layer of its own.
std::string effectTemplate(const std::string& name, float lifetime) {
    // The root's renderer and the child's start in different layers, neither of them the effect
    // layer, so the layer test can tell that both were moved.
    return R"({"name": ")" + name + R"(", "components": [
                {"type": "ParticleSystem", "startLifetime": )" +
           std::to_string(lifetime) + R"(},
                {"type": "Renderer", "layer": "Default"}],
              "children": [{"name": "Glow", "components": [{"type": "Renderer", "layer": "Glow"}]}]})";
}

struct EffectsTest : ::testing::Test {
    EffectsTest() {
        registerEffectTypes();
        // Six entries, living 0.2 to 0.7 s. With N = 6 the random hits are entries 0 to 1, the
        // sword skill takes entry 4 and dust entry 5; adding an entry here and in the scene would
        // shift all of these expectations.
        for (int i = 0; i < 6; ++i)
            add("fx" + std::to_string(i), effectTemplate("Fx" + std::to_string(i), 0.2f + 0.1f * i));
        add("skill0", effectTemplate("Skill0", 0.3f));
        add("skill1", effectTemplate("Skill1", 0.3f));
        // The longest lifetime is a child's; the bare one has no particles at all.
        add("fx_long", R"({"name": "Long", "components": [{"type": "ParticleSystem", "startLifetime": 0.3}],
            "children": [{"name": "Trail",
                          "components": [{"type": "ParticleSystem", "startLifetime": 0.8}]}]})");
        add("fx_bare", R"({"name": "Bare", "components": [{"type": "Renderer"}]})");
        // The coin sparkles for 1.5 s and goes with it; the others wait for their own components.
        add("coin", R"({"name": "Coin", "components": [{"type": "Renderer"},
            {"type": "ParticleSystem", "startLifetime": 1.5}]})");
        for (const char* p : {"health", "mana", "weapon"})
            add(p, std::string(R"({"name": ")") + p + R"(", "components": [{"type": "Renderer"}]})");
        // The helper must stay the first object and the enemy the second, because helperSettings()
        // and the test without a box reach them by index. The enemy's turn, depth and box offset
        // are all chosen to be non-zero, so that ignoring any one of them shows in the expected
        // position.
        scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Effects", "components": [{"type": "SpecialEffectsHelper",
                "effects": ["template:fx0", "template:fx1", "template:fx2", "template:fx3", "template:fx4",
                            "template:fx5"],
                "skillEffect": ["template:skill0", "template:skill1"],
                "coin": "template:coin", "health": "template:health", "mana": "template:mana",
                "weapon": "template:weapon"}]},
            {"name": "Enemy", "tag": "Enemy", "position": [4, 1, 3], "rotation": [0, 180, 0], "components": [
                {"type": "Rigidbody2D", "bodyType": "kinematic"},
                {"type": "BoxCollider2D", "isTrigger": true, "offset": [0.5, 0.9], "size": [1, 1.8]}]}]})");
    }

    void add(const std::string& name, const std::string& text) {
        resources.add("templates/" + name + ".json", text);
    }
    // Edits count only before start(), which writes the scene out as text; a later change does not
    // reach the running harness.
    nlohmann::json& helperSettings() { return scene["objects"][0]["components"][0]; }

    // Writes the scene as it stands now and runs it in a new harness, so a test can change
    // settings and call this again. The old harness is destroyed by the assignment, before the new
    // one starts; pointers into the old one are dead after that.
    bool start() {
        resources.add("scenes/menu.json", scene.dump());
        game::HarnessConfig config;
        config.resources = &resources;
        h = std::make_unique<game::Harness>(std::move(config));
        return h->start(0);
    }

    // Dereferences the current instance, so it is valid only after start() and while a helper is
    // in play.
    SpecialEffectsHelper& fx() { return *SpecialEffectsHelper::Instance.get(); }
    GameObject* enemy() { return h->find("Enemy"); }
    // Template names in the order of the trace's spawn lines. An effect taken from the pool adds
    // no such line, so a growing list means a copy was really built.
    std::vector<std::string> spawnedTemplates() {
        std::vector<std::string> out;
        for (const auto& l : h->trace().ofKind("spawn")) out.push_back(l["template"].get<std::string>());
        return out;
    }
    // A new object joins the end of the root list, so this finds what the last call built. It does
    // not serve for a reused copy, which was already among the roots.
    GameObject* newest() { return h->engine().roots().back(); }

    // Declared before h, so it is destroyed after it: the harness holds a pointer to these
    // resources.
    MemoryResources resources;
    nlohmann::json scene;
    std::unique_ptr<game::Harness> h;
};

// Compares each axis on its own, so a failure shows which one is off; the caller's trace tells
// which case it belongs to.
void expectAt(Vec3 got, Vec3 want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST_F(EffectsTest, EachOperationTakesItsEntryOfTheLists) {
    struct Case {
        const char* what;
        std::function<void()> call;
        // Checked as an exact set: an entry never drawn fails the case just as a foreign one does.
        std::set<std::string> takes; // every one of them, and nothing else, over many calls
    };
    ASSERT_TRUE(start());
    const Case cases[] = {
        {"random hit: only entries 0 to N-5", [&] { fx().GenRandomEffect(enemy()); }, {"fx0", "fx1"}},
        {"random skill hit: any of skillEffect",
         [&] { fx().GenRandomSkillEffect(enemy()); },
         {"skill0", "skill1"}},
        {"sword skill: N-2", [&] { fx().GenSwordSkillEffect(enemy()); }, {"fx4"}},
        {"dust: N-1",
         [&] {
             fx().DustEffect({0, 0, 0}, {0, 0, 0});
         },
         {"fx5"}},
        {"a hit by number",
         [&] {
             fx().HitEffect(3, {0, 0, 0}, {0, 0, 0});
         },
         {"fx3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t before = spawnedTemplates().size();
        // No time passes between the calls, so no effect can end and be reused. That is why the
        // trace must grow by exactly 200 spawns.
        for (int i = 0; i < 200; ++i) c.call();
        std::vector<std::string> made = spawnedTemplates();
        ASSERT_EQ(made.size(), before + 200);
        std::map<std::string, int> count;
        // Counting starts at the old length, which leaves out what earlier cases spawned.
        for (size_t i = before; i < made.size(); ++i) ++count[made[i]];
        std::set<std::string> seen;
        for (const auto& [name, n] : count) seen.insert(name);
        EXPECT_EQ(seen, c.takes);
        for (const auto& [name, n] : count)
            EXPECT_GT(n, 200 / int(c.takes.size()) / 2) << name << " too rare";
        h->step();
    }
}

TEST_F(EffectsTest, EffectsLieFlatAtDepthZeroInTheEffectLayerAndOnAnEnemyAtItsBoxCentre) {
    ASSERT_TRUE(start());
    // The enemy faces left: its box offset is mirrored, so the centre is left of its position.
    const Vec3 enemyCentre{3.5f, 1.9f, 0};
    struct Case {
        const char* what;
        std::function<void()> call;
        // For the enemy at (4, 1, 3), turned by 180 with a box offset of (0.5, 0.9), this is x = 4
        // - 0.5 = 3.5 and y = 1 + 0.9 = 1.9, with the depth of 3 replaced by 0.
        Vec3 at;
        // An effect placed on the enemy takes over the enemy's own turn; the others take the
        // angles they were given.
        float yaw;
    };
    const Case cases[] = {
        {"a hit given depth 5",
         [&] {
             fx().HitEffect(2, {1, 2, 5}, {0, 0, 0});
         },
         {1, 2, 0},
         0},
        {"dust given depth -7, turned",
         [&] {
             fx().DustEffect({-3, 0.5f, -7}, {0, 180, 0});
         },
         {-3, 0.5f, 0},
         180},
        {"random hit on the enemy", [&] { fx().GenRandomEffect(enemy()); }, enemyCentre, 180},
        {"skill hit on the enemy", [&] { fx().GenRandomSkillEffect(enemy()); }, enemyCentre, 180},
        {"sword skill on the enemy", [&] { fx().GenSwordSkillEffect(enemy()); }, enemyCentre, 180},
        {"straight from a template",
         [&] {
             SpecialEffectsHelper::instantiate(h->engine(), TemplateRef{"fx0"}, {7, -1, 2}, {0, 0, 0});
         },
         {7, -1, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        GameObject* e = newest();
        // Objects written in the scene are no template's copies, so a name here shows that the
        // newest root is the effect and not the enemy or the helper.
        ASSERT_NE(e->templateName(), "");
        expectAt(e->transform.position(), c.at);
        EXPECT_FLOAT_EQ(e->transform.eulerAngles().y, c.yaw);
        std::vector<Renderer*> renderers = e->GetComponentsInChildren<Renderer>(true);
        // The root's renderer and the one on its Glow child; both must have left the layers their
        // template gave them.
        ASSERT_EQ(renderers.size(), 2u);
        for (Renderer* r : renderers) EXPECT_EQ(r->layer, "SkillEffect") << r->gameObject().path();
    }
}

// Gone from play: destroyed, or put aside for the next effect of its template.
bool inPlay(const Ref<GameObject>& effect) { return effect && effect->activeSelf(); }

TEST_F(EffectsTest, AnEffectGoesWhenItsLongestParticleLifetimeEnds) {
    ASSERT_TRUE(start());
    h->stepSeconds(0.5); // not at time zero, so the wait is measured from the call
    // Held by Ref and not by plain pointer, because the object may be destroyed while the test
    // still asks about it.
    Ref<GameObject> lasting = SpecialEffectsHelper::instantiate(h->engine(), TemplateRef{"fx_long"}, {}, {});
    Ref<GameObject> bare = SpecialEffectsHelper::instantiate(h->engine(), TemplateRef{"fx_bare"}, {}, {});
    // A second copy of the same bare template gives the warning a second chance to appear, which
    // the count of 1 at the end rules out.
    SpecialEffectsHelper::instantiate(h->engine(), TemplateRef{"fx_bare"}, {}, {});
    // Counted from the call, this is 0.75 s: past the root's 0.3 s but short of the child's 0.8 s.
    // The next steps reach 0.85 s, then 0.95 s and 1.05 s, on either side of the 1 s a bare effect
    // gets.
    h->stepSeconds(0.75);
    EXPECT_TRUE(inPlay(lasting)) << "gone with the shorter lifetime of its root";
    h->stepSeconds(0.1);
    EXPECT_FALSE(inPlay(lasting)) << "outlived its child's 0.8 s";
    h->stepSeconds(0.1);
    EXPECT_TRUE(inPlay(bare));
    h->stepSeconds(0.1);
    EXPECT_FALSE(inPlay(bare)) << "an effect without particles goes after 1 s";
    int said = 0;
    for (const std::string& line : h->log().lines)
        said += line.find("\"fx_bare\" has no ParticleSystem") != std::string::npos;
    EXPECT_EQ(said, 1) << "once per template";
}

TEST_F(EffectsTest, PickupsLandAtHeightPointFourUnrotated) {
    struct Case {
        const char* what;
        // A pointer to the member function, since the four operations share one signature; the
        // call below applies it to the current helper.
        void (SpecialEffectsHelper::*gen)(Vec3);
        const char* templ;
    };
    const Case cases[] = {
        {"coin", &SpecialEffectsHelper::GenCoin, "coin"},
        {"health", &SpecialEffectsHelper::GenHealth, "health"},
        {"mana", &SpecialEffectsHelper::GenMana, "mana"},
        {"weapon", &SpecialEffectsHelper::GenWeapon, "weapon"},
    };
    ASSERT_TRUE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One point lies above the landing height and one below it, so the height is seen to be
        // replaced, not merely capped. The depth of 1.5 is kept, unlike that of an effect, which
        // is flattened to 0.
        for (Vec3 from : {Vec3{3, 7, 0}, Vec3{-2, -5, 1.5f}}) {
            (fx().*c.gen)(from);
            GameObject* p = newest();
            EXPECT_EQ(p->templateName(), c.templ);
            expectAt(p->transform.position(), {from.x, 0.4f, from.z});
            expectAt(p->transform.eulerAngles(), {0, 0, 0});
        }
    }
    // No step has run since the pickups were made, so the times below count from their creation.
    Ref<GameObject> coin = h->find("Coin");
    Ref<GameObject> health = h->find("health");
    // The coin's particles live 1.5 s: it is still there at 1.45 s and gone at 1.55 s.
    h->stepSeconds(1.45);
    EXPECT_TRUE(coin);
    h->stepSeconds(0.1);
    EXPECT_FALSE(coin) << "a pickup that sparkles goes with its sparkle";
    h->stepSeconds(2);
    EXPECT_TRUE(health) << "a pickup without one waits for its own components";
}

TEST_F(EffectsTest, BadSettingsAndCallsAreLoggedAndMakeNothing) {
    struct Case {
        const char* what;
        // Runs on the scene's text before the harness starts, so the helper loads the bad setting
        // as it would from a data file.
        std::function<void(nlohmann::json&)> settings;
        // Takes the fixture as an argument and looks up the helper and the enemy only when called,
        // because each case starts its own harness after this table is built.
        std::function<void(EffectsTest&)> call;
        const char* said;
    };
    // The inner function copies the list of names, since it is called after effects() has
    // returned.
    auto effects = [](std::vector<const char*> names) {
        return [names](nlohmann::json& s) {
            s["effects"] = nlohmann::json::array();
            for (const char* n : names) s["effects"].push_back(n);
        };
    };
    auto keep = [](nlohmann::json&) {};
    const Case cases[] = {
        {"too few effects for a random hit",
         effects({"template:fx0", "template:fx1", "template:fx2", "template:fx3"}),
         [](EffectsTest& t) { t.fx().GenRandomEffect(t.enemy()); },
         "needs at least 5 effects (the hits, two spare, "
         "sword, dust), has 4"},
        {"a hit past the end", keep, [](EffectsTest& t) { t.fx().HitEffect(6, {}, {}); },
         "HitEffect wants effects[6], but effects holds 6"},
        {"a negative hit", keep, [](EffectsTest& t) { t.fx().HitEffect(-1, {}, {}); }, "wants effects[-1]"},
        {"dust from no effects", effects({}), [](EffectsTest& t) { t.fx().DustEffect({}, {}); },
         "DustEffect wants effects[-1], but effects holds 0"},
        {"a sword from one effect", effects({"template:fx0"}),
         [](EffectsTest& t) { t.fx().GenSwordSkillEffect(t.enemy()); },
         "GenSwordSkillEffect wants effects[-1], but effects holds 1"},
        {"no skill effects", [](nlohmann::json& s) { s["skillEffect"] = nlohmann::json::array(); },
         [](EffectsTest& t) { t.fx().GenRandomSkillEffect(t.enemy()); }, "skillEffect is empty"},
        {"no enemy", keep, [](EffectsTest& t) { t.fx().GenRandomEffect(nullptr); },
         "GenRandomEffect was given no enemy"},
        {"an unfilled entry", [](nlohmann::json& s) { s["effects"][5] = nullptr; },
         [](EffectsTest& t) { t.fx().DustEffect({}, {}); }, "an empty effect template"},
        {"no coin template", [](nlohmann::json& s) { s.erase("coin"); },
         [](EffectsTest& t) {
             t.fx().GenCoin({3, 7, 0});
         },
         "Effects: SpecialEffectsHelper.coin names no template"},
    };
    // Each case starts from this copy; without it the damage done by one case would still be there
    // in the next.
    const nlohmann::json original = scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = original;
        c.settings(helperSettings());
        ASSERT_TRUE(start());
        // Taken after the start and before the call, so the comparison at the end sees only what
        // the call added. With the log of a new harness, the expected text cannot come from an
        // earlier case either.
        size_t roots = h->engine().roots().size();
        c.call(*this);
        EXPECT_TRUE(h->log().contains(c.said)) << "log lacks: " << c.said;
        EXPECT_EQ(h->engine().roots().size(), roots);
    }
}

TEST_F(EffectsTest, AnEnemyWithoutABoxGetsItsEffectAtItsPosition) {
    // Removes every component of the enemy, the box among them. The effect then falls back to the
    // position itself, (4, 1), again at depth 0.
    scene["objects"][1]["components"] = nlohmann::json::array();
    ASSERT_TRUE(start());
    fx().GenRandomEffect(enemy());
    // The mirrored offset must not show here: x stays 4, where the box centre would give 3.5.
    expectAt(newest()->transform.position(), {4, 1, 0});
    EXPECT_TRUE(h->log().contains("Enemy: SpecialEffectsHelper.GenRandomEffect finds no BoxCollider2D"));
}

TEST_F(EffectsTest, EachMatchSceneHelperTakesOverAndASecondInTheSameSceneDoesNot) {
    // The extra braces matter: they make "components" a list holding one object, not an object
    // itself. This second helper has no settings at all, so any effect or pickup it was asked for
    // would find no template.
    scene["objects"].push_back(
        {{"name", "MoreEffects"}, {"components", {{{"type", "SpecialEffectsHelper"}}}}});
    ASSERT_TRUE(start());
    // A Ref to the helper itself, not to the static slot: it turns empty when that object is
    // destroyed, while Instance moves on to the reloaded scene's helper.
    Ref<SpecialEffectsHelper> first = SpecialEffectsHelper::Instance;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name, "Effects");
    h->engine().reloadScene();
    h->step();
    ASSERT_TRUE(SpecialEffectsHelper::Instance);
    EXPECT_FALSE(first) << "the old scene's helper is gone";
    EXPECT_EQ(SpecialEffectsHelper::Instance->gameObject().name, "Effects");
    // Making a coin proves that the filled helper is the one in charge, since the bare one names
    // no coin template.
    fx().GenCoin({0, 0, 0});
    EXPECT_EQ(newest()->templateName(), "coin");
}

// ---- the pool of copies ----

int effectLines(game::Harness& h, const std::string& what, const std::string& templateName) {
    int n = 0;
    // Both the action and the template must match; each matching trace line adds 1.
    for (const auto& l : h.trace().ofKind("effect")) n += l["what"] == what && l["template"] == templateName;
    return n;
}

TEST_F(EffectsTest, AFinishedEffectIsPutAsideAndTheNextOfItsTemplateTakesItAndPlaysFromTheStart) {
    ASSERT_TRUE(start());
    Ref<GameObject> first = fx().HitEffect(0, {1, 2, 0}, {0, 0, 0}); // fx0 lives 0.2 s
    Ref<GameObject> other = fx().HitEffect(1, {1, 2, 0}, {0, 0, 0}); // fx1 lives 0.3 s
    // 0.25 s lies between the two lifetimes, so the first effect has ended while the second is
    // still playing.
    h->stepSeconds(0.25);
    ASSERT_TRUE(first) << "put aside, not destroyed";
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(inPlay(other));
    EXPECT_EQ(effectLines(*h, "putAside", "fx0"), 1);
    // Putting a copy aside must not pass through destruction, or there would be nothing to reuse.
    EXPECT_TRUE(h->trace().ofKind("destroy").empty());

    const size_t spawned = spawnedTemplates().size();
    // Position, depth and turn all differ from the first call, so a reused copy that kept its old
    // placing would be caught. The depth of 4 is flattened to 0 as for a new effect.
    GameObject* again = fx().HitEffect(0, {-3, 1, 4}, {0, 180, 0});
    EXPECT_EQ(again, first.get()) << "the resting copy, not a new one";
    EXPECT_EQ(spawnedTemplates().size(), spawned);
    EXPECT_EQ(effectLines(*h, "reused", "fx0"), 1);
    ASSERT_TRUE(inPlay(first));
    expectAt(again->transform.position(), {-3, 1, 0});
    EXPECT_FLOAT_EQ(again->transform.eulerAngles().y, 180);
    // Checked before any step, so the age must be exactly 0: without a restart, the copy would
    // come back with its burst already spent.
    for (ParticleSystem* p : again->GetComponentsInChildren<ParticleSystem>(true))
        EXPECT_FLOAT_EQ(p->age(), 0) << "its burst starts again";
    for (Renderer* r : again->GetComponentsInChildren<Renderer>(true)) {
        EXPECT_TRUE(r->isActiveAndEnabled()) << r->gameObject().path();
        EXPECT_EQ(r->layer, "SkillEffect");
    }
    // The first copy is in play again, so this call must find or build another one; handing out
    // the same one would cut short the effect on screen.
    EXPECT_NE(fx().HitEffect(0, {}, {}), first.get()) << "a copy in play is not taken twice";
    // 0.15 s after the reuse is 0.40 s after the first launch, so an end time left over from the
    // first run would already have removed it. The next 0.1 s brings it to 0.25 s, past its 0.2 s.
    h->stepSeconds(0.15);
    EXPECT_TRUE(inPlay(first)) << "its whole lifetime again, counted from the reuse";
    h->stepSeconds(0.1);
    EXPECT_FALSE(inPlay(first));
}

TEST_F(EffectsTest, TheCopiesGoWithTheSceneAndTheNextSceneBuildsItsOwn) {
    ASSERT_TRUE(start());
    Ref<GameObject> resting = fx().HitEffect(0, {}, {});
    h->stepSeconds(0.25);
    // One copy is resting and one is playing at the reload, so both states are seen to go with the
    // scene.
    Ref<GameObject> playing = fx().HitEffect(1, {}, {});
    ASSERT_TRUE(resting);
    ASSERT_FALSE(resting->activeSelf());
    h->engine().reloadScene();
    h->step();
    EXPECT_FALSE(resting);
    EXPECT_FALSE(playing);
    // Counted after the reload, so the one new spawn below can only be the copy built for the new
    // scene.
    const size_t spawned = spawnedTemplates().size();
    ASSERT_NE(fx().HitEffect(0, {}, {}), nullptr);
    EXPECT_EQ(spawnedTemplates().size(), spawned + 1) << "nothing is reused across scenes";
}

TEST_F(EffectsTest, WithoutAHelperInPlayEffectsAreDestroyedAsBefore) {
    ASSERT_TRUE(start());
    Ref<GameObject> resting = fx().HitEffect(0, {}, {});
    h->stepSeconds(0.25);
    Ref<GameObject> playing = fx().HitEffect(1, {}, {}); // lives 0.3 s
    // Switching off the helper's object takes it out of play without destroying the scene, so the
    // effects' fate depends on the helper alone.
    h->find("Effects")->setActive(false);
    h->step();
    EXPECT_FALSE(resting) << "a helper out of play keeps nothing aside";
    ASSERT_TRUE(inPlay(playing)) << "an effect in play finishes";
    // The static call needs no helper: it still builds the effect, which then has no pool to
    // return to and is destroyed at its end.
    Ref<GameObject> unowned = SpecialEffectsHelper::instantiate(h->engine(), TemplateRef{"fx0"}, {}, {});
    ASSERT_TRUE(unowned);
    // Long enough for both: the effect in play had its 0.3 s partly used by the step above, and
    // the new one lives 0.2 s.
    h->stepSeconds(0.3);
    EXPECT_FALSE(playing);
    EXPECT_FALSE(unowned);
}

// ---- the shipped data ----

TEST(ShippedEffects, EveryEffectHasALifetimeAndEveryPickupBobs) {
    registerEffectTypes();
    // No scenario is started and no resources are passed, so the templates come from the harness's
    // own default data.
    game::Harness h;
    const char* effects[] = {"effect_hit1",    "effect_hit2",    "effect_hit3",
                             "effect_unused1", "effect_unused2", "effect_sword",
                             "effect_dust",    "effect_skill1",  "effect_skill2"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        GameObject* e =
            SpecialEffectsHelper::instantiate(h.engine(), TemplateRef{name}, {0, 0, 0}, {0, 0, 0});
        ASSERT_NE(e, nullptr);
        auto particles = e->GetComponentsInChildren<ParticleSystem>(true);
        ASSERT_FALSE(particles.empty());
        for (ParticleSystem* p : particles) {
            // The helper counts an effect's time from its longest particle lifetime, so each
            // system here needs one above zero.
            EXPECT_GT(p->startLifetime, 0);
            EXPECT_LT(p->startLifetime, 2) << "an effect that lingers clutters the fight";
        }
        auto renderers = e->GetComponentsInChildren<Renderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (Renderer* r : renderers) EXPECT_FALSE(r->picture.empty());
    }
    for (const char* name : {"pickup_coin", "pickup_health", "pickup_mana", "pickup_weapon"}) {
        SCOPED_TRACE(name);
        // Built by the engine and not by the helper, because only the template's own components
        // are checked here, not where a pickup lands.
        GameObject* p = h.engine().instantiate(TemplateRef{name}, {0, 0, 0});
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->GetComponent<game::FloatingScriptC>(), nullptr);
        ASSERT_NE(p->GetComponent<Renderer>(), nullptr);
        EXPECT_FALSE(p->GetComponent<Renderer>()->picture.empty());
    }
    GameObject* piece = h.engine().instantiate(TemplateRef{"background_piece"}, {0, 0, 0});
    ASSERT_NE(piece, nullptr);
    auto* bg = piece->GetComponent<game::BackgroundScript>();
    ASSERT_NE(bg, nullptr);
    EXPECT_GE(bg->sprites.size(), 4u);
    ASSERT_TRUE(bg->renderer);
    // The bounds hold half the size, so doubling gives the full width that is compared.
    EXPECT_GT(bg->renderer->bounds().half.x * 2, 25.2f)
        << "a piece is wider than the widest view (21:9), so the pieces kept always cover the screen";
    // Asked last, so it covers every template loaded above, including errors that still left an
    // object behind.
    EXPECT_TRUE(h.engine().dataErrors().empty());
}

} // namespace
