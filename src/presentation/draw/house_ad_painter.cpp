/*
 * Draws at most one ad view per call into the frame's shape batch: a running video hides the
 * promotion, and either of them hides the banner. Layouts are written in design pixels for a
 * screen 1080 high and turned into screen pixels through the shared screen record, with y growing
 * upwards. Each view adds its shapes from back to front, so the order of the calls is the
 * layering. Nothing is kept between frames: the movement comes from the engine's clock, the
 * countdowns from the view that is passed in.
 */
#include "presentation/draw/house_ad_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads_sdk.h"
#include "platform/engine.h"
#include "platform/render/font_atlas.h"
#include "platform/render/shape_batch.h"
#include "platform/ui.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kInk{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.78f, 0.2f, 1};
constexpr Color kHalo{0, 0, 0, 0.55f};

// The input and sizes every view needs for its layout. Boxes made by rect() come out in screen
// pixels; a box written out by hand has to multiply its own numbers by scale.
struct Screen {
    const Input& input;
    float scale; // pixels per design pixel
    float width, height;
    // Placed as a widget would be (designRect).
    Box rect(Vec2 anchor, Vec2 offset, Vec2 size) const { return designRect(input, anchor, offset, size); }
};

// Expects the box in screen pixels but the letter size in design pixels, which it scales itself.
// With no font, or one not ready yet, the words are left out and the shapes around them still
// appear.
void text(ShapeBatch& batch, const FontAtlas* font, const std::string& s, Box box, float designSize,
          float scale, Color color, FontFace face = FontFace::Bold) {
    if (!font || !font->ready()) return;
    TextStyle style;
    style.pixelSize = designSize * scale;
    style.color = color;
    style.face = face;
    style.halo = kHalo;
    font->addTextInBox(batch, s, box, style);
}

void roundedPanel(ShapeBatch& batch, Box b, float radius, Color bottom, Color top) {
    batch.addRoundedRect({b.minX(), b.minY()}, {b.maxX(), b.maxY()}, radius, bottom, top, 0);
}

// The promoted game's mark: a fighter in a flying kick inside a ring, drawn in `box`.
void emblem(ShapeBatch& batch, Box box, float seconds) {
    // The smaller half-size is the radius, so the ring stays round and inside a box that is not
    // square.
    float r = std::min(box.half.x, box.half.y);
    Vec2 c = box.center;
    batch.addCircle(c, r, {0.95f, 0.35f, 0.2f, 1});
    // The dark disc covers all but the outer 14% of the red one, which leaves the ring.
    batch.addCircle(c, r * 0.86f, {0.12f, 0.08f, 0.18f, 1});
    // The fighter rises and sinks by 4% of the radius about every 2.1 seconds. The head gets this
    // through the neck; the ring and the gold dashes leave it out and stay still.
    float bob = std::sin(seconds * 3) * r * 0.04f;
    float t = r * 0.09f;
    Color ink{1, 0.93f, 0.8f, 1};
    Vec2 hip{c.x - r * 0.1f, c.y - r * 0.05f + bob}, neck{c.x - r * 0.32f, c.y + r * 0.25f + bob};
    batch.addLine(hip, neck, t, ink);
    batch.addCircle({neck.x - r * 0.1f, neck.y + r * 0.16f}, r * 0.14f, ink);
    batch.addLine(hip, {c.x + r * 0.5f, c.y + r * 0.12f + bob}, t, ink);         // the kick
    batch.addLine(hip, {c.x - r * 0.05f, c.y - r * 0.45f + bob}, t, ink);        // the folded leg
    batch.addLine(neck, {c.x + r * 0.1f, c.y + r * 0.38f + bob}, t * 0.9f, ink); // the guard
    batch.addLine({c.x + r * 0.58f, c.y + r * 0.3f}, {c.x + r * 0.72f, c.y + r * 0.42f}, t * 0.6f, kGold);
    batch.addLine({c.x + r * 0.62f, c.y + r * 0.05f}, {c.x + r * 0.8f, c.y + r * 0.08f}, t * 0.6f, kGold);
}

void closeMark(ShapeBatch& batch, Box b) {
    float r = std::min(b.half.x, b.half.y);
    batch.addCircle(b.center, r, {0, 0, 0, 0.55f});
    batch.addCircle(b.center, r, {1, 1, 1, 0.9f}, std::max(2.0f, r * 0.08f));
    // The cross reaches 0.42 r along both axes, about 0.59 r on the diagonal, so it stays inside
    // the circle. The minimum widths keep it readable on a small screen.
    float k = r * 0.42f, t = std::max(3.0f, r * 0.14f);
    batch.addLine({b.center.x - k, b.center.y - k}, {b.center.x + k, b.center.y + k}, t, kInk);
    batch.addLine({b.center.x - k, b.center.y + k}, {b.center.x + k, b.center.y - k}, t, kInk);
}

void paintBanner(ShapeBatch& batch, const Screen& s, const FontAtlas* font, float seconds) {
    Box b = s.rect({0.5f, 0}, {0, 62}, {960, 112});
    roundedPanel(batch, b, 14 * s.scale, {0.10f, 0.07f, 0.16f, 0.96f}, {0.22f, 0.12f, 0.30f, 0.96f});
    // Centred half a banner height in from the left edge and 0.8 of that in radius, so the mark
    // has an equal margin above, below and to its left.
    emblem(batch, {{b.minX() + b.half.y, b.center.y}, {b.half.y * 0.8f, b.half.y * 0.8f}}, seconds);
    // This box is a centre and half-sizes, unlike the full sizes given to rect(). It sits 40
    // design pixels right of the middle to leave room for the emblem.
    text(batch, font, "BOSS RUSH - new fighters every week",
         {{b.center.x + 40 * s.scale, b.center.y}, {320 * s.scale, 40 * s.scale}}, 40, s.scale, kInk);
    text(batch, font, "AD",
         {{b.maxX() - 34 * s.scale, b.maxY() - 22 * s.scale}, {26 * s.scale, 14 * s.scale}}, 22, s.scale,
         kGold);
}

void paintPromotion(ShapeBatch& batch, const Screen& s, const FontAtlas* font, double left, float seconds) {
    batch.addVerticalGradient({0, 0}, {s.width, s.height}, {0.05f, 0.02f, 0.10f, 0.97f},
                              {0.30f, 0.08f, 0.22f, 0.97f});
    Box panel = s.rect({0.5f, 0.5f}, {0, 0}, {1200, 760});
    roundedPanel(batch, panel, 40 * s.scale, {0.12f, 0.06f, 0.2f, 1}, {0.28f, 0.12f, 0.32f, 1});
    emblem(batch, s.rect({0.5f, 0.5f}, {0, 110}, {380, 380}), seconds);
    text(batch, font, "BOSS RUSH", s.rect({0.5f, 0.5f}, {0, -170}, {900, 120}), 110, s.scale, kGold);
    text(batch, font, "Ten bosses. One finger. Free to play.", s.rect({0.5f, 0.5f}, {0, -270}, {1000, 70}),
         54, s.scale, kInk, FontFace::Regular);
    closeMark(batch, s.rect({1, 1}, {-100, -100}, {110, 110}));
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up. A negative
    // remainder also reads 0.
    int secondsLeft = int(std::ceil(std::max(0.0, left)));
    text(batch, font, "Tap anywhere to close  •  " + std::to_string(secondsLeft),
         s.rect({0.5f, 0}, {0, 60}, {900, 60}), 40, s.scale, {1, 1, 1, 0.8f}, FontFace::Regular);
}

void paintVideo(ShapeBatch& batch, const Screen& s, const FontAtlas* font, double left, double length,
                float seconds) {
    batch.addRect({0, 0}, {s.width, s.height}, {0.02f, 0.02f, 0.03f, 1});
    // The "film": a fighter crossing a night sky under a moving moon.
    Box frame = s.rect({0.5f, 0.5f}, {0, 30}, {1400, 740});
    batch.addVerticalGradient({frame.minX(), frame.minY()}, {frame.maxX(), frame.maxY()},
                              {0.10f, 0.12f, 0.25f, 1}, {0.02f, 0.03f, 0.10f, 1});
    // The share of the video already shown: 7.5 seconds left of 30 gives 0.75. A length of zero
    // counts as fully played, which avoids the division.
    float played = length > 0 ? float(1 - left / length) : 1;
    // The moon travels from 20% to 80% of the frame's width as the video plays; at 0.75 played it
    // stands at 65%.
    batch.addCircle(
        {frame.minX() + frame.half.x * 2 * (0.2f + 0.6f * played), frame.maxY() - frame.half.y * 0.45f},
        frame.half.y * 0.18f, {0.95f, 0.92f, 0.8f, 1});
    emblem(batch,
           {{frame.center.x + std::sin(seconds * 0.8f) * frame.half.x * 0.4f,
             frame.center.y - frame.half.y * 0.2f},
            {frame.half.y * 0.45f, frame.half.y * 0.45f}},
           seconds);
    text(batch, font, "BOSS RUSH",
         {{frame.center.x, frame.minY() + 70 * s.scale}, {500 * s.scale, 60 * s.scale}}, 72, s.scale, kGold);
    // The progress bar and the countdown to the reward.
    Box bar = s.rect({0.5f, 0}, {0, 70}, {1400, 14});
    batch.addRect({bar.minX(), bar.minY()}, {bar.maxX(), bar.maxY()}, {1, 1, 1, 0.25f});
    // Clamped so that the gold part stays within the bar even if the time left is negative or
    // longer than the length.
    batch.addRect({bar.minX(), bar.minY()},
                  {bar.minX() + 2 * bar.half.x * std::clamp(played, 0.0f, 1.0f), bar.maxY()}, kGold);
    int secondsLeft = int(std::ceil(std::max(0.0, left)));
    text(batch, font, secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) + " s" : "Reward earned",
         s.rect({0, 1}, {230, -100}, {400, 70}), 46, s.scale, kInk);
    closeMark(batch, s.rect({1, 1}, {-100, -100}, {110, 110}));
}

} // namespace

void paintHouseAds(Engine& engine, const AdsOnScreen& view, ShapeBatch& batch, const FontAtlas* font) {
    // Only the height sets the scale: 1440 pixels give 1.33 whatever the width, so a wider screen
    // gains room at the sides instead of larger ads.
    Screen s{engine.input, float(engine.input.screenHeight()) / 1080.0f, float(engine.input.screenWidth()),
             float(engine.input.screenHeight())};
    // Unscaled time keeps the emblem moving while game time is slowed or stopped.
    float seconds = float(engine.time.unscaledTime);
    if (view.video) {
        paintVideo(batch, s, font, view.secondsLeft, float(view.length), seconds);
        return;
    }
    if (view.promotion) {
        paintPromotion(batch, s, font, view.secondsLeft, seconds);
        return;
    }
    if (view.banner) paintBanner(batch, s, font, seconds);
}

} // namespace game
