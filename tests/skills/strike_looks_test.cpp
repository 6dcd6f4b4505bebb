// The turn-and-strike's looks: every fighter that keeps the generic skill 3 names a look of its
// own, and casting it through its button shows that look's picture ahead of the fighter on the
// pressed side, drawn facing that way (a mirror image when cast left), with the look's own sound
// and a trace line naming it; an unknown look is a data error naming the template and field, and
// the skill still strikes.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/common/assets_folder.h"
#include "platform/camera.h"
#include "platform/native/directory_resources.h"
#include "platform/render/shape_batch.h"
#include "platform/resources.h"
#include "presentation/draw/strike_painter.h"
#include "skills/skill_scripts.h"
#include "skills/skill_support.h"
#include "skills/strike_looks.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

constexpr int kGenericStrikers[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15, 17, 18, 19, 21};

// How far the painted picture's weight lies ahead of its box's centre, in box widths: the sign says
// which way the drawing points.
float leanOfDrawing(const Renderer& picture, bool& drawn) {
    ShapeBatch batch;
    const Box box{{500, 300}, {200, 150}};
    drawn = paintStrike(batch, picture, box, 0);
    double sum = 0;
    for (size_t i = 0; i < batch.vertexCount(); ++i) sum += batch.vertices()[i].position.x - box.center.x;
    drawn = drawn && batch.vertexCount() >= 4 * 3; // a few shapes, not the unknown picture's dot
    return batch.vertexCount() ? float(sum / double(batch.vertexCount()) / (2 * box.half.x)) : 0;
}

bool played(SkillMatch& m, const std::string& clip) {
    for (const auto& p : m.h.audio().played)
        if (p.clip == clip) return true;
    return false;
}

TEST(StrikeLooks, EachFighterShowsItsOwnLookAheadOnThePressedSideAndHearsItsOwnSound) {
    std::set<std::string> looks, pictures, clips;
    for (int fighter : kGenericStrikers) {
        float lean[2] = {0, 0};
        for (int side : {-1, 1}) {
            const std::string button = side > 0 ? "Skill3Right" : "Skill3Left";
            SCOPED_TRACE("fighter " + std::to_string(fighter) + " " + button);
            SkillMatch m;
            ASSERT_TRUE(m.start(fighter, "skills"));
            auto* skill = m.fighter().gameObject().GetComponent<Skill3Script>();
            ASSERT_NE(skill, nullptr);
            const StrikeLook* look = findStrikeLook(skill->look);
            ASSERT_NE(look, nullptr) << "the template names no known look: \"" << skill->look << "\"";
            if (side > 0) {
                EXPECT_TRUE(looks.insert(look->name).second) << "another fighter has this look";
                EXPECT_TRUE(pictures.insert(look->picture).second);
                EXPECT_TRUE(clips.insert(look->clip).second);
            }
            ASSERT_TRUE(m.press(button));
            ASSERT_TRUE(m.h.stepUntil([&] { return m.h.find("StrikeLook") != nullptr; }, 1))
                << "the blow showed no look";
            GameObject* shown = m.h.find("StrikeLook");
            const auto* picture = shown->GetComponent<Renderer>();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->picture.name, look->picture);
            EXPECT_EQ(shown->transform.right().x > 0 ? 1 : -1, side) << "turned away from the pressed side";
            EXPECT_GT((shown->transform.position().x - m.fighter().transform().position().x) * float(side), 0)
                << "shown behind the fighter";
            EXPECT_TRUE(played(m, look->clip)) << "its own sound did not play";
            const auto traced = m.h.trace().ofKind("directionalSkill");
            ASSERT_FALSE(traced.empty());
            EXPECT_EQ(traced.back().value("look", ""), look->name);
            EXPECT_EQ(traced.back().value("side", ""), side > 0 ? "right" : "left");
            m.h.stepSeconds(0.2); // the sweep is out
            bool drawn = false;
            lean[side > 0] = leanOfDrawing(*picture, drawn);
            EXPECT_TRUE(drawn) << "no drawing of its own";
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(0.5);
            EXPECT_EQ(m.h.find("StrikeLook"), nullptr) << "the look outlived its blow";
        }
        // A lopsided drawing that turns with the side: it cannot read as going both ways.
        EXPECT_GT(std::abs(lean[1]), 0.03f) << "fighter " << fighter << ": drawn the same both ways";
        EXPECT_LT(lean[0] * lean[1], 0) << "fighter " << fighter << ": not mirrored with the side";
    }
    int count = 0;
    strikePictureNames(count);
    EXPECT_EQ(size_t(count), looks.size()) << "a drawing no fighter uses, or a look without one";
}

// The game's own assets with one file's text changed, as a broken edit would leave it.
MemoryResources assetsWith(const std::string& file, const std::string& from, const std::string& to) {
    CapturingLog log;
    DirectoryResources shipped(assetsFolder(), &log);
    MemoryResources changed;
    for (const std::string& name : shipped.list("", "")) {
        std::string text;
        if (!shipped.read(name, text)) continue;
        if (name == file && text.find(from) != std::string::npos)
            text.replace(text.find(from), from.size(), to);
        changed.add(name, text);
    }
    return changed;
}

TEST(StrikeLooks, AnUnknownLookIsADataErrorNamingTheFileAndFieldAndTheSkillStillStrikes) {
    MemoryResources assets =
        assetsWith("templates/fighter_0.json", "\"look\": \"crescent_sweep\"", "\"look\": \"no_such_look\"");
    HarnessConfig config;
    config.resources = &assets;
    SkillMatch m(std::move(config));
    ASSERT_TRUE(m.start(0, "skills"));
    std::vector<DataError> found;
    for (const DataError& e : m.h.engine().dataErrors())
        if (e.field == "Skill3Script.look") found.push_back(e);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].file, "templates/fighter_0.json");
    EXPECT_NE(found[0].message.find("no_such_look"), std::string::npos) << found[0].message;

    Ref<EnemyScript> ahead(m.enemy(true, 1.2f));
    ASSERT_TRUE(m.press("Skill3Right"));
    ASSERT_TRUE(m.waitFree());
    m.h.step();
    EXPECT_TRUE(!ahead || ahead->deathReported()) << "the blow did not land";
    EXPECT_EQ(m.h.find("StrikeLook"), nullptr) << "an unknown look showed something";
    EXPECT_FALSE(m.fighter().isUsingSkill);
}

} // namespace
