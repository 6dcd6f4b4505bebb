/*
 * Builds this application's store address from a fixed prefix and its package id.
 */
#include "services/links.h"

#include "core/game_controller.h"

namespace game::links {

std::string storePage() { return std::string(kStoreDetails) + applicationPackageId(); }

} // namespace game::links
