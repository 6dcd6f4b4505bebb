// The endless background as a match runs it: pieces added ahead of the fighter and removed behind
// it on the physics step, one picture per match with the HUD colours that go with it, and what a
// broken set-up says. A piece here is 20 units wide (a 10-unit picture at scale 2).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/common/harness.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "player/player_controller.h"
#include "presentation/background_script.h"
#include "presentation/generator_background_script.h"

using namespace engine;
using game::BackgroundScript;
using game::GeneratorBackgroundScript;

namespace {

constexpr float kW = 20;      // one piece's width
// This and kW repeat numbers written in the fixture's JSON (the 10 by 5 picture, the scale of 2,
// the positions), so both places must change together.
constexpr float kRowY = 1.5f; // where the scene's pieces hang

// The index is the number of the picture drawn: kUp[2] and kDown[2] go with bg_c. All eight
// colours differ from one another and from kTextStart, so a wrong index or a text left untouched
// shows up.
const Color kUp[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
const Color kDown[] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.2f, 0.3f, 0.4f, 1}};
const Color kTextStart{0.9f, 0.9f, 0.9f, 1};

// Writes n colours as arrays of r, g, b, a, the form the scene uses. Starting from an empty array
// rather than a null value makes n = 0 give [].
nlohmann::json colours(const Color* c, int n) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < n; ++i) out.push_back({c[i].r, c[i].g, c[i].b, c[i].a});
    return out;
}

// Holds the scene as JSON that a test may edit before start() turns it into a running match; edits
// made after that have no effect until the next start(). The helpers then move the fighter, wait
// for physics steps and read the row of pieces back.
struct BackgroundTest : ::testing::Test {
    BackgroundTest() {
        // The scene names these components by type as text, so the registry must know them before
        // the scene is loaded.
        TypeRegistry::global().add<BackgroundScript>();
        TypeRegistry::global().add<GeneratorBackgroundScript>();
        resources.add("templates/piece.json", R"({"name": "Piece", "scale": [2, 2, 1], "components": [
            {"type": "Renderer", "picture": "picture:bg_a", "size": [10, 5], "layer": "Background"},
            {"type": "BackgroundScript",
             "sprites": ["picture:bg_a", "picture:bg_b", "picture:bg_c", "picture:bg_d"]}]})");
        // The order matters: helpers and tests reach objects by index, with 0 the fighter, 1 to 3
        // the pieces and 5 the generator. A new object belongs at the end.
        scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Fighter", "tag": "Player", "components": [{"type": "PlayerController"}]},
            {"name": "Bg0", "template": "template:piece", "position": [-20, 1.5, 0]},
            {"name": "Bg1", "template": "template:piece", "position": [0, 1.5, 0]},
            {"name": "Bg2", "template": "template:piece", "position": [20, 1.5, 0]},
            {"name": "Canvas", "children": [
                {"name": "Score", "components": [{"type": "Text", "color": [0.9, 0.9, 0.9, 1]}]},
                {"name": "Coins", "components": [{"type": "Text", "color": [0.9, 0.9, 0.9, 1]}]},
                {"name": "Wave", "components": [{"type": "Text", "color": [0.9, 0.9, 0.9, 1]}]}]},
            {"name": "Background", "components": [{"type": "GeneratorBackgroundScript",
                "background": "template:piece", "currentBackgrounds": ["Bg0", "Bg1", "Bg2"],
                "upTexts": ["Canvas/Score", "Canvas/Coins"], "downTexts": ["Canvas/Wave"]}]}]})");
        // Filled in from the constants the tests compare with, so the scene and the expectations
        // cannot drift apart.
        generatorSettings()["upTextColors"] = colours(kUp, 4);
        generatorSettings()["downTextColors"] = colours(kDown, 4);
    }

    nlohmann::json& generatorSettings() { return scene["objects"][5]["components"][0]; }
    // Takes piece widths, so 1.1 puts the fighter at x = 22. It edits the JSON and so works only
    // before start(); moveFighterTo takes units and moves the running fighter.
    void placeFighter(float xInWidths) { scene["objects"][0]["position"] = {xInWidths * kW, 0, 0}; }

    // Loads the scene and runs its first frame, in which the generator starts.
    bool start(uint64_t seed = 1) {
        resources.add("scenes/menu.json", scene.dump());
        game::HarnessConfig config;
        // The harness keeps a pointer to the fixture's resources, so they have to outlive it.
        config.resources = &resources;
        config.seed = seed;
        h = std::make_unique<game::Harness>(std::move(config));
        if (!h->start(0)) return false;
        h->step();
        return true;
    }
    // Steps frames until one physics step has run; returns the frame it ran in.
    uint64_t physicsStep() {
        // A frame may pass without a physics step, so frames run until fixedTime changes. The
        // comparison asks only whether the value moved, so exact equality is right here. Time must
        // be running, or the loop does not end.
        double before = h->engine().time.fixedTime;
        while (h->engine().time.fixedTime == before) h->step();
        return h->engine().time.frameCount;
    }

    GeneratorBackgroundScript& gen() {
        return *h->find("Background")->GetComponent<GeneratorBackgroundScript>();
    }
    GameObject& fighter() { return *h->find("Fighter"); }
    void moveFighterTo(float x) { fighter().transform.setPosition({x, 0, 0}); }

    // The pieces' centres in piece widths, sorted; also checks that the list and the world agree.
    std::vector<float> pieces() {
        // Gathers the centres twice, from the generator's list and from the world, and expects
        // them to be equal. Objects already being destroyed are left out of the world's side, and
        // sorting removes differences in order. Both sides do the same division on the same
        // positions, so exact comparison holds.
        std::vector<float> listed, inWorld;
        for (const Ref<GameObject>& p : gen().currentBackgrounds) {
            EXPECT_TRUE(p) << "a destroyed piece is still listed";
            if (p) listed.push_back(p->transform.position().x / kW);
        }
        for (GameObject* o : h->engine().roots())
            if (o->GetComponent<BackgroundScript>() && !o->isDestroying())
                inWorld.push_back(o->transform.position().x / kW);
        std::sort(listed.begin(), listed.end());
        std::sort(inWorld.begin(), inWorld.end());
        EXPECT_EQ(listed, inWorld) << "a piece left the list but not the world, or the reverse";
        return listed;
    }

    // Members are destroyed in reverse order, so h goes before the resources it points to. Keep it
    // declared last.
    MemoryResources resources;
    nlohmann::json scene;
    std::unique_ptr<game::Harness> h;
};

// Stops at a difference in size, since the loop indexes both lists by the length of got.
void expectPieces(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "piece " << i;
}

TEST_F(BackgroundTest, OneStepAddsAheadAndRemovesFarPiecesTogether) {
    struct Case {
        float fighter; // in piece widths
        std::vector<float> after;
        const char* why;
    };
    // Two rules make up the table: a piece is added once the fighter is past an end centre, and a
    // piece goes when its centre is more than one width away. At 1.1 a piece is laid at 2, then -1
    // (2.1 away) and 0 (1.1 away) go, leaving 1 and 2. At exactly 1, piece 0 is exactly one width
    // away and stays.
    const Case cases[] = {
        {0, {-1, 0, 1}, "on the middle centre: every piece within a width"},
        {0.5f, {0, 1}, "the left piece is 1.5 widths away"},
        {0.1f, {0, 1}, "the left piece is 1.1 widths away, so even this small step loses it"},
        {1, {0, 1}, "on the last centre, not past it: nothing is added"},
        {1.1f, {1, 2}, "past the last centre: one ahead, the two behind go"},
        {-1.1f, {-2, -1}, "the same to the left"},
        {-0.9f, {-1, 0}, "short of the first centre: the right piece is 1.9 widths away"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        placeFighter(c.fighter);
        ASSERT_TRUE(start());
        // The first frame only starts the generator; the row must be untouched until a physics
        // step runs, even with the fighter already past an end.
        expectPieces(pieces(), {-1, 0, 1});
        EXPECT_FLOAT_EQ(gen().screenWidth, kW);
        EXPECT_FLOAT_EQ(gen().backGroundY, kRowY);
        // The frame number is kept to compare with the trace, where adding and removing must both
        // carry it.
        uint64_t frame = physicsStep();
        expectPieces(pieces(), c.after);
        // Whatever changed, changed in that one step; the next ones keep the row as it is.
        for (const auto& l : h->trace().lines()) {
            if (l["ev"] == "spawn" || l["ev"] == "destroy") {
                EXPECT_EQ(l["f"].get<uint64_t>(), frame) << l.dump();
            }
        }
        physicsStep();
        physicsStep();
        expectPieces(pieces(), c.after);
        for (const Ref<GameObject>& p : gen().currentBackgrounds)
            EXPECT_FLOAT_EQ(p->transform.position().y, kRowY);
    }
}

TEST_F(BackgroundTest, AFighterWalkingFarNeverRunsOutOfPieces) {
    for (float way : {-1.0f, 1.0f}) {
        SCOPED_TRACE(way < 0 ? "left" : "right");
        ASSERT_TRUE(start());
        const std::string shown = gen().currentBackgrounds[0]->GetComponent<Renderer>()->picture.name;
        float x = 0;
        int checked = 0;
        while (std::fabs(x) < 10 * kW) {
            // A twentieth of a width, one unit, per physics step. Ten widths are 200 units and so
            // about 200 rounds; the check for more than 190 allows for rounding and proves that
            // the loop really ran.
            x += way * 0.05f * kW;
            moveFighterTo(x);
            physicsStep();
            std::vector<float> row = pieces();
            ASSERT_FALSE(row.empty());
            // Centres stand a width apart and none may be over a width from the fighter, so three
            // is the limit, reached when the fighter is on a centre.
            ASSERT_LE(row.size(), 3u);
            bool underFighter = false;
            for (float p : row) {
                EXPECT_NEAR(p, std::round(p), 1e-3) << "pieces stay a whole width apart";
                // Removed as soon as the centre is more than a width from the fighter, on either side.
                EXPECT_LE(std::fabs(p * kW - x), kW + 1e-3f) << "piece at " << p << ", fighter at " << x / kW;
                // A piece covers half a width to each side of its centre, so one centre within 10
                // units means there is ground under the fighter.
                underFighter = underFighter || std::fabs(p * kW - x) <= kW / 2 + 1e-3f;
            }
            EXPECT_TRUE(underFighter) << "no piece under the fighter at " << x / kW;
            ++checked;
        }
        EXPECT_GT(checked, 190);
        // After ten widths the three pieces of the scene are long gone, so what is left was laid
        // by the generator and must show the picture noted at the start.
        for (const Ref<GameObject>& p : gen().currentBackgrounds)
            EXPECT_EQ(p->GetComponent<Renderer>()->picture.name, shown)
                << "a new piece shows another picture";
    }
}

TEST_F(BackgroundTest, OnePicturePerMatchAndTheHudColoursThatGoWithIt) {
    std::set<int> drawn;
    // The seeds are fixed, so the outcome repeats from run to run. If the four pictures were
    // equally likely, forty draws would miss one of them about 4 times in 100,000.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Past the last centre, so that the physics step below has a piece to lay.
        placeFighter(1.1f);
        ASSERT_TRUE(start(seed));
        int type = gen().typeBackground;
        ASSERT_GE(type, 0);
        ASSERT_LT(type, 4);
        drawn.insert(type);
        EXPECT_EQ(h->find("Canvas/Score")->GetComponent<Text>()->color, kUp[type]);
        EXPECT_EQ(h->find("Canvas/Coins")->GetComponent<Text>()->color, kUp[type]);
        EXPECT_EQ(h->find("Canvas/Wave")->GetComponent<Text>()->color, kDown[type]);
        auto traced = h->trace().ofKind("background");
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0]["type"], type);
        physicsStep(); // lays a new piece at 2 w
        // Turns the number into the picture's name: 0 gives bg_a, 3 gives bg_d. The cast is needed
        // because 'a' + type is an int.
        const std::string want = std::string("bg_") + char('a' + type);
        // The row now holds a piece from the scene and a new one, so both must show the drawn
        // picture.
        for (const Ref<GameObject>& p : gen().currentBackgrounds)
            EXPECT_EQ(p->GetComponent<Renderer>()->picture.name, want) << p->name;
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3})) << "every picture can be drawn";
}

TEST_F(BackgroundTest, NothingMovesUntilTheMatchSetUpEnablesTheGenerator) {
    generatorSettings()["enabled"] = false;
    // Puts the fighter where a running generator would act on its first physics step, so an
    // unchanged row means that it is not running.
    placeFighter(1.1f);
    ASSERT_TRUE(start());
    h->stepSeconds(0.5);
    expectPieces(pieces(), {-1, 0, 1});
    EXPECT_EQ(h->find("Canvas/Score")->GetComponent<Text>()->color, kTextStart);
    EXPECT_TRUE(h->trace().ofKind("background").empty());
    gen().setEnabled(true);
    h->step(); // its Start
    physicsStep();
    expectPieces(pieces(), {1, 2});
    EXPECT_EQ(h->find("Canvas/Score")->GetComponent<Text>()->color, kUp[gen().typeBackground]);
}

TEST_F(BackgroundTest, ABrokenSetUpSaysWhatIsMissingAndLeavesTheSceneAsItIs) {
    struct Case {
        // Each case spoils one thing in a good scene, so the message can be tied to that one
        // cause.
        const char* what;
        std::function<void(nlohmann::json& objects)> breakIt;
        // A part of the expected log line. The one about colours stops after "picture " because
        // the number that follows depends on the draw.
        const char* said;
        // True where the fault stops the generator altogether; false where it lays and removes
        // pieces regardless.
        bool piecesStay;
    };
    const Case cases[] = {
        {"no pieces",
         [](nlohmann::json& o) { o[5]["components"][0]["currentBackgrounds"] = nlohmann::json::array(); },
         "Background: GeneratorBackgroundScript needs currentBackgrounds to start with a piece whose "
         "BackgroundScript has sprites",
         true},
        {"the first piece is not a piece",
         [](nlohmann::json& o) {
             // Canvas exists in the scene but carries no BackgroundScript, so the name is found
             // and the piece is still refused.
             o[5]["components"][0]["currentBackgrounds"] = {"Canvas", "Bg1"};
         },
         "needs currentBackgrounds to start with a piece", true},
        {"pieces without pictures",
         [](nlohmann::json& o) {
             o[1]["components"] = nlohmann::json::parse(R"([{"type": "BackgroundScript", "sprites": []}])");
         },
         "needs currentBackgrounds to start with a piece", true},
        {"no template to lay", [](nlohmann::json& o) { o[5]["components"][0].erase("background"); },
         "GeneratorBackgroundScript.background names no template", true},
        {"a picture without width",
         [](nlohmann::json& o) {
             // Changes the Renderer alone. The message expected is about width and not about
             // sprites, so the template's BackgroundScript must still be on the piece.
             o[1]["components"] = nlohmann::json::parse(R"([{"type": "Renderer", "size": [0, 5]}])");
         },
         "measures no width on the first piece's picture", true},
        {"no fighter", [](nlohmann::json& o) { o[0]["components"] = nlohmann::json::array(); },
         "GeneratorBackgroundScript finds no fighter to follow", true},
        {"too few colours",
         [](nlohmann::json& o) { o[5]["components"][0]["upTextColors"] = nlohmann::json::array(); },
         "GeneratorBackgroundScript.upTextColors has 0 colours, picture ", false},
    };
    const nlohmann::json original = scene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes back to the unspoilt scene, or the faults of earlier cases would pile up.
        scene = original;
        placeFighter(1.1f);
        c.breakIt(scene["objects"]);
        // Even a broken set-up has to load and run its first frame; the fault is reported in the
        // log and does not fail the start.
        ASSERT_TRUE(start());
        physicsStep();
        physicsStep();
        EXPECT_TRUE(h->log().contains(c.said)) << "log lacks: " << c.said;
        if (c.piecesStay) {
            EXPECT_TRUE(h->trace().ofKind("spawn").empty());
            EXPECT_TRUE(h->trace().ofKind("destroy").empty());
        }
        // The two lists of colours are handled separately: the up texts have none to take and keep
        // theirs, while the down text still gets the colour of the drawn picture and the row moves
        // on as usual.
        if (std::string(c.what) == "too few colours") {
            EXPECT_EQ(h->find("Canvas/Score")->GetComponent<Text>()->color, kTextStart) << "kept";
            EXPECT_EQ(h->find("Canvas/Wave")->GetComponent<Text>()->color, kDown[gen().typeBackground]);
            expectPieces(pieces(), {1, 2});
        }
    }
}

TEST_F(BackgroundTest, AFighterThatArrivesLateIsFollowedFromThen) {
    // The object keeps its name and its Player tag and loses only the component, so it is the
    // PlayerController that the generator looks for.
    scene["objects"][0]["components"] = nlohmann::json::array();
    ASSERT_TRUE(start());
    physicsStep();
    physicsStep();
    int said = 0;
    // Each comparison adds 0 or 1, giving the number of log lines with the message; two physics
    // steps without a fighter must leave just one.
    for (const std::string& line : h->log().lines) said += line.find("finds no fighter") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once, not every step";
    // The generator has to look again on later steps, not only at its start. From -1.1 widths it
    // then lays -2 and drops 0 and 1 in one step.
    fighter().AddComponent<game::PlayerController>();
    moveFighterTo(-1.1f * kW);
    physicsStep();
    expectPieces(pieces(), {-2, -1});
}

TEST_F(BackgroundTest, APieceAskedForAPictureItLacksKeepsItsOwn) {
    ASSERT_TRUE(start());
    auto* piece = h->find("Bg1")->GetComponent<BackgroundScript>();
    const std::string before = piece->renderer->picture.name;
    // Four pictures make 0 to 3 the valid numbers, so 4 and -1 are the nearest ones outside at
    // either end.
    for (int id : {4, -1}) {
        piece->SetSprite(id);
        EXPECT_EQ(piece->renderer->picture.name, before);
        EXPECT_TRUE(h->log().contains("Bg1: BackgroundScript.SetSprite(" + std::to_string(id) +
                                      ") is outside sprites (4 pictures)"));
    }
    // A refused number must not spoil the piece: a valid one still works afterwards, and 2 is the
    // third picture.
    piece->SetSprite(2);
    EXPECT_EQ(piece->renderer->picture.name, "bg_c");
}

} // namespace
