#pragma once

#include <filesystem>
#include <vector>

namespace tintwell::paint {

// The message key of an editor or a render without its brush tips.
inline constexpr const char* kErrorBrushesMissing = "ERROR_BRUSHES_MISSING";

// The file of tip number n in the Brushes resource folder.
std::filesystem::path brushTipPath(int number);

// The tip numbers the hardness slider can ask for (0 to its maximum, which includes the
// fallback 100) whose files are not there. Without them strokes would paint nothing, so the
// editor and the CLI check at start and report a missing tip instead.
std::vector<int> missingBrushTips();

}  // namespace tintwell::paint
