#include "presentation/draw/figure_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/roster.h"
#include "platform/scene_data.h"
#include "platform/text.h"
#include "presentation/draw/figure_accessories.h"

namespace game {

using engine::Color;
using engine::DataError;

namespace {

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

Color hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}

// Heads for fighters whose second colour is a trim rather than a skin.
constexpr std::array<uint32_t, 4> kSkinTones = {0xf3d2b3, 0xd9a47a, 0xa86f4c, 0xf7e1cf};

} // namespace

Build fighterBuild() { return Build{}; }

FighterLook makeFighterLook(int id, const std::vector<Color>& palette, const AccessoryDrawing* accessory,
                            const Color* accent) {
    FighterLook look;
    look.accessory = accessory;
    if (palette.empty()) return look;
    const Color body = palette[0];
    const Color second = palette.size() > 1 ? palette[1] : mix(body, {1, 1, 1, 1}, 0.8f);
    const bool third = palette.size() > 2;
    // A pale, soft second colour is the face; a strong one is a trim, and the face gets a skin tone.
    const float hi = std::max({second.r, second.g, second.b}), lo = std::min({second.r, second.g, second.b});
    const bool secondIsSkin = luminance(second) > 0.66f && (hi - lo) / std::max(hi, 1e-3f) < 0.55f;
    look.body = body;
    look.skin = secondIsSkin ? second : hex(kSkinTones[size_t(std::abs(id)) % kSkinTones.size()]);
    look.trim = secondIsSkin ? (third ? palette[2] : mix(body, {1, 1, 1, 1}, 0.55f)) : second;
    // Trousers: the third colour, else the body's colour darkened (light bodies keep some tint).
    look.legs = third ? palette[2] : shade(body, luminance(body) > 0.6f ? 0.62f : 0.5f);
    // The accessory: the roster's own accent, else the third colour, else a strong second one,
    // else a deep shade of the body (a pale face-coloured scarf would vanish against the face).
    if (accent)
        look.accent = *accent;
    else if (third)
        look.accent = palette[2];
    else
        look.accent = secondIsSkin ? shade(body, 0.55f) : second;
    // A near-black body would vanish into its own outline: lift it towards its trim a little.
    if (luminance(look.body) < 0.1f) look.body = mix(look.body, look.trim, 0.22f);
    if (luminance(look.legs) < 0.06f) look.legs = mix(look.legs, look.trim, 0.18f);
    return look;
}

FighterLook defaultFighterLook(int id) {
    // A hue wheel and the accessories in turn, so the fallback figures still differ from each other.
    const std::vector<AccessoryDrawing>& accessories = accessoryDrawings();
    const int turn = int(accessories.size());
    float h = float((id * 7) % turn) / float(turn) * 6.0f;
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    Color c = h < 1   ? Color{1, x, 0, 1}
              : h < 2 ? Color{x, 1, 0, 1}
              : h < 3 ? Color{0, 1, x, 1}
              : h < 4 ? Color{0, x, 1, 1}
              : h < 5 ? Color{x, 0, 1, 1}
                      : Color{1, 0, x, 1};
    c = mix(c, {0.35f, 0.35f, 0.4f, 1}, 0.35f);
    const AccessoryDrawing* a = &accessories[size_t(((id % turn) + turn) % turn)];
    return makeFighterLook(id, {c, {0.95f, 0.92f, 0.88f, 1}}, a, nullptr);
}

std::vector<FighterLook> fighterLooks(const Roster& roster, std::vector<DataError>& errors) {
    std::vector<FighterLook> looks;
    for (int id = 0; id < roster.count(); ++id) {
        const RosterFighter& f = *roster.fighter(id);
        looks.push_back(defaultFighterLook(id));
        if (!f.hasLook) continue; // the roster has said why
        const AccessoryDrawing* accessory = accessoryNamed(f.look.accessory);
        if (!accessory) {
            std::string known;
            for (const AccessoryDrawing& a : accessoryDrawings())
                known += (known.empty() ? "" : ", ") + std::string(a.name);
            errors.push_back({Roster::kResource, "fighters[" + std::to_string(id) + "] (" + f.name + ")",
                              "accessory",
                              engine::quotedText(f.look.accessory) + " is unknown (known: " + known +
                                  "); fighter " + std::to_string(id) + " gets its default look"});
            continue;
        }
        looks.back() =
            makeFighterLook(id, f.look.palette, accessory, f.look.hasAccent ? &f.look.accent : nullptr);
    }
    return looks;
}

int fighterIdFromPicture(std::string_view picture) {
    constexpr std::string_view kPrefix = "fighter_";
    if (picture.substr(0, kPrefix.size()) != kPrefix || picture.size() == kPrefix.size() ||
        picture.size() > kPrefix.size() + 3)
        return -1;
    int id = 0;
    for (char c : picture.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
    }
    return id;
}

} // namespace game
