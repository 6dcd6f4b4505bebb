// How skills, items and throws look, painted as a frame is: every skill icon and world picture has
// a drawing of its own (not the unknown picture's dot or panel); a refused press shakes its button
// only for a moment; a round button's sweep lies over its icon; the ready glow comes when a sweep
// runs out, not for a button that was already ready; the transformation's screen flash obeys
// "reduceEffects"; an exploding weapon shows its burst, then nothing; slowed and stopped time read
// only while the match is playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/game_state_manager.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"
#include "presentation/camera_shake.h"
#include "presentation/draw/directional_painter.h"
#include "presentation/draw/effect_painter.h"
#include "presentation/draw/hud_buttons.h"
#include "presentation/draw/painted_scene.h"
#include "presentation/draw/scene_painter.h"
#include "presentation/draw/skill_effect_painter.h"
#include "presentation/draw/skill_object_painter.h"
#include "presentation/draw/time_look.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// A quad over the whole screen whose premultiplied colour passes `wanted`: a flash, a tint.
template <class Wanted> bool fullScreenQuad(const ShapeBatch& batch, Wanted wanted) {
    // Corner 0 must be the origin and corner 2 the opposite corner of a 1920 by 1080 screen, both
    // exactly, so the batch has to be painted at that size. `wanted` gets the four colour bytes of
    // the first vertex only.
    for (size_t i = 0; i + 3 < batch.vertexCount(); i += 4) {
        const ShapeVertex& v = batch.vertices()[i];
        if (v.kind == float(ShapeKind::Quad) && v.position == Vec2(0, 0) &&
            batch.vertices()[i + 2].position == Vec2(1920, 1080) && wanted(v.color))
            return true;
    }
    return false;
}

struct SkillLook : PaintedScene {
    void SetUp() override { start("skill_gallery"); }
    // The widgets alone: the sky behind them drifts with time.
    std::vector<ShapeVertex> vertices() {
        // Returns a copy, so an earlier picture survives the next clear. The shared batch is
        // overwritten too: a quadsOf() after this call counts widgets only, not the whole scene.
        batch.clear();
        ui.paint(h.engine(), batch);
        return {batch.vertices().begin(), batch.vertices().end()};
    }
    // Counts in whatever was painted last, so paint() or vertices() has to come first.
    size_t quadsOf(ShapeKind kind) {
        size_t n = 0;
        for (size_t i = 0; i < batch.vertexCount(); i += 4) n += batch.vertices()[i].kind == float(kind);
        return n;
    }
    // With premultiplied colour, white at 20% alpha is stored as 51 in each channel, so the
    // threshold of 40 asks for roughly 16% or more. Red at least as strong as blue keeps the cool
    // tint of slowed time from passing as a flash.
    bool whiteFlash() {
        return fullScreenQuad(batch, [](const uint8_t* c) { return c[0] > 40 && c[0] >= c[2]; });
    }

    // One painter for the whole test, so what it saw in an earlier vertices() call can affect a
    // later one; the ready glow test needs that.
    game::UiPainter ui;
};

TEST_F(SkillLook, EverySkillIconAndWorldPictureHasADrawingOfItsOwn) {
    // The icons on a bare image (no button face), the world pictures on a bare renderer: an unknown
    // name would give one panel or one dot.
    std::vector<std::string> icons;
    // 22 ids in five kinds make 110 names.
    for (int id = 0; id < 22; ++id)
        for (const char* kind : {"skill1_", "skill2_", "skill3_", "skill_center_", "skill_transform_"})
            icons.push_back(kind + std::to_string(id));
    GameObject* holder = h.engine().createObject("Holder");
    h.step();
    only(holder);
    auto* image = holder->AddComponent<Image>();
    image->size = {140, 140};
    for (const std::string& icon : icons) {
        SCOPED_TRACE(icon);
        image->picture = PictureRef{icon};
        paint();
        EXPECT_GT(batch.vertexCount() / 4, 6u);
        // This also binds the drawings: an icon that used a rounded rectangle would be taken for
        // the unknown picture's panel.
        EXPECT_EQ(quadsOf(ShapeKind::RoundedRect), 0u) << "drawn as an unknown picture's panel";
    }
    // Switched off so that the last icon does not add its shapes to the counts of the world
    // pictures.
    image->setEnabled(false);

    int count = 0;
    // The call returns the list and writes its length to `count`. The same variable is overwritten
    // by the two later lists, so each loop must directly follow its own call.
    const std::string_view* names = game::skillEffectNames(count);
    ASSERT_EQ(count, 9);
    auto* renderer = holder->AddComponent<Renderer>();
    renderer->size = {2, 2};
    renderer->layer = "SkillEffect";
    // The particle system gives the pictures an age. With a lifetime of 1, the 0.3 seconds below
    // put them at about 30% of it; nothing steps inside the loop, so all nine are seen at the same
    // age.
    auto* clock = holder->AddComponent<ParticleSystem>();
    clock->startLifetime = 1;
    h.stepSeconds(0.3); // a moment into each picture's life
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        renderer->picture = PictureRef{std::string(names[i])};
        clock->picture = renderer->picture;
        paint();
        EXPECT_GT(quadsOf(ShapeKind::Circle) + quadsOf(ShapeKind::Capsule) + quadsOf(ShapeKind::Quad), 4u)
            << "drawn as an unknown picture's dot";
    }
    // The skill objects' pictures, each drawn as itself and not as an unknown picture's dot.
    renderer->picture = PictureRef{"no_such_picture"};
    paint();
    // The unknown picture's size is measured, not assumed, so the checks below still mean
    // something if the dot is ever drawn differently. A drawing must have strictly more vertices
    // than it.
    const size_t unknown = batch.vertexCount();
    const std::string_view* objects = game::skillObjectPictureNames(count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(std::string(objects[i]));
        renderer->picture = PictureRef{std::string(objects[i])};
        paint();
        EXPECT_GT(batch.vertexCount(), unknown) << "drawn as an unknown picture's dot";
    }
    // The directional skills' pictures, each as itself and facing both ways.
    const std::string_view* directional = game::directionalPictureNames(count);
    for (int i = 0; i < count; ++i)
        for (float turn : {0.0f, 180.0f}) {
            SCOPED_TRACE(std::string(directional[i]) + (turn > 0 ? " left" : " right"));
            // Half a turn about the y axis makes the picture face left; the same minimum applies
            // in both directions.
            holder->transform.setEulerAngles({0, turn, 0});
            renderer->picture = PictureRef{std::string(directional[i])};
            paint();
            EXPECT_GT(batch.vertexCount(), unknown) << "drawn as an unknown picture's dot";
        }
    holder->transform.setEulerAngles({0, 0, 0});
}

TEST_F(SkillLook, ARefusedPressShakesItsButtonForAMomentOnly) {
    GameObject* plain = h.engine().createObject("Plain");
    auto* widget = plain->AddComponent<Button>();
    widget->size = {300, 120};
    h.step();
    // `flashQuads` is multiplied by four below: the red adds eight vertices to the round button
    // and four to the ordinary one.
    struct Case {
        const char* what;
        GameObject* button;
        size_t flashQuads; // what the red adds over the face
    } cases[] = {{"a round HUD button", h.find("Skill1Left"), 2}, {"an ordinary button", plain, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button, nullptr);
        only(c.button);
        c.button->setActive(true);
        // The resting picture is the reference for both later ones, which are compared with it
        // vertex by vertex, so the widgets must be painted in a stable order.
        const std::vector<ShapeVertex> still = vertices();
        ASSERT_FALSE(still.empty());

        h.engine().sendMessage(*c.button, "Refuse"); // what a button does with a press turned down
        // Unscaled time, so the shake's length is measured in real seconds even when the game runs
        // slowed.
        const double refusedAt = h.engine().time.unscaledTime;
        // The check for a sideways move needs a moment when the offset is not zero, so the number
        // of steps here matters: a swing passing through its middle would fail it.
        h.step(2);
        const std::vector<ShapeVertex> shaking = vertices();
        ASSERT_EQ(shaking.size(), still.size() + c.flashQuads * 4) << "the red over the face";
        // Vertex 0 is the same corner in both pictures because the red is added after the face,
        // not before it.
        EXPECT_NE(shaking[0].position.x, still[0].position.x) << "moved sideways";
        EXPECT_EQ(shaking[0].position.y, still[0].position.y) << "and only sideways";

        // Waits for the time since the press and not for a number of steps, so a change of
        // kRefusalSeconds needs no change here.
        h.stepUntil([&] { return h.engine().time.unscaledTime - refusedAt >= game::kRefusalSeconds; }, 2);
        const std::vector<ShapeVertex> after = vertices();
        ASSERT_EQ(after.size(), still.size()) << "still shaking after " << game::kRefusalSeconds << " s";
        // Exact equality: the button must be back in its place, not just close to it.
        for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i].position, still[i].position) << i;
    }
}

TEST_F(SkillLook, TheSweepLiesOverTheIconWhicheverChildComesFirst) {
    GameObject* button = h.engine().createObject("Probe");
    button->AddComponent<Button>()->size = {140, 140};
    // The sweep is created before the icon, so painting the children in plain order would put the
    // icon on top of it.
    auto* sweep = h.engine().createObject("CoolDown", button)->AddComponent<Image>();
    sweep->size = {140, 140};
    // Half filled, so the sweep is drawn as a sector, which the search below can tell from the
    // icon's shapes.
    sweep->radialFill = true;
    sweep->fillAmount = 0.5f;
    sweep->color = {0, 0, 0, 0.6f};
    auto* icon = h.engine().createObject("Icon", button)->AddComponent<Image>();
    icon->size = {100, 100};
    icon->picture = PictureRef{"icon_weapon"};
    h.step();
    only(button);
    const std::vector<ShapeVertex> v = vertices();
    size_t sector = 0;
    for (size_t i = 0; i < v.size(); i += 4)
        if (v[i].kind == float(ShapeKind::Sector)) sector = i / 4;
    // Quads are counted from 0: with 20 of them the sector must be number 17, leaving 18 and 19
    // for the edge and the tip. If no sector is drawn, the index stays 0 and the check fails for
    // any other count than three.
    EXPECT_EQ(sector, v.size() / 4 - 3) << "only the sweep's bright edge and its tip come after it";
}

TEST_F(SkillLook, TheReadyGlowComesWhenTheSweepRunsOutNotForAButtonAlreadyReady) {
    GameObject* ready = h.find("Skill1Left");   // ready from the start
    GameObject* cooling = h.find("Skill2Left"); // a quarter still to wait
    ASSERT_TRUE(ready && cooling);
    auto* sweep = h.find("Skill2Left/CoolDown")->GetComponent<Image>();
    only(ready);
    // The painter's first sight of this button, with no sweep running. A glow started by that
    // would be part of this count and gone from the one taken after the wait.
    const size_t firstSeen = vertices().size();
    h.stepSeconds(game::kReadyGlowSeconds + 0.05);
    EXPECT_EQ(firstSeen, vertices().size()) << "a button that was always ready does not glow";

    ready->setActive(false);
    cooling->setActive(true);
    h.step();
    // The result is dropped, but the painting is needed: the painter has to see the button while
    // it still cools. Otherwise its first sight would be of a ready button, which gives no glow.
    vertices();
    sweep->fillAmount = 0; // the cool-down ends
    h.step();
    const size_t withoutSweep = vertices().size();
    h.stepSeconds(game::kReadyGlowSeconds + 0.05);
    const size_t settled = vertices().size();
    // Both counts are taken after the sweep has gone, so its own shapes cannot blur the
    // difference: two quads, eight vertices.
    EXPECT_EQ(withoutSweep, settled + 2 * 4) << "the glow over the face and its ring, then gone";
}

TEST_F(SkillLook, ReduceEffectsTakesAwayTheTransformationsScreenFlash) {
    GameObject* burst = h.find("transform_burst");
    ASSERT_NE(burst, nullptr);
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "full effects");
        h.store().setInt(game::kReduceEffectsKey, reduced ? 1 : 0);
        burst->GetComponent<ParticleSystem>()->startLifetime = 1;
        // Off and on again puts each pass at the burst's start. Without it the second pass would
        // look at an older burst, and a missing flash would say nothing about the setting.
        burst->setActive(false);
        burst->setActive(true); // the burst starts again
        // A twentieth of the one second lifetime, early enough for the flash to be visible.
        h.stepSeconds(0.05);
        paint();
        EXPECT_EQ(whiteFlash(), !reduced);
        EXPECT_GT(quadsOf(ShapeKind::Circle), 3u) << "the burst itself stays";
    }
}

struct WeaponLook : testing_support::EngineFixture {
    WeaponLook() {
        // The test brings its own controller: Fly loops, Explosion lasts 0.5 seconds and does not.
        // The frame counts in the test below are chosen against these lengths.
        resources.add("animations/weapon.json", R"({"entry": "Fly", "states": {
            "Fly": {"length": 1, "loop": true}, "Explosion": {"length": 0.5}}})");
        reset();
    }
    // Unlike the one in SkillLook, this paints by itself, with a new painter and batch each time.
    // Nothing carries over between calls, so what is shown has to follow from the renderer's
    // object, its animator included. The box is a centre and half extents, 120 pixels square.
    size_t quadsOf(ShapeKind kind, const Renderer& r) {
        ShapeBatch batch;
        game::PaintContext context{*eng, batch, {Box{{0, 0}, {10, 10}}, 54}, 1, 1, nullptr, true};
        game::EffectPainter().paint(context, r, Box{{500, 500}, {60, 60}});
        size_t n = 0;
        for (size_t i = 0; i < batch.vertexCount(); i += 4) n += batch.vertices()[i].kind == float(kind);
        return n;
    }
};

TEST_F(WeaponLook, AWeaponPlayingItsExplosionShowsTheBurstInsteadOfTheBladeAndThenNothing) {
    for (const char* picture : {"throw_weapon", "strong_weapon"}) {
        SCOPED_TRACE(picture);
        GameObject* weapon = make(picture);
        auto* renderer = weapon->AddComponent<Renderer>();
        renderer->picture = PictureRef{picture};
        auto* animator = weapon->AddComponent<Animator>();
        ASSERT_TRUE(animator->setController("weapon"));
        frame();
        EXPECT_GT(quadsOf(ShapeKind::Quad, *renderer), 0u) << "the blade's filled points";
        animator->Play("Explosion");
        // These six frames must fall inside the 0.5 seconds of the explosion, and the 40 that
        // follow must go past its end.
        frame(6);
        EXPECT_EQ(quadsOf(ShapeKind::Quad, *renderer), 0u) << "no blade in the burst";
        EXPECT_GT(quadsOf(ShapeKind::Circle, *renderer), 10u) << "the fire balls";
        frame(40); // past the state's end
        EXPECT_EQ(quadsOf(ShapeKind::Circle, *renderer) + quadsOf(ShapeKind::Quad, *renderer), 0u)
            << "gone once the burst is over, the blade does not come back";
    }
}

TEST(TimeLook, SlowAndStoppedTimeShowOnlyWhileTheMatchIsPlaying) {
    using game::TimeLook;
    // Expected strength while playing is 1 minus the scale: 0.2 gives 0.8. Frozen takes both a
    // scale of 0 and a running skill; a scale of 0 without one is still Slow, at strength 1. When
    // the match is not playing, the look is Normal at 0 whatever the scale.
    struct Case {
        float scale;
        bool playing, skill;
        TimeLook look;
        float strength;
    } cases[] = {
        {1, true, false, TimeLook::Normal, 0},    {0.5f, true, false, TimeLook::Slow, 0.5f},
        {0.2f, true, true, TimeLook::Slow, 0.8f}, {0, true, true, TimeLook::Frozen, 1},
        {0, true, false, TimeLook::Slow, 1},      {0.3f, false, false, TimeLook::Normal, 0},
        {0, false, true, TimeLook::Normal, 0}, // paused behind its panel: the panel shows, not the look
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << (c.playing ? " playing" : " not playing")
                                        << (c.skill ? " in a skill" : ""));
        const game::TimeLookState s = game::timeLookOf(c.scale, c.playing, c.skill);
        EXPECT_EQ(s.look, c.look);
        // Compared as floats with a tolerance, since 1 - 0.2f need not be exactly 0.8f.
        EXPECT_FLOAT_EQ(s.strength, c.strength);
    }
}

TEST(TimeLook, ASlowMatchIsTintedAndAPausedOneIsNot) {
    game::Harness h;
    std::string error;
    ASSERT_TRUE(h.startScenario("slow_motion", error)) << error;
    h.step();
    game::ScenePainter painter;
    std::vector<DataError> errors;
    painter.load(h.resources(), errors);
    ShapeBatch batch;
    // The batch is not cleared here, so the second check depends on paint() starting it afresh.
    // Asking for blue more than 10 above red means that a white flash cannot pass as the tint.
    const auto tinted = [&] {
        painter.paint(h.engine(), batch);
        return fullScreenQuad(batch, [](const uint8_t* c) { return c[2] > c[0] + 10; }); // a cool blue
    };
    EXPECT_TRUE(tinted());
    // No step follows, so the painter has to take the state at the moment of painting; a tint
    // remembered from the last frame would fail the check.
    game::GameStateManager::Instance()->SetGameState(game::GameState::Paused);
    EXPECT_FALSE(tinted());
}

} // namespace
