// What the painters of skill pictures share: each keeps a table of named drawings, finds the
// renderer's picture in it and draws it with a Look of the moment (its box, clock, seed, tint and
// the way it faces). A painter whose drawings want more (an animator, a progress) derives its own
// Look from PictureLook and adds them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/camera.h"
#include "platform/math.h"

namespace engine {
class Animator;
class GameObject;
class ShapeBatch;
} // namespace engine

namespace game {

struct PictureLook {
    engine::ShapeBatch& batch;
    engine::Box px;
    float R;       // the smaller half side, pixels
    float seconds; // game time: a picture stands still when the match does
    uint32_t seed;
    engine::Color tint;
    float facing; // +1 right, -1 left
};

// The look of `renderer`'s object drawn inside `pixels` at game time `seconds`.
PictureLook pictureLookOf(engine::ShapeBatch& batch, const engine::Renderer& renderer, engine::Box pixels,
                          float seconds);

// Whether there is anything to draw: a box with room in it and a tint that shows.
inline bool showsAnything(const PictureLook& l) { return l.R > 0 && l.tint.a > 0; }

inline engine::Color tinted(engine::Color c, engine::Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// An arc of `steps` strokes round `c`, from angle a0 to a1.
void arc(engine::ShapeBatch& b, engine::Vec2 c, float r, float a0, float a1, float width, engine::Color color,
         int steps = 10);

// The animator driving a picture: on its own object, else on the object it hangs from.
const engine::Animator* animatorOf(const engine::GameObject& o);

// A named drawing of a table.
template <class Look> struct NamedPicture {
    std::string_view name;
    void (*draw)(const Look&);
};

// The entry of `table` named `name`, or null.
template <class Picture, std::size_t N>
const Picture* findPicture(const Picture (&table)[N], std::string_view name) {
    for (const Picture& p : table)
        if (p.name == name) return &p;
    return nullptr;
}

// The names of `table`, in its order, for the gallery and the tests.
template <class Picture, std::size_t N>
constexpr std::array<std::string_view, N> pictureNamesOf(const Picture (&table)[N]) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i) names[i] = table[i].name;
    return names;
}

template <std::size_t N>
const std::string_view* listPictureNames(const std::array<std::string_view, N>& names, int& count) {
    count = int(N);
    return names.data();
}

// Finds `renderer`'s picture in `table` and draws it with the look `extend(picture, common look)`
// makes; false when the picture is not in the table.
template <class Picture, std::size_t N, class Extend>
bool paintFromTable(const Picture (&table)[N], engine::ShapeBatch& batch, const engine::Renderer& renderer,
                    engine::Box pixels, float seconds, Extend extend) {
    const Picture* picture = findPicture(table, renderer.picture.name);
    if (!picture) return false;
    const auto look = extend(*picture, pictureLookOf(batch, renderer, pixels, seconds));
    if (showsAnything(look)) picture->draw(look);
    return true;
}

// The same for a table whose drawings need only the common look.
template <std::size_t N>
bool paintFromTable(const NamedPicture<PictureLook> (&table)[N], engine::ShapeBatch& batch,
                    const engine::Renderer& renderer, engine::Box pixels, float seconds) {
    return paintFromTable(table, batch, renderer, pixels, seconds,
                          [](const NamedPicture<PictureLook>&, const PictureLook& l) { return l; });
}

} // namespace game
