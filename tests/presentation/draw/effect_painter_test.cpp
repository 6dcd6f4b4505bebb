// The match's effects as the painter draws them from the shipped templates: each burst drawn from
// its age alone (the same at the same age, different for another instance), fading and gone by its
// lifetime; the flash left out when the player turned flashes off; pickups and the miss marker on
// their boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "player/player_controller.h"
#include "presentation/draw/effect_painter.h"

using namespace engine;

namespace {

struct Effects : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(h.start(1)); }

    game::WorldToPixels view() {
        Box v = h.engine().mainCamera()->viewBox();
        return {v, float(h.engine().input.screenHeight()) / (2 * v.half.y)};
    }
    Box pixelsOf(const Renderer& r) {
        game::WorldToPixels toPixels = view();
        Box b = r.bounds();
        Vec2 min = toPixels({b.minX(), b.minY()}), max = toPixels({b.maxX(), b.maxY()});
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    // Everything an effect object draws: its renderer's picture and its particles.
    std::vector<ShapeVertex> draw(GameObject& o, bool flashes = true) {
        ShapeBatch batch;
        game::PaintContext context{h.engine(), batch, view(), 1, 1, nullptr, flashes};
        if (Renderer* r = o.GetComponent<Renderer>()) painter.paint(context, *r, pixelsOf(*r));
        if (ParticleSystem* p = o.GetComponent<ParticleSystem>()) painter.paintParticles(context, *p);
        return {batch.vertices().begin(), batch.vertices().end()};
    }
    GameObject* spawn(const char* t, Vec3 at = {0, 1, 0}) {
        GameObject* o = h.engine().instantiate(TemplateRef{t}, at);
        EXPECT_NE(o, nullptr) << t;
        return o;
    }
    void stepToAge(const ParticleSystem& p, float age) {
        while (p.age() < age) h.step();
    }

    game::Harness h;
    game::EffectPainter painter;
};

bool same(const std::vector<ShapeVertex>& a, const std::vector<ShapeVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].position == b[i].position) || !std::equal(a[i].color, a[i].color + 4, b[i].color))
            return false;
    return true;
}
int brightest(const std::vector<ShapeVertex>& v) {
    int a = 0;
    for (const ShapeVertex& s : v) a = std::max(a, int(s.color[3]));
    return a;
}

TEST_F(Effects, EachBurstIsDrawnFromItsAgeFadesAndIsGoneByItsLifetime) {
    const char* templates[] = {"effect_hit1",   "effect_hit2",    "effect_hit3",
                               "effect_skill1", "effect_skill2",  "effect_sword",
                               "effect_dust",   "effect_unused1", "effect_unused2"};
    for (const char* t : templates) {
        SCOPED_TRACE(t);
        GameObject* a = spawn(t);
        GameObject* b = spawn(t); // a twin at the same spot and age
        ASSERT_TRUE(a && b);
        const ParticleSystem& p = *a->GetComponent<ParticleSystem>();
        const float life = p.startLifetime;
        stepToAge(p, 0.25f * life);
        std::vector<ShapeVertex> first = draw(*a);
        ASSERT_FALSE(first.empty()) << "nothing drawn a quarter into its life";
        draw(*b); // another burst drawn in between leaves no trace in the first
        EXPECT_TRUE(same(first, draw(*a))) << "drawn twice at one age, it came out differently";
        if (p.count > 1) {
            EXPECT_FALSE(same(first, draw(*b))) << "two bursts fly out in the very same directions";
        }
        const int early = brightest(first);
        stepToAge(p, 0.8f * life);
        std::vector<ShapeVertex> late = draw(*a);
        EXPECT_LT(brightest(late), early) << "no fading";
        stepToAge(p, life);
        EXPECT_TRUE(draw(*a).empty()) << "still showing at its lifetime";
        h.engine().destroy(a);
        h.engine().destroy(b);
    }
}

TEST_F(Effects, TheFlashIsLeftOutWhenThePlayerTurnedFlashesOff) {
    GameObject* flash = spawn("effect_unused2");
    ASSERT_NE(flash, nullptr);
    h.step();
    EXPECT_FALSE(draw(*flash, true).empty());
    EXPECT_TRUE(draw(*flash, false).empty());
    // Hits stay: they are how a player sees a blow land.
    GameObject* hit = spawn("effect_hit1");
    h.step();
    EXPECT_FALSE(draw(*hit, false).empty());
}

TEST_F(Effects, PickupsAndTheMissMarkerDrawOnTheirBoxes) {
    std::vector<GameObject*> things;
    for (const char* t : {"pickup_coin", "pickup_health", "pickup_mana", "pickup_weapon"})
        things.push_back(spawn(t));
    h.stepSeconds(0.5); // the match brings its fighter in
    ASSERT_TRUE(game::PlayerController::Instance);
    GameObject* marker = nullptr;
    for (GameObject* c : game::PlayerController::Instance->gameObject().children())
        if (c->name == "MissMarker") marker = c;
    ASSERT_NE(marker, nullptr);
    marker->setActive(true);
    things.push_back(marker);
    h.stepSeconds(0.1);
    for (GameObject* o : things) {
        SCOPED_TRACE(o->name);
        ShapeBatch batch;
        game::PaintContext context{h.engine(), batch, view(), 1, 1};
        const Renderer& r = *o->GetComponent<Renderer>();
        const Box box = pixelsOf(r);
        EXPECT_TRUE(painter.paint(context, r, box)) << r.picture.name << " is not a picture of its own";
        ASSERT_GT(batch.vertexCount(), 4u);
        // The marker rises as it shows; pickups keep to their box, give or take their rims.
        const float slack = 0.25f * std::max(box.half.x, box.half.y) + 4;
        const float rise = o == marker ? 0.7f * view().scale : 0;
        for (const ShapeVertex& v : batch.vertices()) {
            EXPECT_GE(v.position.x, box.minX() - box.half.x - slack);
            EXPECT_LE(v.position.x, box.maxX() + box.half.x + slack);
            EXPECT_GE(v.position.y, box.minY() - slack);
            EXPECT_LE(v.position.y, box.maxY() + slack + rise);
        }
    }
    // An unknown picture still shows, as a plain dot, and says it is none of these.
    Renderer& r = *things[0]->GetComponent<Renderer>();
    r.picture = PictureRef{"no_such_picture"};
    ShapeBatch batch;
    game::PaintContext context{h.engine(), batch, view(), 1, 1};
    EXPECT_FALSE(painter.paint(context, r, pixelsOf(r)));
    EXPECT_EQ(batch.vertexCount(), 4u);
}

} // namespace
