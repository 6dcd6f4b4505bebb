// A chain of `size` links that uncoils along the ground on the physics step. The links start
// coiled; the moving tail, the links from the head back, moves at `speed` along the chain's facing
// and takes in one more link each time its last link has left the next by more than
// `widthOfPart`. Once every link moves the chain is spent and hides. Each activation starts it
// coiled again, so it works at every cast. The links are its `part`, head last; the links carry
// their own killing contact (a hiding skill object each).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/reflection.h"

namespace game {

class OcXoaySkillObject : public engine::Component {
    GAME_COMPONENT(OcXoaySkillObject)
public:
    std::vector<engine::Ref<engine::GameObject>> part;
    float widthOfPart = 0.22f;
    int currentLength = 2;
    int size = 10;
    float speed = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // A data error naming the chain's file and field unless `part` holds `size` links, the moving
    // tail starts within them and it moves at all. True when the chain is sound; a chain that is
    // not never moves (and its fighter's helper never shows it).
    bool CheckLinks();

private:
    void Uncoil(float step);
    float Ahead() const;               // +1 when the chain faces right, -1 when it faces left
    std::vector<engine::Vec3> coiled_; // each link's place, as it loaded
    int startLength_ = 2;
    bool sound_ = false;
};

} // namespace game
