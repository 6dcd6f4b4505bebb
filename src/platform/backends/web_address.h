// Which addresses the game may hand to the system's opener (the desktop's browser, a new tab):
// only web pages. Anything else from data (file:, javascript:, a program's own scheme) could make
// the system open a file or run a handler the player never chose.
#pragma once

#include <string_view>

namespace engine {

// "http://" or "https://" (in any case) followed by a host, with no spaces or control bytes.
bool isWebAddress(std::string_view url);

} // namespace engine
