// The growing beam: a reusable child of the fighter, shown by its skill. Its body stretches forward
// from the hands every frame (per frame, by speed x the time scale, so a pause holds it) with the
// end cap riding on its tip; a probe of fixed length from rayOrigion kills every enemy on it,
// however far the drawn beam has grown. Hide puts it back as it was for the next cast.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "skills/ray_blast.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

class OrvelScript : public engine::Component {
    GAME_COMPONENT(OrvelScript)
public:
    engine::Ref<engine::GameObject> orvelStart, orvelMiddle, orvelEnd; // start cap, body (boxed), end cap
    float currentOrvelSize = 0;
    float midWidth = 0, originalMidWidth = 0;
    float speed = 0.1f; // world units a frame at time scale 1
    float startMidx = 0;
    float currentBoxSize = 0;
    float startOrvelEndPosX = 0;
    engine::Ref<engine::GameObject> rayOrigion;
    float rayLength = 6;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Hide();
    // "left" or "right" turns the beam; anything else does nothing.
    void ChangeDirection(const std::string& direction);

private:
    bool readParts(); // false when a part is missing (reported once at the start)
    void takeStartPositions();
    void grow();
    void strikeAlongProbe();

    engine::Ref<engine::BoxCollider2D> box_;
    engine::Vec3 restMiddle_, restEnd_; // the parts' local places before any growth
    float castDirection_ = 1;           // the way the beam ran when its start places were taken
    bool ready_ = false;
    RayBlast blast_;
};

} // namespace game
