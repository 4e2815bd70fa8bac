#pragma once

#include <opencv2/core.hpp>

namespace tintwell::platform::imageio {

// EXIF/TIFF orientation entries: how stored pixels are turned to be shown upright. For values
// outside 2..8 both functions return their input itself; otherwise new pixels.

// The stored pixels turned upright.
cv::Mat orientedUpright(const cv::Mat& stored, int orientation);
// The inverse: upright pixels turned back into the stored order of that entry.
cv::Mat orientedForStorage(const cv::Mat& upright, int orientation);

// True for the entries that swap width and height (5 to 8).
inline bool swapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace tintwell::platform::imageio
