// The clear wind-ups: with "clearTells" on, every enemy blow's gathering is marked by a shape in
// black and near-white (so it reads in grey), nothing is added outside a wind-up, the match's
// painter draws them only when the profile asks, and the fight itself is the same either way.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "app/common/headless_runner.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/render/shape_batch.h"
#include "presentation/draw/clear_tells.h"
#include "presentation/draw/figure_draw.h"
#include "presentation/draw/figure_looks.h"
#include "presentation/draw/figure_pose.h"
#include "presentation/draw/scene_painter.h"

using namespace engine;
using namespace game;

namespace {

struct Drawn {
    ShapeBatch batch;
    Pen pen() {
        Pen p;
        p.batch = &batch;
        p.unit = 300;
        p.origin = {500, 100};
        return p;
    }
};

// Brightness of a vertex as a grey screen would show it, and how opaque it is.
float grey(const ShapeVertex& v) {
    const float a = v.color[3] / 255.0f;
    if (a <= 0) return 0;
    return (0.299f * v.color[0] + 0.587f * v.color[1] + 0.114f * v.color[2]) / 255.0f / a;
}

// The controllers with blows, and the look each is drawn with.
struct Kind {
    const char* controller;
    const char* picture;
};
const Kind kKinds[] = {
    {"enemy_walker", "enemy_walker"}, {"enemy_1", "enemy_1_grunt"},     {"enemy_2", "enemy_2_runner"},
    {"enemy_3", "enemy_3_brute"},     {"enemy_4", "enemy_4_lancer"},    {"enemy_5", "enemy_5_bouncer"},
    {"enemy_6", "enemy_6_ambusher"},  {"enemy_7", "enemy_7_mystic"},    {"enemy_8", "enemy_8_phantom"},
    {"enemy_9", "enemy_9_robot"},     {"enemy_10", "enemy_10_veteran"}, {"boss", "boss"}};

TEST(ClearTells, EveryBlowsWindUpGetsAMarkInBlackAndWhiteAndNothingIsAddedOutsideOne) {
    Harness h;
    int blows = 0;
    for (const Kind& kind : kKinds) {
        const AnimationController* c = h.engine().assets().findController(kind.controller, nullptr);
        ASSERT_NE(c, nullptr) << kind.controller;
        const EnemyLook* look = enemyLookFor(kind.picture);
        ASSERT_NE(look, nullptr) << kind.picture;
        for (const AnimationState& s : c->states) {
            float blow = -1;
            for (const AnimationEvent& e : s.events)
                if (e.op == "CastAttack") blow = e.time;
            if (blow < 0) continue;
            ++blows;
            SCOPED_TRACE(std::string(kind.controller) + " " + s.name);
            for (float at : {blow * 0.3f, blow - 0.05f}) {
                const Skeleton sk = poseFigure({&s, at, 0}, look->build);
                ASSERT_GT(sk.windup, 0.0f);
                Drawn plain, marked;
                drawEnemy(plain.pen(), sk, *look, 1.0f, false);
                drawEnemy(marked.pen(), sk, *look, 1.0f, true);
                EXPECT_GT(marked.batch.vertexCount(), plain.batch.vertexCount() + 20) << "at " << at;
                // What the marks add is drawn last: look at it alone.
                bool dark = false, light = false;
                const auto all = marked.batch.vertices();
                for (size_t i = plain.batch.vertexCount(); i < all.size(); ++i) {
                    if (all[i].color[3] < 200) continue;
                    dark = dark || grey(all[i]) < 0.1f;
                    light = light || grey(all[i]) > 0.85f;
                }
                EXPECT_TRUE(dark && light) << "the mark needs black against near-white to read in grey";
            }
            const Skeleton after = poseFigure({&s, blow + 0.05f, 0}, look->build);
            Drawn plain, marked;
            drawEnemy(plain.pen(), after, *look, 1.0f, false);
            drawEnemy(marked.pen(), after, *look, 1.0f, true);
            EXPECT_EQ(marked.batch.vertexCount(), plain.batch.vertexCount()) << "a mark after the blow";
        }
    }
    EXPECT_GE(blows, 16);
}

// The tells that announce a blow before its wind-up (the charger's crouch, the lancer's aim) are
// marked as well.
TEST(ClearTells, TheTellsThatAnnounceABlowAreMarkedToo) {
    Harness h;
    const struct {
        const char* controller;
        const char* picture;
        const char* state;
    } kTells[] = {{"enemy_2", "enemy_2_runner", "PrepareFastAttack"}, {"enemy_4", "enemy_4_lancer", "Stop"}};
    for (const auto& t : kTells) {
        SCOPED_TRACE(t.state);
        const AnimationController* c = h.engine().assets().findController(t.controller, nullptr);
        ASSERT_NE(c, nullptr);
        const AnimationState* s = nullptr;
        for (const AnimationState& each : c->states)
            if (each.name == t.state) s = &each;
        ASSERT_NE(s, nullptr);
        const Skeleton sk = poseFigure({s, s->length * 0.5f, 0}, enemyLookFor(t.picture)->build);
        ASSERT_GT(sk.tell, 0.5f);
        Drawn plain, marked;
        drawEnemy(plain.pen(), sk, *enemyLookFor(t.picture), 1.0f, false);
        drawEnemy(marked.pen(), sk, *enemyLookFor(t.picture), 1.0f, true);
        EXPECT_GT(marked.batch.vertexCount(), plain.batch.vertexCount() + 20);
    }
}

// The gallery of held tells, painted as the match paints it, with the profile's key off and on.
TEST(ClearTells, TheMatchPainterMarksWindUpsOnlyWhenTheProfileAsksForThem) {
    auto paintedAt2s = [](const char* scenario, int key) {
        Harness h;
        if (key >= 0) h.store().setInt("clearTells", key);
        std::string error;
        EXPECT_TRUE(h.startScenario(scenario, error)) << error;
        h.stepSeconds(2);
        ScenePainter painter;
        std::vector<DataError> errors;
        painter.load(h.resources(), errors);
        ShapeBatch batch;
        painter.paint(h.engine(), batch);
        return batch.vertexCount();
    };
    const std::size_t usual = paintedAt2s("enemy_gallery", -1);
    EXPECT_EQ(paintedAt2s("enemy_gallery", 0), usual);
    EXPECT_GT(paintedAt2s("tells_clear", -1), usual + 100) << "the scenario turns them on";
    EXPECT_GT(paintedAt2s("enemy_gallery", 1), usual + 100);
    EXPECT_GT(paintedAt2s("enemy_gallery", 7), usual + 100) << "a damaged 7 reads as on";
}

std::string botMatch(const char* clearTells) {
    std::vector<const char*> argv = {"game_headless", "--scene", "1",     "--autoplay", "--seed",  "5",
                                     "--seconds",     "60",      "--set", clearTells,   "--trace", "-"};
    RunOptions options;
    std::string error;
    EXPECT_TRUE(parseRunOptions(int(argv.size()), argv.data(), options, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    // Everything but the line that tells of the key itself.
    std::istringstream lines(out.str());
    std::string line, kept;
    while (std::getline(lines, line))
        if (line.find("clearTells") == std::string::npos) kept += line + "\n";
    return kept;
}

TEST(ClearTells, ABotMatchPlaysTheSameWithTheMarksOnOrOff) {
    const std::string off = botMatch("clearTells=0"), on = botMatch("clearTells=1");
    EXPECT_NE(off.find("\"ev\":\"kill\""), std::string::npos) << "the bot fights";
    EXPECT_EQ(on, off);
}

} // namespace
