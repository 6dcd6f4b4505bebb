// The figures: the fighters' looks taken from the roster (every fighter's accessory has a row, and
// a look that cannot be drawn is named and falls back), every enemy template's picture has a row,
// every fighter and enemy picture drawn in the gallery, poses that follow the animator, the
// enemies' wind-ups drawn back before their blows, mirroring for a figure that faces left, a
// defeated enemy fading, and portraits that stay on their badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "core/roster.h"
#include "enemies/aut_explosion_skill.h"
#include "platform/animation.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/render/shape_batch.h"
#include "platform/resources.h"
#include "platform/scene_data.h"
#include "player/player_controller.h"
#include "presentation/draw/figure_accessories.h"
#include "presentation/draw/figure_enemy_kinds.h"
#include "presentation/draw/figure_looks.h"
#include "presentation/draw/figure_painter.h"
#include "presentation/draw/figure_pose.h"
#include "support/roster_text.h"

using namespace engine;
using game::FigurePainter;

namespace {

// ---- the roster's looks ------------------------------------------------------------------------

// Fighter 3's entry is the one under test.
std::string rosterWith(const std::string& entry) { return game::fixtures::rosterWith(entry, 22); }

// Lets the tests compare the roster's own word for an accessory with the row that the painter
// chose for it.
std::string_view accessoryName(const game::FighterLook& look) { return game::accessoryOf(look).name; }

// Reading the roster and resolving its looks both report into one list of errors, so a fault at
// either stage fails the test with its full text.
TEST(FigureRoster, TheShippedRosterGivesEachFighterALookRowOfItsOwnWithoutFaults) {
    game::Harness h;
    std::vector<DataError> errors;
    const game::Roster roster = game::Roster::load(h.resources(), errors);
    FigurePainter painter;
    painter.load(roster, errors);
    for (const DataError& e : errors) ADD_FAILURE() << e.toString();
    ASSERT_GT(roster.count(), 0);
    // A set keeps one copy of each name, so two fighters sharing an accessory leave it smaller
    // than the roster.
    std::set<std::string_view> accessories;
    for (int id = 0; id < roster.count(); ++id) {
        SCOPED_TRACE(roster.name(id));
        const game::FighterLook& look = painter.fighterLook(id);
        // Stops here on a missing row, because the lines below read the row's name.
        ASSERT_NE(look.accessory, nullptr)
            << "no accessory row for \"" << roster.fighter(id)->look.accessory << "\"";
        EXPECT_EQ(accessoryName(look), roster.fighter(id)->look.accessory);
        EXPECT_EQ(look.body, roster.fighter(id)->look.palette[0]);
        accessories.insert(accessoryName(look));
    }
    EXPECT_EQ(int(accessories.size()), roster.count()) << "two fighters wear the same accessory";
    // Spot checks against assets/roster.json: first and last.
    EXPECT_EQ(accessoryName(painter.fighterLook(0)), "scarf");
    // The tolerance is finer than one step of a colour byte (1/255 is about 0.0039), so 0xbf or
    // 0xc1 in place of 0xc0 would fail.
    EXPECT_NEAR(painter.fighterLook(0).body.r, 0xc0 / 255.0f, 1e-3f);
    EXPECT_EQ(accessoryName(painter.fighterLook(21)), "crown");
}

// Each case spoils one part of fighter 3's entry and leaves the rest good. The fault must be
// reported once, with its file, place and field, and the fighter must get the default's accessory
// and body colour together, not a mix of its own good half and the default.
TEST(FigureRoster, AnEntryWithoutAGoodLookIsNamedAndThatFighterAloneWearsItsDefaultLook) {
    struct Case {
        const char* what;
        std::string entry;
        const char* field;
        const char* says;
    };
    // In the first case only the second colour is bad, and in the second only the accessory, so
    // the reported field shows which part was refused.
    const Case cases[] = {
        {"a colour that is not #rrggbb",
         R"({"id": 3, "name": "Mirela", "price": 1, "gridPrice": 1, "palette": ["#8e44ad", "purple"], "accessory": "hat"})",
         "palette", "\"purple\" is not"},
        {"an accessory nothing draws",
         R"({"id": 3, "name": "Mirela", "price": 1, "gridPrice": 1, "palette": ["#8e44ad", "#f5cba7"], "accessory": "jetpack"})",
         "accessory", "\"jetpack\" is unknown (known: scarf, headband"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DataError> errors;
        const game::Roster roster = game::Roster::read(rosterWith(c.entry), errors);
        FigurePainter painter;
        painter.load(roster, errors);
        // The list has passed through both Roster::read and the painter's load, so this also rules
        // out one fault being reported by each of them. It is an ASSERT because errors[0] is read
        // next.
        ASSERT_EQ(errors.size(), 1u);
        const DataError& e = errors[0];
        EXPECT_EQ(e.file, "roster.json");
        // The place gives both the index and the name, so that someone editing the roster can find
        // the entry either way.
        EXPECT_NE(e.objectPath.find("fighters[3] (Mirela)"), std::string::npos) << e.toString();
        EXPECT_EQ(e.field, c.field) << e.toString();
        EXPECT_NE(e.message.find(c.says), std::string::npos) << e.toString();
        EXPECT_NE(e.message.find("default look"), std::string::npos) << e.toString();
        // A bad entry falls back to the default of its own id, here 3; compare the test below,
        // where there is no entry at all.
        const game::FighterLook fallback = game::defaultFighterLook(3);
        EXPECT_EQ(painter.fighterLook(3).accessory, fallback.accessory);
        EXPECT_EQ(painter.fighterLook(3).body, fallback.body);
        // The neighbours keep what the roster gave them.
        EXPECT_EQ(accessoryName(painter.fighterLook(2)), "crown");
        // The entries around number 3 come from the rosterWith fixture, which dresses them in the
        // crown.
        EXPECT_EQ(accessoryName(painter.fighterLook(4)), "crown");
    }
}

// The text is cut off after its first brace, so no fighter can be read from it. The errors this
// causes are expected and not looked at; what counts is that drawing still works.
TEST(FigureRoster, WithoutARosterEveryFighterPictureAndPortraitStillDraws) {
    std::vector<DataError> errors;
    const game::Roster none = game::Roster::read("{", errors);
    FigurePainter painter;
    painter.load(none, errors);
    // One id below the range, the first, one that a full roster would have, and one beyond the
    // shipped roster.
    for (int id : {-1, 0, 7, 40}) {
        ShapeBatch batch;
        painter.paintPortrait(batch, id, {{200, 200}, {60, 60}});
        EXPECT_GT(batch.vertexCount(), 8u) << id;
    }
    // With no roster, fighter 7 takes the default look of fighter 0, not the default for id 7: an
    // id without an entry is treated as out of range.
    EXPECT_EQ(painter.fighterLook(7).accessory, game::defaultFighterLook(0).accessory);
}

// ---- drawing -----------------------------------------------------------------------------------

struct Drawn {
    // The painted shapes together with the box they were painted for, so that a test can measure
    // the shapes relative to that box.
    ShapeBatch batch;
    Box pixels;
};

game::WorldToPixels viewOf(Engine& e) {
    Camera* camera = e.mainCamera();
    Box view = camera->viewBox();
    // The scale is pixels per world unit: the view is twice its half-height tall, so a screen 1000
    // pixels high showing a half-height of 5 gives 1000 / 10 = 100.
    return {view, float(e.input.screenHeight()) / (2 * view.half.y)};
}

// Paints the figure `body` the way the frame's painter does.
void paintFigure(Engine& e, const FigurePainter& painter, const GameObject& body, Drawn& out,
                 float seconds = 1) {
    const Renderer* r = body.GetComponentInChildren<Renderer>();
    // An ASSERT may only stand in a function returning void, which is why the result goes out
    // through a parameter. It leaves this function alone; the calling test runs on.
    ASSERT_NE(r, nullptr) << body.name;
    game::WorldToPixels toPixels = viewOf(e);
    Box b = r->bounds();
    Vec2 min = toPixels({b.minX(), b.minY()}), max = toPixels({b.maxX(), b.maxY()});
    // The centre is the midpoint of the two mapped corners and the half-size is half their
    // difference: corners (400, 300) and (520, 500) give centre (460, 400) and half-size (60,
    // 100).
    out.pixels = {(min + max) * 0.5f, (max - min) * 0.5f};
    // Emptied first, so a Drawn that is used again holds only the latest figure.
    out.batch.clear();
    game::PaintContext context{e, out.batch, toPixels, seconds, seconds};
    const GameObject* owner = game::figureOwner(r->gameObject());
    ASSERT_NE(owner, nullptr) << body.name;
    painter.paint(context, *r, *owner, out.pixels);
}

// The limits start inside out, so the first vertex sets all four of them; an empty batch leaves
// each minimum above its maximum. The alpha is on the byte scale, 0 to 255.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float maxAlpha = 0;
};
Extent extentOf(const ShapeBatch& batch) {
    Extent x;
    for (const ShapeVertex& v : batch.vertices()) {
        x.minX = std::min(x.minX, v.position.x);
        x.maxX = std::max(x.maxX, v.position.x);
        x.minY = std::min(x.minY, v.position.y);
        x.maxY = std::max(x.maxY, v.position.y);
        x.maxAlpha = std::max(x.maxAlpha, float(v.color[3]));
    }
    return x;
}

// Starts the gallery scene and gives the painter the shared roster's looks. Any fault in them is
// fatal in SetUp, so no test body runs with a painter that is partly on default looks.
struct Gallery : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(h.startScenario("figure_gallery", error)) << error;
        h.stepSeconds(1);
        painter.load(game::Roster::shared(h.resources()), errors);
        ASSERT_TRUE(errors.empty()) << errors[0].toString();
    }
    // A figure of our own, built as the gallery builds them, in `state`.
    GameObject* figure(const char* picture, const char* controller, const char* state,
                       bool facingLeft = false, const char* tag = "Player") {
        // The body carries the tag, the turn and the animator, while a child carries the renderer.
        // The painter needs both: the child for the picture and its box, the body as the figure's
        // owner.
        GameObject* body = h.engine().createObject(picture);
        body->tag = tag;
        body->transform.setPosition({0, 0, 0});
        // Facing left is a half turn about the vertical axis, not a negative size, so the painter
        // has to read it from the body's rotation.
        if (facingLeft) body->transform.setEulerAngles({0, 180, 0});
        auto* animator = body->AddComponent<Animator>();
        EXPECT_TRUE(animator->setController(controller));
        // The controller goes on first, since the state is looked up by name in it.
        animator->Play(state);
        GameObject* sprite = h.engine().createObject("Sprite", body);
        auto* r = sprite->AddComponent<Renderer>();
        r->picture = PictureRef{picture};
        r->size = {1.2f, 2.0f};
        return body;
    }
    game::Harness h;
    FigurePainter painter;
    std::vector<DataError> errors;
};

TEST_F(Gallery, EveryFighterAndEnemyPictureDrawsACheapFigureAroundItsBox) {
    std::set<std::string> drawn;
    for (GameObject* body : h.engine().roots()) {
        // Roots that own no figure, such as the camera, are passed over.
        if (!game::figureOwner(*body)) continue;
        SCOPED_TRACE(body->name);
        Drawn d;
        paintFigure(h.engine(), painter, *body, d);
        // Each shape is a quad of four vertices, so the limits below of 15 and 90 shapes stand for
        // 60 and 360 vertices.
        const size_t shapes = d.batch.vertexCount() / 4;
        EXPECT_GE(shapes, 15u) << "hardly a figure";
        EXPECT_LE(shapes, 90u) << "too dear for a crowd of enemies";
        // Reaching arms, spears and a boss's blade may leave the box, but not by more than a body.
        const float h = 2 * d.pixels.half.y;
        // Within this loop h is the figure's height in pixels and hides the harness. The slack is
        // one height to each side and half a height above and below: a box 200 pixels tall allows
        // 200 sideways and 100 up or down.
        Extent x = extentOf(d.batch);
        EXPECT_GE(x.minX, d.pixels.minX() - h);
        EXPECT_LE(x.maxX, d.pixels.maxX() + h);
        EXPECT_GE(x.minY, d.pixels.minY() - 0.5f * h);
        EXPECT_LE(x.maxY, d.pixels.maxY() + 0.5f * h);
        drawn.insert(body->GetComponentInChildren<Renderer>()->picture.name);
    }
    // The loop above can only judge what the gallery shows. These two go the other way, from the
    // roster and the enemy table, to find a picture that the gallery leaves out.
    for (int id = 0; id < game::Roster::shared(h.resources()).count(); ++id)
        EXPECT_TRUE(drawn.count("fighter_" + std::to_string(id))) << "the gallery lacks fighter " << id;
    for (std::string_view enemy : game::enemyPictureNames())
        EXPECT_TRUE(drawn.count(std::string(enemy))) << "the gallery lacks " << enemy;
}

TEST_F(Gallery, EveryEnemyKindsTemplateHasALookRowOfItsOwn) {
    // A new kind without a row, or a renamed picture, would quietly draw as the ordinary walker.
    int enemies = 0;
    for (const std::string& file : h.resources().list("templates", ".json")) {
        // The 15 is the length of "templates/" (10) plus ".json" (5): "templates/enemy_1.json" has
        // 22 characters, so 7 are kept from position 10, giving "enemy_1".
        const std::string name = file.substr(std::string("templates/").size(), file.size() - 15);
        const TemplateDesc* desc = h.engine().assets().findTemplate(name);
        ASSERT_NE(desc, nullptr) << name;
        // The root's tag decides what counts as an enemy, so a new kind is covered as soon as its
        // template is in the folder, with no list to extend here.
        if (desc->root.tag != "Enemy") continue;
        ++enemies;
        GameObject* made = h.engine().instantiate(TemplateRef{name}, {0, 0, 0});
        ASSERT_NE(made, nullptr) << name;
        if (made->GetComponent<game::AutExplosionSkill>())
            continue; // the enemies' bomb is an effect, not a figure
        const Renderer* r = made->GetComponentInChildren<Renderer>();
        ASSERT_NE(r, nullptr) << name;
        const game::EnemyLook* look = game::enemyLookFor(r->picture.name);
        ASSERT_NE(look, nullptr) << name << " shows \"" << r->picture.name << "\", which has no row";
        ASSERT_NE(look->drawing, nullptr) << r->picture.name;
        EXPECT_NE(look->drawing->head, nullptr) << r->picture.name << " has no head of its own";
    }
    EXPECT_GE(enemies, 12) << "the walker, ten kinds and the boss";
}

TEST_F(Gallery, APoseFollowsTheAnimatorAndAFigureFacingLeftIsItsMirrorImage) {
    // All three stand at the same spot with the same controller and are stepped together, so they
    // differ only in state or facing.
    GameObject* idle = figure("fighter_0", "fighter_0", "Idle");
    GameObject* jab = figure("fighter_0", "fighter_0", "Attack1");
    GameObject* jabLeft = figure("fighter_0", "fighter_0", "Attack1", true);
    h.step(5); // past the strike at 0.06 s
    Drawn a, b, c;
    paintFigure(h.engine(), painter, *idle, a);
    paintFigure(h.engine(), painter, *jab, b);
    paintFigure(h.engine(), painter, *jabLeft, c);
    const float height = 2 * a.pixels.half.y;
    const Extent ea = extentOf(a.batch), eb = extentOf(b.batch);
    // Reach is measured from each box's own centre, and the jab must beat the idle pose by a tenth
    // of the figure's height.
    EXPECT_GT(eb.maxX - b.pixels.center.x, ea.maxX - a.pixels.center.x + 0.1f * height)
        << "the jab reaches no further";

    // The same shapes mirrored about the box's centre line (shapes may list their corners in
    // another order once mirrored, so compare the sorted corner sets).
    ASSERT_EQ(b.batch.vertexCount(), c.batch.vertexCount());
    // Gives each corner as its offset from the box's centre in whole tenths of a pixel, with x
    // negated for the mirrored figure: an offset of -12.34 becomes 123. Whole numbers sort the
    // same way for both figures despite tiny rounding differences.
    auto corners = [](const Drawn& d, bool mirror) {
        std::vector<std::pair<long, long>> out;
        for (const ShapeVertex& v : d.batch.vertices()) {
            float x = v.position.x - d.pixels.center.x;
            out.emplace_back(std::lround((mirror ? -x : x) * 10),
                             std::lround((v.position.y - d.pixels.center.y) * 10));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    auto right = corners(b, false), left = corners(c, true);
    size_t differ = 0;
    // The ASSERT on equal vertex counts keeps left[i] in range. A difference of up to 2 is let
    // through, which is a fifth of a pixel.
    for (size_t i = 0; i < right.size(); ++i)
        if (std::abs(right[i].first - left[i].first) > 2 || std::abs(right[i].second - left[i].second) > 2)
            ++differ;
    EXPECT_EQ(differ, 0u) << "of " << right.size() << " corners";
}

TEST_F(Gallery, ADefeatedEnemyTumblesAndFadesOut) {
    // Both are bare bodies with an animator and a sprite, without an enemy's script, so only the
    // animation changes them. The standing one is the measure for an upright shape.
    GameObject* falling = figure("enemy_1_grunt", "enemy_1", "Dying", false, "Enemy_Die");
    GameObject* standing = figure("enemy_1_grunt", "enemy_1", "Idle", false, "Enemy");
    h.stepSeconds(0.1);
    Drawn early, still;
    paintFigure(h.engine(), painter, *falling, early);
    paintFigure(h.engine(), painter, *standing, still);
    // The steps add up: the falling figure is painted at about 0.1, 0.35 and 0.85 seconds into its
    // state, to catch it at the start, lying across, and nearly gone.
    h.stepSeconds(0.25);
    Drawn across;
    paintFigure(h.engine(), painter, *falling, across);
    h.stepSeconds(0.5);
    Drawn late;
    paintFigure(h.engine(), painter, *falling, late);
    const Extent e = extentOf(early.batch), a = extentOf(across.batch), l = extentOf(late.batch),
                 s = extentOf(still.batch);
    // Judged by the most opaque vertex, so the whole figure has to fade: if the early one peaks at
    // 255, the late one must stay below 178.5.
    EXPECT_LT(l.maxAlpha, e.maxAlpha * 0.7f) << "no fading";
    // Turned over: a standing figure is tall and narrow, a tumbling one lies across.
    EXPECT_GT((s.maxY - s.minY) / (s.maxX - s.minX), 1.4f);
    // Height over width: the upright figure must be over 1.4 times as tall as it is wide, while
    // the tumbling one may be hardly taller than wide.
    EXPECT_LT((a.maxY - a.minY) / (a.maxX - a.minX), 1.1f);
}

TEST_F(Gallery, PortraitsStayOnTheirBadge) {
    for (int id = -1; id <= game::Roster::shared(h.resources()).count();
         ++id) { // out of range too: fighter 0
        SCOPED_TRACE(id);
        ShapeBatch batch;
        // The badge runs from 140 to 260 on both axes, so with the 6 pixels of slack below every
        // corner must lie between 134 and 266.
        const Box rect{{200, 200}, {60, 60}};
        painter.paintPortrait(batch, id, rect);
        ASSERT_GT(batch.vertexCount(), 8u);
        // Quads of round shapes reach a little past the shapes themselves.
        Extent x = extentOf(batch);
        EXPECT_GE(x.minX, rect.minX() - 6);
        EXPECT_LE(x.maxX, rect.maxX() + 6);
        EXPECT_GE(x.minY, rect.minY() - 6);
        EXPECT_LE(x.maxY, rect.maxY() + 6);
    }
}

// ---- poses from the shipped controllers ----------------------------------------------------------

// Every enemy blow is gathered first: the striking limb drawn back (or, for the robot's shot, the
// charge glowing) at the height of the wind-up, and carried forward at the blow.
TEST(FigurePoses, EveryEnemyAttackIsDrawnBackBeforeItsBlowAndCarriedThroughAtIt) {
    game::Harness h;
    const char* controllers[] = {"enemy_walker", "enemy_1", "enemy_2", "enemy_3", "enemy_4",  "enemy_5",
                                 "enemy_6",      "enemy_7", "enemy_8", "enemy_9", "enemy_10", "boss"};
    // Counts the states that have a blow, because the loop skips those without one and would
    // otherwise pass with nothing checked.
    int attacks = 0;
    for (const char* name : controllers) {
        DataError error;
        const AnimationController* c = h.engine().assets().findController(name, &error);
        ASSERT_NE(c, nullptr) << error.toString();
        // The numbered kinds are all posed on the grunt's build; the walker and the boss have
        // their own.
        const game::EnemyLook* look = game::enemyLookFor(std::string(name) == "enemy_walker" ? "enemy_walker"
                                                         : std::string(name) == "boss"       ? "boss"
                                                                                       : "enemy_1_grunt");
        for (const AnimationState& s : c->states) {
            // Negative means the state has no blow. Should a state list several CastAttack events,
            // the last one listed is taken.
            float blow = -1;
            for (const AnimationEvent& e : s.events)
                if (e.op == "CastAttack") blow = e.time;
            if (blow < 0) continue;
            ++attacks;
            SCOPED_TRACE(std::string(name) + " " + s.name);
            // The wind-up's height: a twentieth of a second before the blow.
            game::Skeleton gathered = game::poseFigure({&s, blow - 0.05f, 0}, look->build);
            // For a blow at 0.40 s the two poses are taken at 0.35 s and 0.43 s, straight from the
            // state's time, with no scene or animator running.
            game::Skeleton struck = game::poseFigure({&s, blow + 0.03f, 0}, look->build);
            EXPECT_GE(gathered.windup, 0.8f);
            EXPECT_GE(struck.sinceStrike, 0.0f);
            // The robot's shot is told by its glowing charge and not by a limb, so the check on
            // the limb's travel is left out for it.
            if (std::string(name) == "enemy_9" && s.name == "SkillAttack") {
                EXPECT_GT(gathered.glow, 0.8f) << "the shot comes without a charge";
                continue;
            }
            // Finds the tip of the limb that the pose names as striking; anything but the front
            // leg or the back arm is read as the front arm.
            auto end = [](const game::Skeleton& k) {
                return k.strike == game::StrikeLimb::LegFront  ? k.legFront.end
                       : k.strike == game::StrikeLimb::ArmBack ? k.armBack.end
                                                               : k.armFront.end;
            };
            // Larger x is forward in a pose, so the tip must have moved ahead by more than 0.1
            // between the wind-up and the blow.
            EXPECT_GT(end(struck).x, end(gathered).x + 0.1f) << "the blow does not go forward";
        }
    }
    EXPECT_GE(attacks, 16);
}

// The fighter has no state of its own for a blow (it plays on, blinking): the blow's time drives a
// short recoil over whatever it is doing, and only for a moment.
TEST(FigurePoses, AFighterRecoilsFromABlowForAMomentWhateverItIsDoing) {
    game::Harness h;
    ASSERT_TRUE(h.start(1));
    h.stepSeconds(1);
    auto* fighter = game::PlayerController::Instance.get();
    ASSERT_NE(fighter, nullptr);
    // A negative time stands for never having been hit, so it cannot be mistaken for a blow at the
    // match's start.
    EXPECT_LT(fighter->lastHitAt, 0) << "no blow yet";
    fighter->Die(std::string("left"));
    // The blow is stamped with the engine's clock, and no step is taken between the call and this
    // check, so the two times must agree.
    EXPECT_DOUBLE_EQ(fighter->lastHitAt, h.engine().time.time);

    DataError error;
    const AnimationController* c = h.engine().assets().findController("fighter_0", &error);
    ASSERT_NE(c, nullptr) << error.toString();
    for (const AnimationState& s : c->states) {
        if (s.name != "Idle" && s.name != "Move") continue;
        SCOPED_TRACE(s.name);
        // The same state at the same time, with sinceHit left at its default, is the pose without
        // a blow. Whatever differs in the next pose comes from the hit alone.
        const game::Skeleton calm = game::poseFigure({&s, 0.1f, 0}, game::fighterBuild());
        game::PoseInput hit{&s, 0.1f, 0};
        // Early in the recoil, while the flash is still more than half its strength.
        hit.sinceHit = 0.04f;
        const game::Skeleton jolted = game::poseFigure(hit, game::fighterBuild());
        EXPECT_GT(jolted.hitFlash, 0.5f);
        EXPECT_LT(jolted.lean, calm.lean) << "thrown back";
        EXPECT_LT(jolted.hip.x, calm.hip.x);
        // Just past the end of the recoil, lean, hip and flash must equal the calm pose again, so
        // that nothing of the blow lingers in the state being played.
        hit.sinceHit = game::kRecoilSeconds + 0.01f;
        const game::Skeleton after = game::poseFigure(hit, game::fighterBuild());
        EXPECT_FLOAT_EQ(after.lean, calm.lean) << "over once the moment has passed";
        EXPECT_FLOAT_EQ(after.hip.x, calm.hip.x);
        EXPECT_FLOAT_EQ(after.hitFlash, calm.hitFlash);
    }
}

} // namespace
