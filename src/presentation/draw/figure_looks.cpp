#include "presentation/draw/figure_looks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene_data.h"

namespace game {

using engine::Color;
using engine::DataError;

namespace {

constexpr std::array<std::string_view, 23> kAccessoryNames = {
    "none",    "scarf",   "headband", "blade",   "hat",      "cape",   "mask",  "gloves",
    "staff",   "goggles", "hood",     "feather", "ribbon",   "helmet", "fan",   "belt",
    "bandana", "horns",   "shield",   "bell",    "earrings", "axe",    "crown",
};

constexpr const char* kRosterFile = "roster.json";

float luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

Color shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color hex(uint32_t rgb) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            1};
}

// Heads for fighters whose second colour is a trim rather than a skin.
constexpr std::array<uint32_t, 4> kSkinTones = {0xf3d2b3, 0xd9a47a, 0xa86f4c, 0xf7e1cf};

std::string entryPath(size_t index, const nlohmann::json& entry) {
    std::string path = "fighters[" + std::to_string(index) + "]";
    if (entry.is_object()) {
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) path += " (" + name->get<std::string>() + ")";
    }
    return path;
}

} // namespace

bool accessoryFromName(std::string_view name, Accessory& out) {
    for (size_t i = 1; i < kAccessoryNames.size(); ++i)
        if (kAccessoryNames[i] == name) {
            out = Accessory(i);
            return true;
        }
    return false;
}

bool parseHexColor(std::string_view text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        v = v * 16 + uint32_t(d);
    }
    out = hex(v);
    return true;
}

Build fighterBuild() {
    return Build{};
}

FighterLook makeFighterLook(int id, const std::vector<Color>& palette, Accessory accessory,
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
    // A hue wheel, so the fallback figures still differ from each other.
    float h = float((id * 7) % kFighterCount) / float(kFighterCount) * 6.0f;
    float x = 1 - std::fabs(std::fmod(h, 2.0f) - 1);
    Color c = h < 1   ? Color{1, x, 0, 1}
              : h < 2 ? Color{x, 1, 0, 1}
              : h < 3 ? Color{0, 1, x, 1}
              : h < 4 ? Color{0, x, 1, 1}
              : h < 5 ? Color{x, 0, 1, 1}
                      : Color{1, 0, x, 1};
    c = mix(c, {0.35f, 0.35f, 0.4f, 1}, 0.35f);
    Accessory a = Accessory(1 + ((id % kFighterCount) + kFighterCount) % kFighterCount);
    return makeFighterLook(id, {c, {0.95f, 0.92f, 0.88f, 1}}, a, nullptr);
}

void readRoster(const std::string& text, std::vector<FighterLook>& looks, std::vector<DataError>& errors) {
    looks.clear();
    for (int i = 0; i < kFighterCount; ++i)
        looks.push_back(defaultFighterLook(i));

    nlohmann::json root;
    DataError parseError;
    if (!engine::parseJsonText(kRosterFile, text, root, parseError)) {
        parseError.message += "; every fighter gets its default look";
        errors.push_back(parseError);
        return;
    }
    auto fightersIt = root.is_object() ? root.find("fighters") : root.end();
    if (!root.is_object() || fightersIt == root.end() || !fightersIt->is_array()) {
        errors.push_back({kRosterFile, "", "fighters",
                          "must be an array of fighter entries; every fighter gets its default look"});
        return;
    }
    const nlohmann::json& fighters = *fightersIt;
    std::array<int, kFighterCount> entryOf;
    entryOf.fill(-1);

    for (size_t i = 0; i < fighters.size(); ++i) {
        const nlohmann::json& f = fighters[i];
        const std::string path = entryPath(i, f);
        auto fault = [&](const char* field, const std::string& message) {
            errors.push_back({kRosterFile, path, field, message});
        };
        if (!f.is_object()) {
            fault("", "must be an object with id, name, palette and accessory");
            continue;
        }
        auto idIt = f.find("id");
        if (idIt == f.end() || !idIt->is_number_integer()) {
            fault("id", "must be a whole number from 0 to " + std::to_string(kFighterCount - 1));
            continue;
        }
        const long long id = idIt->get<long long>();
        if (id < 0 || id >= kFighterCount) {
            fault("id", std::to_string(id) + " is out of range 0 to " + std::to_string(kFighterCount - 1));
            continue;
        }
        if (entryOf[size_t(id)] >= 0) {
            fault("id", "fighter " + std::to_string(id) + " already has an entry (fighters[" +
                            std::to_string(entryOf[size_t(id)]) + "]); this one is ignored");
            continue;
        }
        entryOf[size_t(id)] = int(i);
        const std::string fallback = "; fighter " + std::to_string(id) + " gets its default look";

        auto nameIt = f.find("name");
        if (nameIt == f.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
            fault("name", "must be a non-empty text" + fallback);
            continue;
        }
        auto paletteIt = f.find("palette");
        if (paletteIt == f.end() || !paletteIt->is_array() || paletteIt->size() < 2 ||
            paletteIt->size() > 3) {
            fault("palette", "must be two or three colours \"#rrggbb\"" + fallback);
            continue;
        }
        std::vector<Color> palette;
        bool paletteOk = true;
        for (size_t c = 0; c < paletteIt->size(); ++c) {
            const nlohmann::json& v = (*paletteIt)[c];
            Color colour;
            if (!v.is_string() || !parseHexColor(v.get<std::string>(), colour)) {
                fault("palette",
                      "colour " + std::to_string(c) + " " + v.dump() + " is not \"#rrggbb\"" + fallback);
                paletteOk = false;
                break;
            }
            palette.push_back(colour);
        }
        if (!paletteOk) continue;
        auto accessoryIt = f.find("accessory");
        Accessory accessory = Accessory::None;
        if (accessoryIt == f.end() || !accessoryIt->is_string() ||
            !accessoryFromName(accessoryIt->get<std::string>(), accessory)) {
            std::string known;
            for (size_t a = 1; a < kAccessoryNames.size(); ++a)
                known += (a > 1 ? ", " : "") + std::string(kAccessoryNames[a]);
            std::string what =
                accessoryIt == f.end() ? std::string("is missing") : accessoryIt->dump() + " is unknown";
            fault("accessory", what + " (known: " + known + ")" + fallback);
            continue;
        }
        Color accent;
        bool hasAccent = false;
        if (auto accentIt = f.find("accent"); accentIt != f.end()) {
            if (!accentIt->is_string() || !parseHexColor(accentIt->get<std::string>(), accent)) {
                fault("accent", accentIt->dump() + " is not \"#rrggbb\"" + fallback);
                continue;
            }
            hasAccent = true;
        }
        looks[size_t(id)] = makeFighterLook(int(id), palette, accessory, hasAccent ? &accent : nullptr);
    }
    for (int id = 0; id < kFighterCount; ++id)
        if (entryOf[size_t(id)] < 0)
            errors.push_back({kRosterFile, "", "fighters",
                              "no entry for fighter " + std::to_string(id) + "; it gets its default look"});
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
    return id < kFighterCount ? id : -1;
}

// ---- enemies ------------------------------------------------------------------------------------
//
// Dark, cool bodies with one warning colour (eyes, glints, the wind-up's flare), so no enemy is
// mistaken for a fighter; each kind's outline (build, headgear, weapon) tells it apart first.

namespace {

struct EnemyEntry {
    std::string_view picture;
    EnemyLook look;
};

EnemyLook enemy(EnemyKind kind, uint32_t body, uint32_t trim, uint32_t skin, uint32_t accent, Build build) {
    return {kind, hex(body), hex(trim), hex(skin), hex(accent), build};
}

Build built(float limb, float torsoThick, float headR, float legScale = 1, float armScale = 1) {
    Build b;
    b.limb = limb;
    b.torsoThick = torsoThick;
    b.headR = headR;
    b.thigh *= legScale;
    b.shin *= legScale;
    b.upperArm *= armScale;
    b.foreArm *= armScale;
    return b;
}

const std::vector<EnemyEntry>& enemyTable() {
    static const std::vector<EnemyEntry> table = [] {
        std::vector<EnemyEntry> t;
        t.push_back({"enemy_walker", enemy(EnemyKind::Walker, 0x46506a, 0x2b3142, 0x7d8699, 0xff4d3a,
                                           built(0.085f, 0.13f, 0.12f))});
        t.push_back({"enemy_1_grunt", enemy(EnemyKind::Grunt, 0x3d5a5a, 0x25383a, 0x8a9b94, 0xff8a3d,
                                            built(0.09f, 0.15f, 0.12f))});
        Build runner = built(0.068f, 0.1f, 0.11f, 1.1f, 1.05f);
        runner.torso = 0.22f;
        t.push_back(
            {"enemy_2_runner", enemy(EnemyKind::Runner, 0x4a3d6e, 0x2c2345, 0x8c84a6, 0xff3d7f, runner)});
        Build brute = built(0.13f, 0.3f, 0.09f, 0.85f, 1.15f);
        brute.torso = 0.31f;
        brute.hand = 0.08f;
        t.push_back(
            {"enemy_3_brute", enemy(EnemyKind::Brute, 0x5a4638, 0x3a2c24, 0x8d7a6a, 0xff5a1f, brute)});
        t.push_back({"enemy_4_lancer", enemy(EnemyKind::Lancer, 0x2f4a6e, 0x1c2c42, 0x8796a8, 0xffb020,
                                             built(0.078f, 0.12f, 0.115f))});
        Build bouncer = built(0.09f, 0.2f, 0.11f, 0.85f, 1.0f);
        bouncer.torso = 0.24f;
        t.push_back(
            {"enemy_5_bouncer", enemy(EnemyKind::Bouncer, 0x5b3d5e, 0x2e2030, 0x9a8596, 0xff4040, bouncer)});
        Build ambusher = built(0.075f, 0.11f, 0.115f);
        t.push_back({"enemy_6_ambusher",
                     enemy(EnemyKind::Ambusher, 0x2a3d33, 0x18241e, 0x56705f, 0xb6ff3d, ambusher)});
        t.push_back({"enemy_7_mystic", enemy(EnemyKind::Mystic, 0x3e2a66, 0x241840, 0x8a7aa8, 0x3dffd9,
                                             built(0.075f, 0.12f, 0.115f))});
        Build phantom = built(0.075f, 0.19f, 0.14f);
        phantom.hover = 0.06f;
        t.push_back(
            {"enemy_8_phantom", enemy(EnemyKind::Phantom, 0x9fb4d8, 0x6c7fa6, 0xd4def0, 0x7df9ff, phantom)});
        Build robot = built(0.1f, 0.2f, 0.11f, 0.95f, 1.0f);
        t.push_back(
            {"enemy_9_robot", enemy(EnemyKind::Robot, 0x5d6675, 0x363d48, 0xa3acb9, 0xff2d2d, robot)});
        t.push_back({"enemy_10_veteran", enemy(EnemyKind::Veteran, 0x5a2e2e, 0x2e1a1a, 0x9c7f6e, 0xffd23d,
                                               built(0.085f, 0.135f, 0.115f))});
        Build boss = built(0.11f, 0.22f, 0.115f, 0.95f, 1.1f);
        boss.torso = 0.29f;
        boss.hand = 0.068f;
        t.push_back({"boss", enemy(EnemyKind::Boss, 0x3a2244, 0x1e1026, 0x7a5c7e, 0xff3030, boss)});
        return t;
    }();
    return table;
}

} // namespace

const EnemyLook* enemyLookFor(std::string_view picture) {
    for (const EnemyEntry& e : enemyTable())
        if (e.picture == picture) return &e.look;
    return nullptr;
}

const std::vector<std::string_view>& enemyPictureNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const EnemyEntry& e : enemyTable())
            n.push_back(e.picture);
        return n;
    }();
    return names;
}

} // namespace game
