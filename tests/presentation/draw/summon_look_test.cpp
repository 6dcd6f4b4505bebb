// How the directional skills' own objects look: the fire snake and the thrown spear each have a
// drawing of their own (not the unknown picture's dot), drawn from the clock of the object their
// sprite belongs to, so the picture moves as the object's state plays, starts afresh when it is
// shown again, and mirrors when the object faces the other way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/scene_painter.h"
#include "presentation/draw/summon_painter.h"

using namespace engine;

namespace {

struct SummonLook : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(h.startScenario("skill_gallery", error)) << error;
        std::vector<DataError> errors;
        painter.load(h.resources(), errors);
        h.step();
    }
    std::vector<ShapeVertex> paint(const Renderer& r) {
        batch.clear();
        EXPECT_TRUE(game::paintSummon(batch, r, Box{{960, 540}, {300, 150}}, 1.0f));
        return {batch.vertices().begin(), batch.vertices().end()};
    }
    static bool same(const std::vector<ShapeVertex>& a, const std::vector<ShapeVertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!(a[i].position == b[i].position)) return false;
        return true;
    }

    game::Harness h;
    game::ScenePainter painter;
    ShapeBatch batch;
};

TEST_F(SummonLook, EachPictureIsItsOwnPlaysByItsObjectsClockAndFacesItsWay) {
    int count = 0;
    const std::string_view* names = game::summonPictureNames(count);
    ASSERT_EQ(count, 2);
    const char* const templates[] = {"skill_snake", "ostrid_spear"};
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        GameObject* o = h.engine().instantiate(TemplateRef{templates[i]}, {0, 0, 0});
        ASSERT_NE(o, nullptr);
        const Renderer* sprite = o->GetComponentInChildren<Renderer>(true);
        ASSERT_TRUE(sprite && sprite->picture.name == names[i]);
        o->setActive(true);
        h.stepSeconds(0.1);
        const std::vector<ShapeVertex> early = paint(*sprite);
        EXPECT_GT(early.size(), 4 * 4u) << "more than an unknown picture's dot";
        h.stepSeconds(0.3);
        EXPECT_FALSE(same(paint(*sprite), early)) << "it moves as its object's state plays";
        o->setActive(false);
        o->setActive(true);
        h.stepSeconds(0.1);
        EXPECT_TRUE(same(paint(*sprite), early)) << "shown again, it starts afresh";
        o->transform.setEulerAngles({0, 180, 0});
        EXPECT_FALSE(same(paint(*sprite), early)) << "turned, it faces the other way";
    }
}

} // namespace
