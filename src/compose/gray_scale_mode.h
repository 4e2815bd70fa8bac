#pragma once

#include <cstdint>

namespace tintwell::compose {

// The grey base's look outside the painted areas; stored in settings records as an int.
enum class GrayScaleMode : std::int32_t { grayscale = 0, sepia = 1, blueTone = 2 };

}  // namespace tintwell::compose
