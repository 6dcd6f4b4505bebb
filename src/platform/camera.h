// The camera: an orthographic view of orthographicSize world units above and below its centre,
// as wide as the screen's aspect makes it. The first enabled camera tagged "MainCamera" (or, without
// one, the first camera) is the main camera.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Camera : public Component {
    GAME_COMPONENT(Camera)
public:
    float orthographicSize = 5;
    Color background{0, 0, 0, 1};

    float aspect() const;
    Box viewBox() const;                  // world rectangle the camera sees
    Vec2 worldToScreen(Vec3 world) const; // pixels, origin bottom left
    Vec3 screenToWorld(Vec2 screen) const;
};

// Anything drawn: a named procedural picture with a colour, in a layer; its world box decides
// visibility. Disabling the component hides the picture (blinking does just that).
class Renderer : public Component {
    GAME_COMPONENT(Renderer)
public:
    PictureRef picture;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    Vec2 offset;
    int order = 0; // drawing order within a layer
    std::string layer = "Default";

    Box bounds() const;
    // Whether the main camera shows it. The visibility pass keeps this up to date only for the
    // renderers someone asks about (and those whose object hears OnBecameInvisible): the first
    // question answers for now and enrols the renderer, so a crowd nobody asks about costs nothing.
    bool isVisible() const;
    // A renderer enabled again (its object reactivated, as a pooled copy is) counts as not yet seen,
    // so "destroy when no longer visible" waits for it to be seen anew.
    void OnEnable() override;

private:
    friend class Engine;
    mutable bool visible_ = false;
    mutable bool everSeen_ = false;
    mutable bool watched_ = false;
};

// A short particle effect: it plays for startLifetime seconds of game time, drawn as `picture`.
class ParticleSystem : public Component {
    GAME_COMPONENT(ParticleSystem)
public:
    float startLifetime = 0.5f;
    PictureRef picture;
    Color color{1, 1, 1, 1};
    int count = 12;    // particles per burst
    float speed = 3;   // world units per second at the start
    float size = 0.2f; // world units

    void OnEnable() override;
    // Game seconds since the effect (re)started playing; its burst is drawn from this alone.
    float age() const;

private:
    double startedAt_ = 0;
};

} // namespace engine
