#include <gtest/gtest.h>

#include "compose/working_size.h"

namespace tintwell::compose {
namespace {

struct SizeCase {
    Size photo;
    Size area;
    Size expected;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.photo.width << " x " << c.photo.height << " in " << c.area.width << " x "
        << c.area.height;
}

class WorkingSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WorkingSize, IsThePhotoFittedAtZoomOne) {
    EXPECT_EQ(workingImageSize(GetParam().photo, GetParam().area), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layout, WorkingSize,
                         ::testing::Values(
                             // Larger than the area: fitted, 4000 x 3000 by 1000 / 4000.
                             SizeCase{{4000, 3000}, {1000, 800}, {1000, 750}},
                             // Portrait: the height decides, 800 / 4000 = 0.2.
                             SizeCase{{3000, 4000}, {1000, 800}, {600, 800}},
                             // Fractional areas are cut to whole points first.
                             SizeCase{{4000, 3000}, {1000.7, 800.9}, {1000, 750}},
                             SizeCase{{1000, 750}, {1000, 750}, {1000, 750}},
                             // Smaller on both sides, the longer side decides the fit: the photo's
                             // own size (fit 1000 x 750, times 400 / 1000).
                             SizeCase{{400, 300}, {1000, 800}, {400, 300}},
                             SizeCase{{600, 450}, {1000, 750}, {600, 450}},
                             // Smaller on both sides, the height decides the fit: fit 3240 x 2160,
                             // times 1800 / 3840 = 0.46875, gives 1518.75 x 1012.5.
                             SizeCase{{1800, 1200}, {3840, 2160}, {1518, 1012}},
                             SizeCase{{0, 0}, {1000, 800}, {0, 0}},
                             SizeCase{{400, 300}, {0.5, 800}, {0, 0}}));

class StrokeMaskSize : public ::testing::TestWithParam<SizeCase> {};

// Here `area` is the stroke file's canvas.
TEST_P(StrokeMaskSize, IsTheCanvasWithinTheLargestWorkingSizeOfThePhoto) {
    EXPECT_EQ(strokeMaskSize(GetParam().area, GetParam().photo), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, StrokeMaskSize,
                         ::testing::Values(
                             // Within the photo's size: the canvas itself, fractions and all.
                             SizeCase{{1800, 1200}, {1000, 750}, {1000, 750}},
                             SizeCase{{1800, 1200}, {999.5, 700.25}, {999.5, 700.25}},
                             SizeCase{{1800, 1200}, {1800, 1200}, {1800, 1200}},
                             // Larger than the photo: shrunk to it.
                             SizeCase{{600, 450}, {1000, 750}, {600, 450}},
                             // A photo larger than 3840 x 2160 bounds the masks at 3240 x 2160
                             // (6000 x 4000 by 2160 / 4000); a square canvas becomes 2160 x 2160.
                             SizeCase{{6000, 4000}, {6000, 4000}, {3240, 2160}},
                             SizeCase{{6000, 4000}, {16384, 16384}, {2160, 2160}},
                             // 16384 x 1 in 160 x 120 is 160 x 0.01: at least one pixel.
                             SizeCase{{160, 120}, {16384, 1}, {160, 1}},
                             // A photo of unknown size leaves one pixel.
                             SizeCase{{0, 0}, {1000, 750}, {1, 1}}));

}  // namespace
}  // namespace tintwell::compose
