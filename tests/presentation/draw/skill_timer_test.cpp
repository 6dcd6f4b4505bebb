// The timer over the head of a fighter whose lasting skill draws none of its own: empty while no
// skill runs, full at the loop's start, and down to nothing as the loop's time runs out, in game
// time (the slowed bombardment's dial runs its real seconds).
#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/effect_painter.h"
#include "skills/lasting_skill.h"
#include "skills/naemor_skill_center.h"
#include "skills/skill_support.h"

using namespace engine;
using game::testing::SkillMatch;

namespace {

size_t paintTimer(SkillMatch& m) {
    ShapeBatch batch;
    batch.setView(1920, 1080);
    GameObject* o = m.fighter().gameObject().find("LastingTimer");
    EXPECT_NE(o, nullptr);
    if (!o) return 0;
    game::PaintContext context{m.h.engine(), batch, {Box{{0, 0}, {18, 10}}, 54}, 1, 1, nullptr, true};
    game::EffectPainter().paint(context, *o->GetComponent<Renderer>(), Box{{960, 540}, {60, 60}});
    return batch.vertexCount();
}

TEST(SkillTimer, ShowsWhatIsLeftOfATimedLastingSkillAndNothingOtherwise) {
    for (int fighter : {2, 7}) {
        SCOPED_TRACE(fighter);
        SkillMatch m;
        ASSERT_TRUE(m.start(fighter, "skills"));
        m.fighter().canGetHit = false;
        EXPECT_EQ(paintTimer(m), 0u) << "no skill runs: an empty dial is not drawn";
        ASSERT_TRUE(m.press("SkillCenter"));
        ASSERT_TRUE(m.h.stepUntil([&] { return m.fighter().lastingSkill != nullptr; }, 3));
        EXPECT_GT(game::lastingSkillLeft(m.fighter()), 0.9f);
        EXPECT_GT(paintTimer(m), 0u);
        // Halfway through in game time (the bombardment's loop runs slowed, its length is in game time).
        const float seconds = m.fighter().lastingSkillSeconds;
        m.h.stepUntil([&] { return game::lastingSkillLeft(m.fighter()) < 0.5f; }, 8);
        const float half = game::lastingSkillLeft(m.fighter());
        EXPECT_NEAR(half, 0.5f, 0.05f) << "of " << seconds << " s";
        m.h.stepUntil([&] { return m.fighter().lastingSkill == nullptr; }, 8);
        EXPECT_EQ(game::lastingSkillLeft(m.fighter()), -1.0f) << "the skill over, the dial goes";
        EXPECT_EQ(paintTimer(m), 0u);
    }
}

} // namespace
