/*
 * Registers the two edge markers for reflection, with no fields of their own.
 */
#include "player/box_points.h"

namespace game {

void BoxPointLeft::describe(engine::TypeBuilder<BoxPointLeft>& t) { t.base<engine::Component>(); }
void BoxPointRight::describe(engine::TypeBuilder<BoxPointRight>& t) { t.base<engine::Component>(); }

} // namespace game
