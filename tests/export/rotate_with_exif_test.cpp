#include <gtest/gtest.h>

#include <string>

#include "export/rotate_with_exif.h"
#include "platform/imageio/image_source.h"
#include "support/image_compare.h"
#include "support/testdata.h"

namespace tintwell::exporting {
namespace {

using platform::imageio::decodeImage;
using platform::imageio::decodeUpright;
using testing::testdataFile;

// The upright picture of a set, turned back for entry N, must equal the pixels stored in the
// set's file N: a reader applying N then shows it upright. Differences up to 5 come from the
// printed number; a wrong turn gives 24 and more or another size.
TEST(RotateWithExif, TurnsUprightPixelsBackIntoTheStoredOrderOfEachEntry) {
    TINTWELL_REQUIRE_TESTDATA();
    for (const std::string set :
         {"orientation/Landscape_", "orientation/exif-samples_landscape_"}) {
        const auto upright = decodeUpright(testdataFile(set + "1.jpg"));
        ASSERT_TRUE(upright);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(set + std::to_string(orientation));
            const auto stored =
                decodeImage(testdataFile(set + std::to_string(orientation) + ".jpg"));
            ASSERT_TRUE(stored);
            const auto turned = RotateWithEXIF(upright.image, orientation);
            EXPECT_LT(testing::meanAbsoluteDifference(turned, stored.image), 12);
        }
    }
}

TEST(RotateWithExif, OtherValuesLeaveTheImageAsItIs) {
    const platform::Image image(cv::Mat(2, 3, CV_8UC4, cv::Scalar(1, 2, 3, 255)));
    for (int orientation : {0, 1, 9, -1}) {
        EXPECT_TRUE(RotateWithEXIF(image, orientation).isSameImage(image));
    }
    EXPECT_TRUE(RotateWithEXIF({}, 6).empty());
    const auto quarter = RotateWithEXIF(image, 6);
    EXPECT_EQ(quarter.pixelWidth(), 2);
    EXPECT_EQ(quarter.pixelHeight(), 3);
    EXPECT_EQ(quarter.size(), (platform::Size{2, 3}));
}

}  // namespace
}  // namespace tintwell::exporting
