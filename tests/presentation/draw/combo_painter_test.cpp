// The combo fighters' pictures as the painter draws them from the shipped templates: each is a
// drawing of its own, the stamp ring and the seal count their skill's time down, and a blast ball
// bursts when its object explodes.
#include <gtest/gtest.h>

#include <string>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/combo_painter.h"
#include "skills/skill_support.h"

using namespace engine;
using namespace game;
using game::testing::SkillMatch;

namespace {

const Box kPixels{{500, 500}, {120, 120}};

size_t drawn(const Renderer& r, float seconds = 1) {
    ShapeBatch batch;
    EXPECT_TRUE(paintCombo(batch, r, kPixels, seconds))
        << r.picture.name << " is not one of the combo pictures";
    return batch.vertexCount();
}

} // namespace

TEST(ComboPainter, EachPictureIsDrawnAndOthersAreLeftAlone) {
    SkillMatch m;
    ASSERT_TRUE(m.start(4));
    auto* r = m.h.engine().createObject("Holder")->AddComponent<Renderer>();
    int count = 0;
    const std::string_view* names = comboPictureNames(count);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        r->picture = PictureRef{std::string(names[i])};
        EXPECT_GT(drawn(*r), 12u);
    }
    r->picture = PictureRef{"skill_wave"};
    ShapeBatch batch;
    EXPECT_FALSE(paintCombo(batch, *r, kPixels, 1));
    EXPECT_EQ(batch.vertexCount(), 0u);
}

// The ring's bright arc (and the seal's rim) is what is left of the skill's time: it shortens as
// the combo goes on and is gone at its end.
TEST(ComboPainter, TheStampRingCountsTheComboDown) {
    SkillMatch m;
    ASSERT_TRUE(m.start(4));
    m.readyAll();
    ASSERT_TRUE(m.press("SkillCenter"));
    m.h.step();
    const Renderer& ring = *m.h.find("Fighters/Fighter4/PloffRing")->GetComponent<Renderer>();
    const size_t atStart = drawn(ring);
    m.h.stepSeconds(1.2);
    const size_t halfWay = drawn(ring);
    m.h.stepSeconds(1.1);
    const size_t nearEnd = drawn(ring);
    EXPECT_GT(atStart, halfWay);
    EXPECT_GT(halfWay, nearEnd);
}

TEST(ComboPainter, ABlastBallBurstsWhenItsObjectExplodes) {
    SkillMatch m;
    ASSERT_TRUE(m.start(6));
    GameObject* ball = m.h.engine().instantiate(TemplateRef{"mini_blast"}, {60, 0, 0});
    ASSERT_TRUE(ball);
    m.h.step();
    const Renderer& sprite = *ball->GetComponentInChildren<Renderer>();
    const size_t flying = drawn(sprite);
    ball->GetComponent<Animator>()->Play("Explosion");
    EXPECT_NE(drawn(sprite), flying);
}
