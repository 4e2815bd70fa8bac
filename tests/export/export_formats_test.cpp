/*
 * Checks the tables behind the export format menu: the order of extensions offered for a photo's
 * own extension, the menu title and quality flag of each extension, and the mapping from extension
 * to type identifier, including the spellings each lookup treats differently.
 */
#include <gtest/gtest.h>

#include "export/export_formats.h"
#include "export/image_encoder.h"

namespace tintwell::exporting {
namespace {

using List = std::vector<std::string>;

TEST(ExportFormats, ThePhotosOwnFormatIsOfferedFirst) {
    struct Case {
        const char* extension;
        List offered;
    };
    // Each row pairs a photo extension with the list expected back. As the rows show, an all-lower
    // or all-upper known extension moves to the front in lower case, and jpg and jpeg stay
    // distinct. Mixed-case "Png" and the unknown "heic" get the default order that starts with
    // jpeg.
    const Case cases[] = {
        {"png", {"png", "jpeg", "tiff", "bmp", "gif"}},
        {"PNG", {"png", "jpeg", "tiff", "bmp", "gif"}},
        {"jpeg", {"jpeg", "tiff", "bmp", "gif", "png"}},
        {"JPG", {"jpg", "tiff", "bmp", "gif", "png"}},
        {"jpg", {"jpg", "tiff", "bmp", "gif", "png"}},
        {"bmp", {"bmp", "jpeg", "tiff", "gif", "png"}},
        {"TIFF", {"tiff", "jpeg", "bmp", "gif", "png"}},
        {"gif", {"gif", "jpeg", "tiff", "bmp", "png"}},
        {"heic", {"jpeg", "tiff", "bmp", "gif", "png"}},
        {"Png", {"jpeg", "tiff", "bmp", "gif", "png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(exportFormatList(c.extension), c.offered);
    }
}

TEST(ExportFormats, MenuTitlesFollowTheOfferedExtensions) {
    std::vector<std::string> titles;
    // Titles are taken in the order offered for "JPG". That list starts with jpg rather than jpeg,
    // and its first title must still be the JPEG entry.
    for (const auto& extension : exportFormatList("JPG")) {
        titles.push_back(exportFormatTitle(extension));
    }
    EXPECT_EQ(titles,
              (List{"JPEG (*.jpg)", "Tiff (*.tiff)", "BMP (*.bmp)", "GIF (*.gif)", "PNG (*.png)"}));
    EXPECT_EQ(exportFormatTitle("jpeg"), "JPEG (*.jpg)");
    // An extension outside the table gets an empty title.
    EXPECT_EQ(exportFormatTitle("webp"), "");
    // Both JPEG spellings report a quality setting; the four lossless formats in the loop below do
    // not.
    EXPECT_TRUE(exportFormatHasQuality("jpg"));
    EXPECT_TRUE(exportFormatHasQuality("jpeg"));
    for (const char* lossless : {"png", "tiff", "bmp", "gif"}) {
        EXPECT_FALSE(exportFormatHasQuality(lossless)) << lossless;
    }
}

TEST(ExportFormats, ExtensionsMapToTypeIdentifiersInEitherCase) {
    EXPECT_EQ(typeIdentifierForExtension("JPG"), "public.jpeg");
    EXPECT_EQ(typeIdentifierForExtension("jpeg"), "public.jpeg");
    EXPECT_EQ(typeIdentifierForExtension("PNG"), "public.png");
    EXPECT_EQ(typeIdentifierForExtension("bmp"), "com.microsoft.bmp");
    EXPECT_EQ(typeIdentifierForExtension("TIFF"), "public.tiff");
    EXPECT_EQ(typeIdentifierForExtension("gif"), "com.compuserve.gif");
    // The short tif spelling and mixed-case Jpg find no identifier, while the all-lower and
    // all-upper spellings above do.
    EXPECT_FALSE(typeIdentifierForExtension("tif"));
    EXPECT_FALSE(typeIdentifierForExtension("Jpg"));
}

}  // namespace
}  // namespace tintwell::exporting
