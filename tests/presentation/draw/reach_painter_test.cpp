// The reach marks as a player meets them in a match: two marks on the ground at the fighter's dash
// plus strike on either side (moving with the fighter, growing with the super state), a glow only
// under an enemy a tap would really reach, and nothing at all when switched off or after defeat.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "enemies/enemy_script.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics_components.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "presentation/draw/reach_painter.h"
#include "presentation/draw/scenery_looks.h"

using namespace engine;
using namespace game;

namespace {

struct ReachMarks : ::testing::Test {
    std::unique_ptr<Harness> h;
    ReachPainter painter;

    void SetUp() override { startMatch(); }
    // A match with the chosen fighter and no waves: only the enemies a test places.
    void startMatch() {
        h.reset(); // one application run at a time
        h = std::make_unique<Harness>();
        std::string error;
        ASSERT_TRUE(h->startScenario("match_without_waves", error)) << error;
        h->step(2);
        ASSERT_TRUE(PlayerController::Instance);
    }
    PlayerController& fighter() { return *PlayerController::Instance.get(); }

    WorldToPixels view() {
        Box v = h->engine().mainCamera()->viewBox();
        return {v, float(h->engine().input.screenHeight()) / (2 * v.half.y)};
    }
    std::vector<ShapeVertex> paint() {
        ShapeBatch batch;
        PaintContext context{h->engine(), batch, view(), 0.25f, 1};
        painter.paint(context);
        return {batch.vertices().begin(), batch.vertices().end()};
    }
    // Where a tap's dash and strike end on that side, from the fighter's own dash and probe.
    float markX(float side) {
        const float centre = fighter().boxCollider->bounds().center.x;
        return centre + side * (fighter().distanceMove + fighter().attackLength);
    }
    // A standing enemy whose near edge is `gap` beyond the mark on that side (negative: inside).
    GameObject* standing(float side, float gap) {
        const Vec3 p = fighter().transform().position();
        GameObject* enemy = h->engine().instantiate(TemplateRef{"enemy_walker"}, {0, p.y, 0},
                                                    {0, side > 0 ? 180.0f : 0.0f, 0});
        EXPECT_NE(enemy, nullptr);
        if (!enemy) return nullptr;
        h->engine().sendMessage(*enemy, "SetSide", std::string(side > 0 ? "right" : "left"));
        enemy->GetComponent<EnemyScript>()->moveSpeed = 0;
        const float half = enemy->GetComponent<BoxCollider2D>()->size.x / 2;
        enemy->transform.setPosition({markX(side) + side * (gap + half), p.y, 0});
        h->step(2); // awake, started and known to the physics world
        return enemy;
    }
    // A shape centred in the enemy's column, higher than the marks ever reach: its glow.
    bool lit(const std::vector<ShapeVertex>& painted, const GameObject& enemy) {
        const Box b = enemy.GetComponent<BoxCollider2D>()->bounds();
        const WorldToPixels toPixels = view();
        const float left = toPixels({b.minX(), 0}).x, right = toPixels({b.maxX(), 0}).x;
        const float aboveMarks = toPixels({0, kGroundY + 0.8f}).y;
        for (std::size_t i = 0; i + 3 < painted.size(); i += 4) { // every shape is one quad
            Vec2 c{0, 0};
            for (std::size_t k = i; k < i + 4; ++k) c = c + painted[k].position * 0.25f;
            if (c.x >= left && c.x <= right && c.y > aboveMarks) return true;
        }
        return false;
    }
    int count(const char* kind) { return int(h->trace().ofKind(kind).size()); }
};

TEST_F(ReachMarks, TheMarksStandOnTheGroundAtTheDashPlusStrikeOnEachSide) {
    struct Case {
        const char* name;
        void (*prepare)(ReachMarks&);
    };
    const Case cases[] = {
        {"as the match starts", [](ReachMarks&) {}},
        {"in the super state (a longer dash and probe)",
         [](ReachMarks& t) {
             ASSERT_TRUE(t.h->call(t.fighter().gameObject().path(), "TransformToSuperState"));
         }},
        {"after a dash to the right",
         [](ReachMarks& t) {
             t.h->tap(1500, 400);
             t.h->stepSeconds(1.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMatch();
        c.prepare(*this);
        h->step();
        const std::vector<ShapeVertex> painted = paint();
        ASSERT_FALSE(painted.empty());
        const WorldToPixels toPixels = view();
        const float left = toPixels({markX(-1), 0}).x, right = toPixels({markX(1), 0}).x;
        const float ground = toPixels({0, kGroundY}).y;
        // Half a mark's stroke and its shadow; its foot reaches inwards.
        const float slack = 0.14f * toPixels.scale, foot = 0.5f * toPixels.scale;
        float minX = 1e9f, maxX = -1e9f;
        for (const ShapeVertex& v : painted) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            const bool atLeft = v.position.x >= left - slack && v.position.x <= left + foot;
            const bool atRight = v.position.x >= right - foot && v.position.x <= right + slack;
            EXPECT_TRUE(atLeft || atRight)
                << "a shape at x " << v.position.x << " px, marks at " << left << " and " << right;
            EXPECT_GE(v.position.y, ground - slack);
            EXPECT_LE(v.position.y, ground + 0.5f * toPixels.scale + slack)
                << "a mark stands low on the ground";
        }
        EXPECT_NEAR(minX, left, slack);
        EXPECT_NEAR(maxX, right, slack);
    }
}

TEST_F(ReachMarks, AnEnemyIsLitExactlyWhenATapOnItsSideStrikesIt) {
    struct Case {
        const char* name;
        float side, gap;
        bool inReach;
    };
    const Case cases[] = {
        {"right, just inside the mark", 1, -0.1f, true},
        {"right, just beyond it", 1, 0.15f, false},
        {"left, just inside the mark", -1, -0.1f, true},
        {"left, just beyond it", -1, 0.15f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startMatch();
        GameObject* enemy = standing(c.side, c.gap);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(lit(paint(), *enemy), c.inReach);
        // What the glow promised, the tap does.
        h->tap(c.side > 0 ? 1500 : 420, 400);
        h->stepSeconds(1.5);
        EXPECT_EQ(count("kill"), c.inReach ? 1 : 0);
        EXPECT_EQ(count("miss"), c.inReach ? 0 : 1);
    }
}

TEST_F(ReachMarks, OnlyLivingEnemiesWithinTheMarksAreLitAndEachSideOnItsOwn) {
    GameObject* near = standing(1, -1.0f);
    GameObject* far = standing(-1, 2.0f);
    GameObject* dead = standing(-1, -1.0f);
    ASSERT_TRUE(near && far && dead);
    dead->tag = "Enemy_Die"; // struck down already: no tap can hit it again
    const std::vector<ShapeVertex> painted = paint();
    EXPECT_TRUE(lit(painted, *near));
    EXPECT_FALSE(lit(painted, *far));
    EXPECT_FALSE(lit(painted, *dead));
}

TEST_F(ReachMarks, NothingIsDrawnWhenSwitchedOffOrOnceTheFighterIsDefeated) {
    GameObject* enemy = standing(1, -1.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_FALSE(paint().empty());

    // The stored switch, and damaged values read as the nearer of off (0) and on (1).
    for (int stored : {0, 1, -3, 7}) {
        h->store().setInt("showReach", stored);
        EXPECT_EQ(paint().empty(), stored < 1) << "showReach " << stored;
    }

    fighter().currentHealth = 1;
    ASSERT_TRUE(h->call(fighter().gameObject().path(), "Die", std::string("right")));
    h->step();
    EXPECT_TRUE(paint().empty()) << "after the last blow";
}

} // namespace
