/*
 * Checks the facts PhotoFile and ExifInfo take from a probed file. PhotoFile holds the path, name,
 * extension case, parent folder name, byte size as text, pixel sides and properties. ExifInfo
 * holds the size in stored order, the orientation and the colour model. Both are checked for what
 * they hold when the file cannot be read.
 */
#include <gtest/gtest.h>

#include "export/exif_info.h"
#include "export/photo_file.h"
#include "support/testdata.h"

namespace tintwell::exporting {
namespace {

using platform::imageio::probeFile;
using testing::testdataFile;

TEST(PhotoFile, HoldsTheFactsOfTheFile) {
    TINTWELL_REQUIRE_TESTDATA();
    // The non-ASCII name must come through unchanged in both the path fields and the file name.
    const std::string path = testdataFile("formats/йцук.jpg");
    const auto photo = PhotoFile::initWithFileUrl(probeFile(path));
    EXPECT_EQ(photo.filePath, path);
    EXPECT_EQ(photo.fileURL, path);
    EXPECT_EQ(photo.fileName, "йцук.jpg");
    EXPECT_EQ(photo.fileExtension, "jpg");
    EXPECT_EQ(photo.fileContainerFolderName, "formats");
    // The byte count is kept as a decimal string, not a number.
    EXPECT_EQ(photo.fileSize, "180667");
    EXPECT_EQ(photo.width, 1024);
    EXPECT_EQ(photo.height, 768);
    ASSERT_TRUE(photo.metaInfoDict);
    EXPECT_EQ(photo.metaInfoDict->pixelWidth, 1024);
}

TEST(PhotoFile, KeepsTheExtensionsCaseAndTheLastRepresentationsSize) {
    TINTWELL_REQUIRE_TESTDATA();
    EXPECT_EQ(PhotoFile::initWithFileUrl(probeFile(testdataFile("formats/iphone_13_pro_max.HEIC")))
                  .fileExtension,
              "HEIC");
    // Here width and height follow the last page of the multi-page TIFF. The properties report a
    // width of 10, so the two are read from different pages.
    const auto pages =
        PhotoFile::initWithFileUrl(probeFile(testdataFile("formats/multipage.tiff")));
    EXPECT_EQ(pages.width, 20);
    EXPECT_EQ(pages.height, 20);
    EXPECT_EQ(pages.metaInfoDict->pixelWidth, 10);
}

TEST(PhotoFile, UnreadableFileHasNoSizeAndNoProperties) {
    // An unreadable file gives "0" as the size text rather than an empty string, zero sides and no
    // properties.
    const auto photo = PhotoFile::initWithFileUrl(probeFile("/nonexistent/tintwell/photo"));
    EXPECT_EQ(photo.fileExtension, "");
    EXPECT_EQ(photo.fileSize, "0");
    EXPECT_EQ(photo.width, 0);
    EXPECT_EQ(photo.height, 0);
    EXPECT_FALSE(photo.metaInfoDict);
}

TEST(ExifInfo, ReadsSizeInStoredOrderOrientationAndColourModel) {
    TINTWELL_REQUIRE_TESTDATA();
    struct Case {
        const char* file;
        const char* imageSize;
        int orientation;
        const char* colorModel;
    };
    // imageSize is written as "width x height" in stored order: the orientation-6 file reads 1200
    // x 1800 and its orientation-1 twin reads 1800 x 1200. The colour model covers RGB, Gray and
    // CMYK, at 8 and 16 bits and in TIFF.
    const Case cases[] = {
        {"orientation/Landscape_6.jpg", "1200 x 1800", 6, "RGB"},
        {"orientation/Landscape_1.jpg", "1800 x 1200", 1, "RGB"},
        {"png-suite/basn2c08.png", "32 x 32", 0, "RGB"},  // no orientation entry reads 0
        {"formats/hopper_gray.jpg", "128 x 128", 0, "Gray"},
        {"formats/pil_sample_cmyk.jpg", "100 x 100", 1, "CMYK"},
        {"formats/minisblack-1c-16b.tiff", "157 x 151", 0, "Gray"},
        {"orientation/g4_orientation_7.tif", "88 x 590", 7, "Gray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto info = ExifInfo::initWithFile(probeFile(testdataFile(c.file)));
        EXPECT_EQ(info.imageSize, c.imageSize);
        EXPECT_EQ(info.orientation, c.orientation);
        EXPECT_EQ(info.colorModel, c.colorModel);
    }
    // A file that cannot be probed leaves the size empty and the orientation 0, the same as a file
    // with no entry.
    const auto none = ExifInfo::initWithFile(probeFile("/nonexistent/tintwell/photo.jpg"));
    EXPECT_EQ(none.imageSize, "");
    EXPECT_EQ(none.orientation, 0);
}

}  // namespace
}  // namespace tintwell::exporting
