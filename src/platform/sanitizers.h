// Whether this build runs under AddressSanitizer, as gcc (__SANITIZE_ADDRESS__) and clang
// (__has_feature) each tell it: code and tests that behave differently there test GAME_ASAN.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define GAME_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_ASAN 1
#endif
#endif
