#include "enemies/dummy_object.h"

#include "platform/game_object.h"

namespace game {

void DummyObject::describe(engine::TypeBuilder<DummyObject>& t) {
    t.base<engine::Component>()
        .field("origionalScaleX", &DummyObject::origionalScaleX)
        .field("origionalScaleY", &DummyObject::origionalScaleY);
}

void DummyObject::OnDisable() {
    // Depth keeps its own scale: a zero there would flatten the object's matrix for good.
    engine::Vec3 s = transform().localScale();
    transform().setLocalScale({origionalScaleX, origionalScaleY, s.z});
}

} // namespace game
