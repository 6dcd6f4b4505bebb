// The looks of the dashing skill 2 (SkillFastMove) of the eighteen fighters that dash with it:
// each wears a look no other fighter wears, which shows only while it dashes and a moment after,
// is drawn behind the fighter (away from the way it runs) whichever way it is cast, whooshes with
// its own clip and names itself in the trace; an unknown look is a data error naming the file and
// the field, and the dash still strikes without it; the gallery shows every look both ways. And
// two faults of the dash mended with its looks: it struck behind the pause panel, and a defeat in
// the middle of it never ended it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/common/assets_folder.h"
#include "platform/camera.h"
#include "platform/native/directory_resources.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/dash_motes.h"
#include "presentation/draw/dash_painter.h"
#include "skills/fast_move_look.h"
#include "skills/skill_scripts.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

const int kDashers[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 14, 15, 16, 17, 18, 19, 20, 21};

struct Drawn {
    size_t shapes = 0;
    float meanX = 0; // of every corner drawn, pixels from the fighter (+: ahead of a dash right)
};

// The look's renderer painted as the frame paints it, 40 pixels to the unit.
Drawn paintLook(const Renderer& r, float fighterX) {
    ShapeBatch batch;
    const Box world = r.bounds();
    constexpr float kScale = 40;
    const Vec2 centre{960, 540};
    EXPECT_TRUE(paintDash(batch, r, Box{centre, world.half * kScale}, float(r.engine().time.time)));
    Drawn d;
    d.shapes = batch.vertexCount() / 4;
    const float fighterPx = centre.x + (fighterX - world.center.x) * kScale;
    for (size_t i = 0; i < batch.vertexCount(); ++i) d.meanX += batch.vertices()[i].position.x - fighterPx;
    if (batch.vertexCount() > 0) d.meanX /= float(batch.vertexCount());
    return d;
}

bool traced(SkillMatch& m, const std::string& look, const char* side) {
    for (const auto& l : m.h.trace().lines())
        if (l.value("ev", "") == "directionalSkill" && l.value("skill", "") == "SkillFastMove" &&
            l.value("look", "") == look && l.value("side", "") == side)
            return true;
    return false;
}

bool played(SkillMatch& m, size_t from, std::string_view clip) {
    const auto& sounds = m.h.audio().played;
    for (size_t i = from; i < sounds.size(); ++i)
        if (sounds[i].clip == clip) return true;
    return false;
}

TEST(DashLooks, EachDashersLookIsItsOwnAndShowsBehindItsRunEitherWayThenGoes) {
    std::set<std::string> worn;
    for (int fighter : kDashers) {
        SCOPED_TRACE("fighter " + std::to_string(fighter));
        SkillMatch m;
        ASSERT_TRUE(m.start(fighter, "skills"));
        auto* dash = m.fighter().gameObject().GetComponent<SkillFastMove>();
        ASSERT_NE(dash, nullptr);
        const FastMoveLookInfo* look = findFastMoveLook(dash->look);
        ASSERT_NE(look, nullptr) << "\"" << dash->look << "\" is no look";
        EXPECT_TRUE(worn.insert(dash->look).second) << dash->look << " is another fighter's look too";
        GameObject* shown = m.h.find(m.fighter().gameObject().path() + "/Skill2Look");
        ASSERT_NE(shown, nullptr);
        const Renderer* renderer = shown->GetComponent<Renderer>();
        ASSERT_TRUE(renderer && renderer->picture.name == look->picture);
        EXPECT_FALSE(renderer->isActiveAndEnabled()) << "nothing shows before a dash";
        for (const char* side : {"right", "left"}) {
            SCOPED_TRACE(side);
            const float ahead = std::string(side) == "right" ? 1.0f : -1.0f;
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(0.3);
            m.readyAll();
            const size_t sounds = m.h.audio().played.size();
            ASSERT_TRUE(m.press(ahead > 0 ? "Skill2Right" : "Skill2Left"));
            m.h.stepSeconds(0.15);
            ASSERT_TRUE(dash->isSkillMoving) << "a moment into the dash";
            EXPECT_TRUE(renderer->isActiveAndEnabled());
            const Drawn d = paintLook(*renderer, m.fighter().transform().position().x);
            EXPECT_GT(d.shapes, 20u);
            EXPECT_LT(d.meanX * ahead, -10) << "the trail streams behind the fighter";
            EXPECT_TRUE(traced(m, dash->look, side));
            EXPECT_TRUE(played(m, sounds, look->whoosh)) << "its own whoosh";
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(FastMoveLook::kLinger + 0.1);
            EXPECT_FALSE(renderer->isActiveAndEnabled()) << "gone once the dash is over";
        }
    }
    int looks = 0;
    fastMoveLooks(looks);
    EXPECT_EQ(int(worn.size()), looks) << "a look nobody wears";
}

// The painter's table and the looks' table name the same pictures, each drawn by its own mote.
TEST(DashLooks, EveryLookHasADrawingOfItsOwn) {
    int looks = 0, drawings = 0;
    const FastMoveLookInfo* all = fastMoveLooks(looks);
    const DashDrawing* table = dashDrawings(drawings);
    ASSERT_EQ(looks, drawings);
    std::set<void (*)(const DashPen&, const DashDrawing&, const Mote&)> motes;
    for (int i = 0; i < looks; ++i) {
        SCOPED_TRACE(std::string(all[i].name));
        EXPECT_EQ(all[i].picture, table[i].name);
        EXPECT_TRUE(motes.insert(table[i].mote).second) << "drawn as another look is";
    }
}

// The assets with one file replaced, as a modder's slip would leave them.
struct PatchedAssets : Resources {
    DirectoryResources real{assetsFolder(), nullptr};
    std::string file, text;
    bool read(const std::string& name, std::string& out) override {
        if (name != file) return real.read(name, out);
        out = text;
        return true;
    }
    std::vector<std::string> list(const std::string& folder, const std::string& extension) override {
        return real.list(folder, extension);
    }
};

TEST(DashLooks, AnUnknownLookIsADataErrorAndTheDashStillStrikes) {
    PatchedAssets assets;
    assets.file = "templates/fighter_1.json";
    ASSERT_TRUE(assets.real.read(assets.file, assets.text));
    const std::string worn = "\"look\": \"flame_tongues\"";
    const size_t at = assets.text.find(worn);
    ASSERT_NE(at, std::string::npos);
    assets.text.replace(at, worn.size(), "\"look\": \"flame_tounges\"");

    SkillMatch m{HarnessConfig{.resources = &assets}};
    ASSERT_TRUE(m.start(1, "skills"));
    std::vector<std::string> named;
    for (const DataError& e : m.h.engine().dataErrors())
        if (e.field == "SkillFastMove.look") named.push_back(e.file + ": " + e.message);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].rfind("templates/fighter_1.json: \"flame_tounges\"", 0), 0u) << named[0];
    EXPECT_EQ(m.h.find(m.fighter().gameObject().path() + "/Skill2Look"), nullptr);

    Ref<EnemyScript> ahead(m.enemy(true, 1.2f));
    const int kills = m.h.eventCount("kill");
    ASSERT_TRUE(m.press("Skill2Right"));
    ASSERT_TRUE(m.waitFree());
    m.h.stepSeconds(0.2);
    EXPECT_GT(m.h.eventCount("kill"), kills);
    EXPECT_TRUE(!ahead || ahead->deathReported());
}

} // namespace

namespace {

// A dash the pause panel cut in the middle: the world stands still behind the panel, and so does
// the dash's strike (it used to strike its enemy every frame of the pause, hit sound and all).
TEST(SkillFastMove, NothingIsStruckBehindThePausePanel) {
    SkillMatch m;
    ASSERT_TRUE(m.start(1, "skills"));
    auto* dash = m.fighter().gameObject().GetComponent<SkillFastMove>();
    EnemyScript* tough = m.enemy(true, 0.9f);
    ASSERT_TRUE(dash && tough);
    tough->health = 1000; // it outlasts the dash
    Ref<EnemyScript> enemy(tough);
    ASSERT_TRUE(m.press("Skill2Right"));
    ASSERT_TRUE(m.h.stepUntil([&] { return dash->isSkillMoving; }, 1));
    m.h.step();
    ASSERT_TRUE(m.h.click("Canvas/Pause"));
    m.h.step();
    const int health = enemy->health;
    const size_t sounds = m.soundsPlayed();
    const Renderer* look =
        m.h.find(m.fighter().gameObject().path() + "/Skill2Look")->GetComponent<Renderer>();
    const float x = m.fighter().transform().position().x;
    const Drawn before = paintLook(*look, x);
    m.h.stepSeconds(0.5);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->health, health);
    EXPECT_EQ(m.soundsPlayed(), sounds) << "no hit sound a frame";
    const Drawn after = paintLook(*look, x);
    EXPECT_EQ(after.shapes, before.shapes) << "the trail stands still with the world";
    EXPECT_FLOAT_EQ(after.meanX, before.meanX);
    ASSERT_TRUE(m.h.click("Canvas/PausePanel/Resume"));
    ASSERT_TRUE(m.waitFree());
    EXPECT_LT(enemy->health, health) << "the dash strikes again once play resumes";
}

// A defeat in the middle of a dash: "Dying" cuts the dash's state before its end, and the dash
// used to run on for good, carrying the defeated body along its facing. The body now flies as
// from any other defeat.
TEST(SkillFastMove, ADefeatEndsTheDashWhereItIs) {
    float flown[2] = {};
    for (bool dashing : {false, true}) {
        SCOPED_TRACE(dashing ? "in a dash" : "standing");
        SkillMatch m;
        ASSERT_TRUE(m.start(1, "skills"));
        auto* dash = m.fighter().gameObject().GetComponent<SkillFastMove>();
        ASSERT_NE(dash, nullptr);
        if (dashing) {
            ASSERT_TRUE(m.press("Skill2Right"));
            ASSERT_TRUE(m.h.stepUntil([&] { return dash->isSkillMoving; }, 1));
        }
        m.h.step();
        const float x = m.fighter().transform().position().x;
        m.defeat();
        m.h.stepSeconds(0.5);
        flown[dashing] = m.fighter().transform().position().x - x;
    }
    EXPECT_NEAR(flown[1], flown[0], 0.3f);
}

} // namespace

namespace {

// The gallery: every look worn, once running right and once left, each trail drawn (a bare
// renderer shows a dash in full flight) and mirrored with its runner.
TEST(DashLooks, TheGalleryShowsEveryLookRunningBothWays) {
    Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("dash_gallery", error)) << error;
    h.stepSeconds(0.5);
    std::map<std::string, std::vector<float>> meanX; // per picture, one a runner
    for (GameObject* root : h.engine().roots())
        for (GameObject* child : root->children())
            if (const auto* r = child->GetComponent<Renderer>(); r && child->name == "Skill2Look")
                meanX[r->picture.name].push_back(paintLook(*r, root->transform.position().x).meanX *
                                                 (root->transform.right().x < 0 ? -1.0f : 1.0f));
    int looks = 0;
    fastMoveLooks(looks);
    EXPECT_EQ(int(meanX.size()), looks);
    for (const auto& [picture, runners] : meanX) {
        SCOPED_TRACE(picture);
        ASSERT_EQ(runners.size(), 2u);
        for (float behind : runners) EXPECT_LT(behind, -10) << "the trail streams behind its runner";
    }
}

} // namespace
