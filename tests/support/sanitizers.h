#pragma once

// TINTWELL_ADDRESS_SANITIZER is 1 in a build under AddressSanitizer (GCC defines
// __SANITIZE_ADDRESS__, clang answers __has_feature), 0 otherwise.
#if defined(__SANITIZE_ADDRESS__)
#define TINTWELL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINTWELL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef TINTWELL_ADDRESS_SANITIZER
#define TINTWELL_ADDRESS_SANITIZER 0
#endif
