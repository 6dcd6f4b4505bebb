// Skill 1's own bolts: every fighter whose skill 1 is the generic bolt names a look of its own,
// known and unlike any other fighter's; cast through either button, the cast traces that look on
// the pressed side, plays the look's own sound (not the plain lightning's), and its copy faces that
// side and is drawn by the bolt painter, mirrored when turned. A look no table knows is a data
// error naming the fighter's file and field, and the skill then plays the plain lightning's sound.
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/bolt_painter.h"
#include "skills/bolt_looks.h"
#include "skills/skill_scripts.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

const int kBoltFighters[] = {1, 3, 5, 6, 8, 9, 11, 13, 14, 15, 16, 17, 20, 21};

// The last `directionalSkill` line of Skill1Script, or null.
const nlohmann::ordered_json* lastBoltCast(SkillMatch& m) {
    const nlohmann::ordered_json* found = nullptr;
    for (const auto& l : m.h.trace().lines())
        if (l.value("ev", "") == "directionalSkill" && l.value("skill", "") == "Skill1Script") found = &l;
    return found;
}

bool played(SkillMatch& m, size_t from, const std::string& clip) {
    const auto& all = m.h.audio().played;
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].clip == clip) return true;
    return false;
}

std::vector<Vec2> painted(const Renderer& r, float seconds) {
    ShapeBatch batch;
    EXPECT_TRUE(paintBolt(batch, r, Box{{960, 540}, {440, 360}}, seconds)) << r.picture.name;
    std::vector<Vec2> at;
    for (size_t i = 0; i < batch.vertexCount(); ++i) at.push_back(batch.vertices()[i].position);
    return at;
}

TEST(BoltLooks, EachFighterCastsItsOwnKnownLookBothWaysHeardAndDrawn) {
    std::set<std::string> looks, pictures;
    for (int fighter : kBoltFighters) {
        SCOPED_TRACE("fighter " + std::to_string(fighter));
        SkillMatch m;
        ASSERT_TRUE(m.start(fighter, "skills"));
        auto* bolt = m.fighter().gameObject().GetComponent<Skill1Script>();
        ASSERT_NE(bolt, nullptr);
        const BoltLook* look = findBoltLook(bolt->look);
        ASSERT_NE(look, nullptr) << "\"" << bolt->look << "\" is no look";
        EXPECT_TRUE(looks.insert(bolt->look).second) << bolt->look << " is another fighter's look too";
        for (const char* button : {"Skill1Right", "Skill1Left"}) {
            SCOPED_TRACE(button);
            const bool left = std::string(button) == "Skill1Left";
            ASSERT_TRUE(m.waitFree());
            m.h.stepSeconds(0.5); // the last copy gone
            m.readyAll();
            const size_t sounds = m.soundsPlayed();
            const nlohmann::ordered_json* before = lastBoltCast(m);
            ASSERT_TRUE(m.press(button));
            ASSERT_TRUE(m.h.stepUntil([&] { return lastBoltCast(m) != before; }, 1)) << "no bolt came";
            const nlohmann::ordered_json cast = *lastBoltCast(m);
            EXPECT_EQ(cast.value("look", ""), bolt->look);
            EXPECT_EQ(cast.value("side", ""), left ? "left" : "right");
            EXPECT_TRUE(played(m, sounds, std::string(look->clip))) << "its own sound";
            EXPECT_FALSE(played(m, sounds, "lighting")) << "the plain lightning's sound";

            GameObject* copy = m.h.find(cast.value("object", ""));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->transform.right().x < 0, left) << "the copy faces the pressed side";
            auto* sprite = copy->GetComponent<Renderer>();
            ASSERT_NE(sprite, nullptr);
            if (!left) {
                EXPECT_TRUE(pictures.insert(sprite->picture.name).second) << sprite->picture.name;
            }
            m.h.stepSeconds(0.1); // into its life
            const std::vector<Vec2> shown = painted(*sprite, 1.0f);
            EXPECT_GT(shown.size(), 12 * 4u) << "drawn as more than a dot";
            copy->transform.setEulerAngles({0, left ? 0.0f : 180.0f, 0});
            EXPECT_NE(painted(*sprite, 1.0f), shown) << "turned, it faces the other way";
        }
    }
    EXPECT_EQ(looks.size(), std::size(kBoltFighters));
    EXPECT_EQ(pictures.size(), std::size(kBoltFighters));
}

TEST(BoltLooks, AnUnknownLookIsADataErrorAndTheBoltPlaysThePlainLightningsSound) {
    SkillMatch m;
    ASSERT_TRUE(m.start(9, "skills"));
    GameObject& f = m.fighter().gameObject();
    auto* bolt = f.AddComponent<Skill1Script>();
    bolt->look = "frost_spiek";
    bolt->skillEffect = TemplateRef{"skill_frost_spike"};
    const size_t before = m.h.engine().dataErrors().size();
    m.h.step();
    const auto& errors = m.h.engine().dataErrors();
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_EQ(errors.back().file, "templates/fighter_9.json");
    EXPECT_EQ(errors.back().field, "Skill1Script.look");
    EXPECT_NE(errors.back().message.find("frost_spiek"), std::string::npos) << errors.back().message;

    const size_t sounds = m.soundsPlayed();
    bolt->GenSkillEffect(); // as the skill's animation event calls it
    ASSERT_NE(lastBoltCast(m), nullptr);
    EXPECT_EQ(lastBoltCast(m)->value("look", ""), "lightning");
    EXPECT_TRUE(played(m, sounds, "lighting"));
    EXPECT_NE(m.h.find(lastBoltCast(m)->value("object", "")), nullptr) << "the bolt still comes";
}

} // namespace
