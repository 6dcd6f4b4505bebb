// The five scenery looks. Colours behind the action stay soft and greyed so the bold stick
// figures read in front of them; the far layers lean towards the horizon's colour.
#include "presentation/draw/scenery_looks.h"

namespace game {

using engine::Color;

namespace {

// Splits a 0xRRGGBB number into channels from 0 to 1. For 0xd3e3ea the shift by 16 leaves 0xd3, or
// 211, and 211 / 255 is about 0.83 red; green comes to about 0.89 and blue to 0.92. Opacity is a
// separate argument, so the halo colours below can pass a small one such as 0.07.
constexpr Color hex(uint32_t rgb, float alpha = 1) {
    // The masks drop everything above the low 24 bits, so an opacity packed into the top byte
    // would be lost without an error. The opacity goes through as given, with no clamp.
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            alpha};
}

// Builds one layer row with no default arguments, so a row can't leave out a field and quietly
// take SceneryLayer's own default. The five floats after the style share a type: swapping two of
// them, say low and high, still compiles and only shows in the picture. The same goes for the four
// colours.
constexpr SceneryLayer layer(LayerStyle style, float parallax, float baseY, float tileWidth, float low,
                             float high, Color color, Color light, Color detail, Color glow, float haze,
                             uint32_t seed) {
    // Filled by position, so this list has to follow the order in which SceneryLayer declares its
    // fields. Moving a field there means moving it here too.
    return {style, parallax, baseY, tileWidth, low, high, color, light, detail, glow, haze, seed};
}

// Alpha 0 is what marks a layer as having no windows or lanterns. The day look's ground uses it,
// while the ground of the other four looks passes a warm colour instead. In the looks below, the
// last number is layerCount and must equal the layer rows written above it: the array has five
// slots, and the unfilled ones hold default mountain layers that a count set too high would take
// in.
constexpr Color kNoGlow{0, 0, 0, 0};

// A bright day over a meadow: blue sky, a pale sun, hazy blue ranges, green hills.
constexpr SceneryLook kDay{"background_0",
                           hex(0xd3e3ea),
                           hex(0x8dbbe0),
                           hex(0x4f85c2),
                           0.40f,
                           0.66f,
                           SkyBody::Sun,
                           {0.43f, 0.78f},
                           0.55f,
                           hex(0xfff8e2),
                           hex(0xfff1c4, 0.07f),
                           0,
                           false,
                           {{
                               layer(LayerStyle::Clouds, 0.05f, 1.3f, 9.5f, 0.0f, 1.3f, hex(0xe9f1f6),
                                     hex(0xf6fafc), hex(0xcbdbe7), kNoGlow, 0, 11),
                               layer(LayerStyle::Mountains, 0.14f, -1.4f, 6.0f, 1.9f, 3.6f, hex(0xa3b8c9),
                                     hex(0xb8c9d6), hex(0xa3b8c9), kNoGlow, 0.55f, 12),
                               layer(LayerStyle::Forest, 0.42f, -2.2f, 6.5f, 1.2f, 2.2f, hex(0x86a08e),
                                     hex(0x95ad98), hex(0x7a9584), kNoGlow, 0.35f, 13),
                               layer(LayerStyle::Ground, 1, kGroundY, 3.6f, 0.18f, 0.3f, hex(0x7d905a),
                                     hex(0x9bb06c), hex(0x4f5e3a), kNoGlow, 0, 14),
                           }},
                           4};

// Dawn at a mountain temple: a rose and peach sky, the sun low behind two ranges, pagodas.
constexpr SceneryLook kDawn{"background_1",
                            hex(0xf5cf9f),
                            hex(0xd79ca7),
                            hex(0x7a70a6),
                            0.42f,
                            0.68f,
                            SkyBody::Sun,
                            {-0.36f, 0.56f},
                            0.95f,
                            hex(0xfff0d2),
                            hex(0xffd6a0, 0.07f),
                            0,
                            false,
                            {{
                                layer(LayerStyle::Clouds, 0.04f, 1.7f, 11.0f, 0.0f, 1.1f, hex(0xf2c6b6),
                                      hex(0xf8d7c2), hex(0xe0afae), kNoGlow, 0, 21),
                                layer(LayerStyle::Mountains, 0.09f, -0.6f, 6.2f, 1.3f, 2.7f, hex(0xbf97aa),
                                      hex(0xcfa8b2), hex(0xbf97aa), kNoGlow, 0.5f, 22),
                                layer(LayerStyle::Mountains, 0.2f, -1.3f, 5.8f, 0.9f, 2.0f, hex(0xa27d98),
                                      hex(0xb28ca2), hex(0xa27d98), kNoGlow, 0.4f, 23),
                                layer(LayerStyle::Temples, 0.48f, -2.0f, 9.0f, 0.9f, 1.6f, hex(0x7a6380),
                                      hex(0x876f8a), hex(0x665170), hex(0xf4bf85), 0.3f, 24),
                                layer(LayerStyle::Ground, 1, kGroundY, 3.6f, 0.16f, 0.26f, hex(0x7c6674),
                                      hex(0x917b86), hex(0x4b3b49), hex(0xffc77e), 0, 25),
                            }},
                            5};

// Dusk over a hill town: the sun going down in orange, violet ranges, roofs with lit windows.
constexpr SceneryLook kDusk{"background_2",
                            hex(0xf09a60),
                            hex(0x8e527a),
                            hex(0x2e2b5c),
                            0.43f,
                            0.68f,
                            SkyBody::Sun,
                            {0.12f, 0.52f},
                            1.05f,
                            hex(0xffc589),
                            hex(0xff9f62, 0.07f),
                            14,
                            false,
                            {{
                                layer(LayerStyle::Mountains, 0.11f, -0.8f, 6.0f, 1.3f, 2.8f, hex(0x734f77),
                                      hex(0x815c7f), hex(0x734f77), kNoGlow, 0.45f, 31),
                                layer(LayerStyle::Town, 0.45f, -2.2f, 8.0f, 0.9f, 2.2f, hex(0x6a4b6e),
                                      hex(0x775577), hex(0x5f4366), hex(0xffc97a, 0.85f), 0.4f, 32),
                                layer(LayerStyle::Ground, 1, kGroundY, 3.6f, 0.16f, 0.26f, hex(0x4f3d51),
                                      hex(0x65506a), hex(0x2a2031), hex(0xffb862), 0, 33),
                            }},
                            3};

// A moonlit night in a cypress wood: deep blue, many stars, a cold moon, lanterns by the path.
constexpr SceneryLook kNight{"background_3",
                             hex(0x3a4d78),
                             hex(0x1e2d58),
                             hex(0x0c1431),
                             0.40f,
                             0.62f,
                             SkyBody::Moon,
                             {0.43f, 0.76f},
                             0.7f,
                             hex(0xeef0e2),
                             hex(0xa9bde0, 0.045f),
                             36,
                             false,
                             {{
                                 layer(LayerStyle::Mountains, 0.11f, -1.3f, 6.0f, 1.8f, 3.4f, hex(0x31446c),
                                       hex(0x3b5079), hex(0x31446c), kNoGlow, 0.35f, 41),
                                 layer(LayerStyle::Forest, 0.42f, -2.25f, 6.5f, 1.2f, 2.3f, hex(0x2b3a62),
                                       hex(0x34456e), hex(0x26345a), kNoGlow, 0.4f, 42),
                                 layer(LayerStyle::Ground, 1, kGroundY, 3.6f, 0.16f, 0.26f, hex(0x27344f),
                                       hex(0x3e5074), hex(0x111827), hex(0xffb45a), 0, 43),
                             }},
                             3};

// The title screen: dusk with a big rising moon over distant roofs, drifting slowly.
constexpr SceneryLook kMenu{"",
                            hex(0xd98c74),
                            hex(0x5c4179),
                            hex(0x1c1d49),
                            0.36f,
                            0.64f,
                            SkyBody::Moon,
                            {0.38f, 0.70f},
                            1.3f,
                            hex(0xf8efd8),
                            hex(0xf2c8a8, 0.05f),
                            36,
                            true,
                            {{
                                layer(LayerStyle::Clouds, 0.06f, 2.6f, 12.0f, 0.0f, 1.6f, hex(0x7c5a86),
                                      hex(0x8f6a90), hex(0x6d4f7e), kNoGlow, 0, 51),
                                layer(LayerStyle::Mountains, 0.14f, -1.2f, 6.2f, 1.4f, 2.9f, hex(0x4d3f70),
                                      hex(0x5a4978), hex(0x4d3f70), kNoGlow, 0.45f, 52),
                                layer(LayerStyle::Temples, 0.38f, -2.5f, 9.0f, 1.0f, 1.8f, hex(0x342a52),
                                      hex(0x3d3159), hex(0x2b2247), hex(0xffc27a, 0.9f), 0.3f, 53),
                                layer(LayerStyle::Ground, 1, -3.1f, 3.6f, 0.16f, 0.26f, hex(0x241d3a),
                                      hex(0x3a3056), hex(0x130f20), hex(0xffc27a), 0, 54),
                            }},
                            4};

// The order here is the index used by sceneryLookAt, and it follows the numbers in the names, so
// index 2 is "background_2". A new background needs its pointer added here and the array size
// raised; without that, neither a name nor an index reaches it. kMenu is left out on purpose of
// both searches and is handed out by menuLook alone.
constexpr std::array<const SceneryLook*, 4> kLooks{&kDay, &kDawn, &kDusk, &kNight};

} // namespace

// Compares whole names, case included, so "background_2" fails on the first two looks and returns
// kDusk. The result refers to a constant that lives as long as the program, so a caller may keep
// the reference, and the text behind `picture` is not needed after the call.
const SceneryLook& sceneryLook(std::string_view picture) {
    // The first match wins: if two looks shared a name, the later one could be reached by index
    // but not by name.
    for (const SceneryLook* look : kLooks)
        if (look->name == picture) return *look;
    // There is no failure result, so a misspelt name shows up as the day scenery rather than as an
    // error. An empty name ends here too, which is why SceneryPainter tests for it first and asks
    // for menuLook itself.
    return kDay;
}

// Kept apart from the table so that code stepping through the battlefield looks by count and index
// doesn't meet the title screen.
const SceneryLook& menuLook() { return kMenu; }

// Taken from the table's size, so it follows when a look is added. It is 4 now, making 0 to 3 the
// indexes with a look of their own.
int sceneryLookCount() { return int(kLooks.size()); }

// Accepts any int: 1 gives kDawn, while -1 and 4 both give kDay. A loop has to stop at
// sceneryLookCount, since running past the end just repeats the day look.
const SceneryLook& sceneryLookAt(int index) {
    // The sign is tested before the cast, because -1 turned into size_t would become a huge index,
    // and the && and ?: make sure the table is read only once both tests have passed.
    return index >= 0 && index < int(kLooks.size()) ? *kLooks[size_t(index)] : kDay;
}

} // namespace game
