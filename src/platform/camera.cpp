/*
 * Turns the camera's position and size into a world rectangle, and maps points between that
 * rectangle and screen pixels in proportion. Renderers answer for their own world box and cache
 * whether they are seen, while particle effects keep just a start time. Screen size, visibility
 * and game time come from the engine.
 */
#include "platform/camera.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace engine {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.base<Component>()
        .field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background);
}

float Camera::aspect() const {
    const Input& in = engine().input;
    // Until the screen has a height, 16:9 stands in and the division by zero is avoided.
    return in.screenHeight() > 0 ? float(in.screenWidth()) / float(in.screenHeight()) : 16.0f / 9.0f;
}

Box Camera::viewBox() const {
    Vec3 p = transform().position();
    // The second pair is half extents: size 5 on a 1920x1080 screen gives about 8.89 by 5.
    return {{p.x, p.y}, {orthographicSize * aspect(), orthographicSize}};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Box v = viewBox();
    const Input& in = engine().input;
    // With the camera at the origin and half height 5 on a 1080-pixel-high screen, y = 2.5 gives
    // 7.5 / 10 * 1080 = 810.
    return {(world.x - v.minX()) / (2 * v.half.x) * float(in.screenWidth()),
            (world.y - v.minY()) / (2 * v.half.y) * float(in.screenHeight())};
}

Vec3 Camera::screenToWorld(Vec2 s) const {
    Box v = viewBox();
    const Input& in = engine().input;
    return {v.minX() + s.x / float(in.screenWidth()) * 2 * v.half.x,
            v.minY() + s.y / float(in.screenHeight()) * 2 * v.half.y, 0};
}

void Renderer::describe(TypeBuilder<Renderer>& t) {
    t.base<Component>()
        .field("picture", &Renderer::picture)
        .field("color", &Renderer::color)
        .field("size", &Renderer::size)
        .field("offset", &Renderer::offset)
        .field("order", &Renderer::order)
        .field("layer", &Renderer::layer);
}

bool Renderer::isVisible() const {
    // Until watched_ is set, the answer is worked out on the spot; afterwards the cached visible_
    // is returned. The method is const, so enrolling needs the cast.
    if (!watched_) {
        visible_ = engine().showsNow(*this);
        if (visible_) everSeen_ = true;
        engine().watchVisibility(const_cast<Renderer&>(*this));
    }
    return visible_;
}

Box Renderer::bounds() const {
    // One look at the world matrix for both, as every renderer is asked every frame.
    const Transform& t = transform();
    const Transform::Matrix w = t.localToWorld();
    Vec3 c = w.apply({offset.x, offset.y, 0});
    // Without a parent the local scale already is the world scale, so it need not be taken from
    // the matrix.
    Vec3 s = t.parent() ? w.scale() : t.localScale();
    // A mirrored object has a negative scale; fabs keeps the half extents positive, so size 2 at
    // scale -3 gives 3.
    return {{c.x, c.y}, {std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2}};
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.base<Component>()
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("picture", &ParticleSystem::picture)
        .field("color", &ParticleSystem::color)
        .field("count", &ParticleSystem::count)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size);
}

void Renderer::OnEnable() { everSeen_ = false; }

void ParticleSystem::OnEnable() { startedAt_ = engine().time.time; }

// Subtracted as doubles and only then narrowed, so a small age stays precise late in a long game.
float ParticleSystem::age() const { return float(engine().time.time - startedAt_); }

} // namespace engine
