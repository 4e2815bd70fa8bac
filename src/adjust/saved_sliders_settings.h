#pragma once

#include <cstddef>
#include <vector>

#include "adjust/core_filter_object.h"

namespace tintwell::adjust {

// The tool-menu rows: a row's index is its tool type and the index of its saved settings.
inline constexpr std::size_t kToolMenuRowCount = 8;
// The painting tool ("Custom"): the only row whose strokes update the picture.
inline constexpr int kPaintingToolType = 5;

// One settings record per tool-menu row, as the editing screen starts them: the sliders'
// reset values (brush diameter 40, hardness 0), and an edge blur of 50 except for the painting
// row, which starts without one.
std::vector<CoreFilterObject> savedSlidersSettingsObjects();

}  // namespace tintwell::adjust
