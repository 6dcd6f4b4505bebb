// How the looping centre skills look while they run: each of their pictures has a drawing of its
// own, the circle's and the aura's timers draw shorter as the loop runs down, and the tint over the
// world is toned down, not dropped, when the player asks for reduced effects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/camera.h"
#include "platform/render/shape_batch.h"
#include "presentation/camera_shake.h"
#include "presentation/draw/effect_painter.h"
#include "presentation/draw/loop_skill_painter.h"
#include "skills/looping_skill_center.h"
#include "skills/skill_support.h"

using namespace engine;
using game::testing::SkillMatch;

namespace {

// A match of the fighter with its centre skill's loop under way.
struct LoopLook {
    SkillMatch m;
    ShapeBatch batch;

    bool startLoop(int fighter) {
        if (!m.start(fighter)) return false;
        m.readyAll();
        return m.press("SkillCenter") &&
               m.h.stepUntil([&] { return m.fighter().lastingSkill != nullptr; }, 2);
    }
    // The picture of the fighter's child `name`, painted alone into a box of 300 pixels.
    const ShapeBatch& paint(const char* name, bool flashes = true) {
        batch.clear();
        batch.setView(1920, 1080);
        GameObject* o = m.fighter().gameObject().find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return batch;
        game::PaintContext context{m.h.engine(), batch, {Box{{0, 0}, {18, 10}}, 54}, 1, 1, nullptr, flashes};
        game::EffectPainter().paint(context, *o->GetComponent<Renderer>(), Box{{960, 540}, {150, 150}});
        return batch;
    }
};

TEST(LoopLook, EachPictureIsDrawnAsItselfAndEachTimerRunsDown) {
    struct Case {
        int fighter;
        const char* timer;
        std::vector<const char*> others;
    } cases[] = {{0, "BatQuaiCircle", {"BatQuaiHits"}}, {1, "DramorAura", {"DramorHits"}}};
    int named = 0;
    game::loopSkillPictureNames(named);
    EXPECT_EQ(named, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        LoopLook look;
        ASSERT_TRUE(look.startLoop(c.fighter));
        for (const char* other : c.others)
            EXPECT_GT(look.paint(other).vertexCount(), 4u) << other << ": an unknown dot";
        const size_t early = look.paint(c.timer).vertexCount();
        look.m.h.stepSeconds(
            look.m.fighter().gameObject().GetComponent<game::LoopingSkillCenter>()->skillTime * 0.8);
        const size_t late = look.paint(c.timer).vertexCount();
        EXPECT_GT(late, 4u);
        EXPECT_LT(late, early) << "the timer's arc is shorter late in the loop";
    }
}

TEST(LoopLook, ReducedEffectsToneTheTintDownWithoutTakingItAway) {
    LoopLook look;
    ASSERT_TRUE(look.startLoop(0));
    auto tintAlpha = [&](bool flashes) {
        const ShapeBatch& b = look.paint("BatQuaiTint", flashes);
        for (size_t i = 0; i + 3 < b.vertexCount(); i += 4)
            if (b.vertices()[i].position == Vec2(0, 0) && b.vertices()[i + 2].position == Vec2(1920, 1080))
                return int(b.vertices()[i].color[3]);
        return -1;
    };
    const int full = tintAlpha(true), reduced = tintAlpha(false);
    EXPECT_GT(full, 0) << "the tint covers the whole screen";
    EXPECT_GT(reduced, 0);
    EXPECT_LT(reduced * 3, full);
}

} // namespace
