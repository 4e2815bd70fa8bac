#include "filters/strip_scaler.h"

#include <gtest/gtest.h>

#include "filters/geometry.h"

namespace tintwell::filters {
namespace {

// A mask with soft ramps and hard edges in every channel, so that every tap weight and both
// halves of a row (single-precision and fixed-point values) are exercised.
platform::Image patternedMask(int width, int height) {
    cv::Mat pixels(height, width, CV_8UC4);
    cv::RNG random(width * 131 + height);
    random.fill(pixels, cv::RNG::UNIFORM, 0, 256);
    for (int y = 0; y < height; y += 3) pixels.row(y).setTo(cv::Scalar(255, 0, 255, 0));
    return platform::Image(pixels);
}

struct ScaleCase {
    int width, height;              // the mask
    int targetWidth, targetHeight;  // the photo
};

class StripScalerCase : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(StripScalerCase, EveryStripHoldsTheBytesOfTheWholeScaledImage) {
    const ScaleCase c = GetParam();
    const platform::Image mask = patternedMask(c.width, c.height);
    const cv::Size target(c.targetWidth, c.targetHeight);
    const cv::Mat whole = scaleImage(mask, {double(target.width), double(target.height)}).pixels();
    const StripScaler scaler(mask, target);
    // Strips of uneven heights, and one rectangle that starts inside a row.
    for (const cv::Rect area :
         {cv::Rect(0, 0, target.width, 1), cv::Rect(0, 1, target.width, 7),
          cv::Rect(0, target.height - 5, target.width, 5),
          cv::Rect(target.width / 3, target.height / 2, target.width / 2, 3)}) {
        cv::Mat strip;
        scaler.render(area, strip);
        EXPECT_EQ(cv::norm(strip, whole(area), cv::NORM_INF), 0.0)
            << "area " << area << " of " << target;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, StripScalerCase,
                         ::testing::Values(ScaleCase{40, 30, 97, 61},  // enlarged by uneven factors
                                           ScaleCase{37, 23, 74, 46},  // exactly doubled
                                           ScaleCase{50, 20, 50, 83},  // taller only
                                           ScaleCase{13, 9, 13, 9},    // the same size: copied
                                           ScaleCase{60, 40, 31, 22},  // reduced on both sides
                                           ScaleCase{3, 2, 29, 17}));  // from a tiny mask

}  // namespace
}  // namespace tintwell::filters
