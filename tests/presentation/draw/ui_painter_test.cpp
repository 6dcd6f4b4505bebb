// The UI painter over a small widget tree: drawing order (parents under children, a button under its
// label, an image under the text beside it), each image's look (panel, bar, sweep, icon, portrait
// hook), buttons and switches, texts scaled with the screen, and no text without a font.
#include "presentation/draw/ui_painter.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;

// Bakes the atlas on the first call and keeps the outcome for the whole run. A null is kept as
// well, so on a machine without the regular face every test that asks for a font skips, instead of
// trying the bake again.
const FontAtlas* systemFont() {
    static const FontAtlas* font = [] {
        // A path that cannot be opened gives an empty vector and no error, because the stream
        // iterators meet at once. The regular.empty() check below relies on this to notice a
        // missing font.
        const auto read = [](const char* path) {
            std::ifstream in(path, std::ios::binary);
            return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        // On success the atlas is never freed: the static pointer holds it until the process ends,
        // so a test may keep the returned pointer without owning it.
        auto* atlas = new FontAtlas;
        std::string error;
        const auto regular = read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        const auto bold = read("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        if (regular.empty() || !atlas->bake(regular, bold, error))
            return static_cast<const FontAtlas*>(nullptr);
        return static_cast<const FontAtlas*>(atlas);
    }();
    return font;
}

// Kinds of the batch's quads, runs of one kind merged: {RoundedRect, Glyph, RoundedRect, ...}.
std::vector<ShapeKind> kindRuns(const ShapeBatch& batch) {
    std::vector<ShapeKind> runs;
    // A quad is four vertices in a row, so a step of 4 visits each quad once, and its first vertex
    // speaks for it. The kind is stored in the vertex as a float, hence the cast through int.
    for (std::size_t i = 0; i < batch.vertexCount(); i += 4) {
        const auto kind = ShapeKind(int(batch.vertices()[i].kind));
        if (runs.empty() || runs.back() != kind) runs.push_back(kind);
    }
    return runs;
}

// Counts quads, not vertices: each comparison adds 0 or 1 for one group of four.
std::size_t countKind(const ShapeBatch& batch, ShapeKind kind) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < batch.vertexCount(); i += 4) n += batch.vertices()[i].kind == float(kind);
    return n;
}

struct UiPainterTest : testing_support::EngineFixture {
    // At this size one design pixel is one screen pixel, which lets the tests below state
    // positions without scaling.
    UiPainterTest() { eng->input.setScreenSize(1920, 1080); }

    // With a parent, the component goes onto that very object and the name is ignored; only a null
    // parent makes a new object. Calling this twice with one parent therefore puts two widgets
    // side by side on the same object, as the label and button tests need.
    template <class T> T* widget(const std::string& name, GameObject* parent, Vec2 offset, Vec2 size) {
        GameObject* o = parent ? parent : make(name);
        auto* w = o->AddComponent<T>();
        w->offset = offset;
        w->size = size;
        return w;
    }
    Text* label(GameObject* o, const std::string& text, Vec2 offset, Vec2 size) {
        auto* t = widget<Text>("", o, offset, size);
        t->text = text;
        return t;
    }
    // Each call uses a new batch and a new painter, so nothing carries over between paints. The
    // view comes from the input's screen size, which must be set before the call.
    ShapeBatch paint(const FontAtlas* font) {
        ShapeBatch batch;
        batch.setView(float(eng->input.screenWidth()), float(eng->input.screenHeight()));
        game::UiPainter painter;
        painter.setFont(font);
        painter.setPictureHook(hook);
        painter.paint(*eng, batch);
        return batch;
    }
    // Handed to the painter on every paint, so a test has to fill it in before it calls paint().
    game::UiPainter::PictureHook hook;
};

TEST_F(UiPainterTest, ParentsGoUnderChildrenButtonsUnderLabelsImagesUnderTextsBesideThem) {
    const FontAtlas* font = systemFont();
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    GameObject* canvas = make("Canvas");
    GameObject* panel = make("Panel", canvas);
    widget<Image>("", panel, {}, {900, 600})->color = {0.1f, 0.1f, 0.2f, 0.9f};
    label(make("Title", panel), "Paused", {0, 200}, {700, 110});
    // The text comes first among the components, yet the image is drawn under it.
    GameObject* both = make("Both", panel);
    label(both, "Best", {0, 50}, {300, 80});
    widget<Image>("", both, {0, 50}, {320, 90})->color = {0.3f, 0.1f, 0.1f, 1};
    GameObject* resume = make("Resume", panel);
    label(resume, "Resume", {0, -150}, {500, 120});
    widget<Button>("", resume, {0, -150}, {560, 140});

    const ShapeBatch batch = paint(font);
    // Only the order of kinds is compared. Neighbouring quads of one kind count once, so the
    // number of letters, halos or panel layers can change without breaking this list, while a
    // label drawn under its own button would.
    const std::vector<ShapeKind> expected = {
        ShapeKind::RoundedRect, ShapeKind::Glyph, // the panel, then its title
        ShapeKind::RoundedRect, ShapeKind::Glyph, // the image beside "Best", then "Best"
        ShapeKind::RoundedRect, ShapeKind::Glyph, // the button, then "Resume"
    };
    EXPECT_EQ(kindRuns(batch), expected);
}

TEST_F(UiPainterTest, WithoutAFontTextsAreSkippedAndTheRestIsDrawn) {
    GameObject* o = make("Score");
    label(o, "120", {}, {400, 100});
    widget<Image>("", o, {}, {420, 110});
    const ShapeBatch batch = paint(nullptr);
    EXPECT_EQ(countKind(batch, ShapeKind::Glyph), 0u);
    EXPECT_GT(countKind(batch, ShapeKind::RoundedRect), 0u);
    // A missing font is a quiet state: the painter leaves the text out without logging a line on
    // each paint.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UiPainterTest, EachImageDrawsItsLook) {
    // A 200×100 design-pixel image in the middle of a 1080p screen: x 860..1060, y 490..590.
    struct Case {
        const char* name;
        std::string picture;
        float fill;
        bool radial, fullScreen;
        std::function<void(const ShapeBatch&)> check;
    };
    std::string hooked;
    // Returning false leaves the picture to the painter, which is how the icon and the unknown
    // picture still get their usual look. Returning true claims it, and the painter adds nothing
    // of its own.
    hook = [&](ShapeBatch& b, std::string_view picture, Box rect, Color) {
        if (picture.substr(0, 9) != "portrait_") return false;
        hooked = std::string(picture);
        b.addCircle(rect.center, 1, {1, 1, 1, 1});
        return true;
    };
    // Builds a check for a panel whose right edge lies at the given x. The left edge stays at 860
    // in each case: at a fill of 0.4 the bar is 200 × 0.4 = 80 wide and ends at 940.
    const auto plainPanel = [](float right) {
        return [right](const ShapeBatch& b) {
            ASSERT_GT(countKind(b, ShapeKind::RoundedRect), 0u);
            EXPECT_EQ(countKind(b, ShapeKind::RoundedRect), b.vertexCount() / 4);
            const ShapeVertex& corner = b.vertices()[0]; // bottom left, one pixel of margin out
            EXPECT_FLOAT_EQ(corner.position.x, 859);
            EXPECT_FLOAT_EQ(corner.position.y, 489);
            // Vertex 2 is the corner opposite vertex 0, the top right, so its margin is added
            // where the left one was subtracted.
            EXPECT_FLOAT_EQ(b.vertices()[2].position.x, right + 1);
        };
    };
    const Case cases[] = {
        {"panel", "", 1, false, false, plainPanel(1060)},
        {"bar at 40%, emptied towards its left end", "", 0.4f, false, false, plainPanel(940)},
        {"an unknown picture is a plain panel", "no_such_picture", 1, false, false, plainPanel(1060)},
        {"cool-down sweep", "", 0.3f, true, false,
         [](const ShapeBatch& b) {
             // More than four vertices means a second quad exists, which the look at vertex 4
             // below needs.
             ASSERT_GT(b.vertexCount(), 4u);
             EXPECT_EQ(b.vertices()[0].kind, float(ShapeKind::Sector));
             // The radius is half the shorter side, 100 / 2 = 50, so the sweep stays inside the
             // 200 wide image.
             EXPECT_EQ(b.vertices()[0].params, Vec2(50, 0.3f))
                 << "the radius fits the image; the fill is the sweep";
             EXPECT_EQ(b.vertices()[4].kind, float(ShapeKind::Capsule)) << "the bright rim at its edge";
         }},
        {"a finished cool-down draws nothing", "", 0, true, false,
         [](const ShapeBatch& b) { EXPECT_EQ(b.vertexCount(), 0u); }},
        {"full-screen dim", "", 1, false, true,
         [](const ShapeBatch& b) {
             ASSERT_EQ(b.vertexCount(), 4u);
             EXPECT_EQ(b.vertices()[0].kind, float(ShapeKind::Quad));
             EXPECT_EQ(b.vertices()[2].position, Vec2(1920, 1080));
         }},
        {"icon", "icon_coin", 1, false, false,
         [](const ShapeBatch& b) {
             EXPECT_GT(countKind(b, ShapeKind::Circle), 2u);
             EXPECT_EQ(countKind(b, ShapeKind::RoundedRect), 0u) << "no panel behind an icon";
         }},
        {"portrait", "portrait_3", 1, false, false,
         [&](const ShapeBatch& b) {
             EXPECT_EQ(hooked, "portrait_3");
             // Four vertices are the single circle the hook adds; a panel behind the portrait
             // would raise the count.
             EXPECT_EQ(b.vertexCount(), 4u) << "only what the hook drew";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the images of earlier cases would be painted too, and checks on the
        // first vertex or on an empty batch would see them. The screen size is set again
        // afterwards.
        reset();
        eng->input.setScreenSize(1920, 1080);
        auto* image = widget<Image>("Image", nullptr, {}, {200, 100});
        image->picture.name = c.picture;
        image->fillAmount = c.fill;
        image->radialFill = c.radial;
        image->fullScreen = c.fullScreen;
        c.check(paint(nullptr));
    }
}

// The summed colour bytes of an object's quads: how bright it looks, roughly, and of which hue.
struct Tone {
    long red = 0, blue = 0, all = 0;
};
// Adds up both colours of every vertex; green counts only towards the total, and alpha is left
// out. The sums grow with the number of vertices, so two tones compare well only when their
// batches hold about as many quads.
Tone toneOf(const ShapeBatch& b) {
    Tone t;
    for (const ShapeVertex& v : b.vertices()) {
        t.red += v.color[0] + v.color2[0];
        t.blue += v.color[2] + v.color2[2];
        t.all += v.color[0] + v.color[1] + v.color[2] + v.color2[0] + v.color2[1] + v.color2[2];
    }
    return t;
}

TEST_F(UiPainterTest, ButtonsTakeTheirImagesColourDarkenWhenDisabledAndSwitchesShowTheirState) {
    const auto paintButton = [&](bool ownImage, bool interactable) {
        reset();
        eng->input.setScreenSize(1920, 1080);
        auto* b = widget<Button>("Button", nullptr, {}, {400, 140});
        b->interactable = interactable;
        // The image goes onto the button's own object, and that is what makes it the source of the
        // button's colour.
        if (ownImage) widget<Image>("", &b->gameObject(), {}, {400, 140})->color = {0.2f, 0.4f, 1, 1};
        return paint(nullptr);
    };
    const ShapeBatch accent = paintButton(false, true), blue = paintButton(true, true);
    const ShapeBatch greyed = paintButton(false, false);
    EXPECT_GT(toneOf(accent).red, toneOf(accent).blue) << "the default accent is warm";
    EXPECT_GT(toneOf(blue).blue, toneOf(blue).red) << "the button's own image gives its colour";
    EXPECT_EQ(blue.vertexCount(), accent.vertexCount())
        << "the image is the button, not a panel drawn over it";
    const Tone a = toneOf(accent), g = toneOf(greyed);
    EXPECT_LT(g.all, a.all) << "a disabled button is darker";
    // Red minus blue stands for how warm the colour is. Darkening alone would shrink it somewhat;
    // falling below half shows that the hue has faded too.
    EXPECT_LT(g.red - g.blue, (a.red - a.blue) / 2) << "and greyed";

    const auto paintToggle = [&](bool on) {
        reset();
        eng->input.setScreenSize(1920, 1080);
        widget<Toggle>("Switch", nullptr, {}, {120, 120})->isOn = on;
        return paint(nullptr);
    };
    const Tone on = toneOf(paintToggle(true)), off = toneOf(paintToggle(false));
    EXPECT_GT(on.all, off.all) << "a lit switch is brighter than an unlit one";
}

TEST_F(UiPainterTest, TextSizeFollowsTheScreenHeight) {
    const FontAtlas* font = systemFont();
    if (!font) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // Returns the height in screen pixels of the quad of one "H". Vertices 0 to 3 are the halo and
    // 4 to 7 the letter, so 6 minus 4 is its top right corner less its bottom left. The width
    // keeps 16:9: 1080 gives 1920 and 2160 gives 3840.
    const auto inkHeight = [&](int screenHeight) {
        reset();
        eng->input.setScreenSize(screenHeight * 16 / 9, screenHeight);
        auto* t = label(make("Label"), "H", {}, {300, 100});
        t->fontSize = 48;
        const ShapeBatch batch = paint(font);
        // The letter's quad comes after its halo's.
        const auto v = batch.vertices();
        EXPECT_EQ(batch.vertexCount(), 8u);
        return v[6].position.y - v[4].position.y;
    };
    // The font size stays 48 in both calls, so the doubled height can come only from the screen.
    EXPECT_NEAR(inkHeight(2160), 2 * inkHeight(1080), 0.01f);
}

} // namespace
