// Every address the menu opens or asks, fixed when the game is built. Nothing read from the
// profile, a scene or the network ever becomes an address: a damaged file or a hostile answer
// cannot send the player anywhere else.
#pragma once

#include <string>

namespace game::links {

// The store's app-details page; the application's package identifier follows.
inline constexpr const char* kStoreDetails = "https://apps.example.com/store/apps/details?id=";
// The package the main screen's Rate always names, whatever build this is.
inline constexpr const char* kFixedPackageId = "studio.onefinger.fighter";
inline constexpr const char* kSocialPage = "https://social.example.com/onefingerfighter";
// The studio's two other games.
inline constexpr const char* kFennickGame =
    "https://apps.example.com/store/apps/details?id=studio.onefinger.fennick";
inline constexpr const char* kCalderGame =
    "https://apps.example.com/store/apps/details?id=studio.onefinger.calder";
// A small page fetched plainly to learn whether the internet answers at all.
inline constexpr const char* kConnectionProbe = "http://connect.example.com/generate_204";

// This application's store page.
std::string storePage();

} // namespace game::links
