/*
 * Exports real and generated photos through the writer and reads the results back with independent
 * readers. JPEG, PNG and TIFF must keep EXIF, GPS, XMP and IPTC, while BMP and GIF carry none. No
 * export carries the source colour profile. Formats that hold an orientation entry keep stored
 * pixel order plus the entry, and the chosen or fallback format decides the file's leading bytes.
 * Other tests force failures with a file size limit, an over-wide GIF, a missing folder or an
 * empty image, and check that the earlier file and the folder stay as they were. Snapshots are
 * built from the photo's probe through exportFormatList.
 */
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>
#include <vips/vips8>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "export/export_formats.h"
#include "export/export_writer.h"
#include "export/image_encoder.h"
#include "filters/decoding.h"
#include "platform/imageio/image_probe.h"
#include "platform/imageio/image_source.h"
#include "support/image_compare.h"
#include "support/scratch_folder.h"
#include "support/testdata.h"

namespace tintwell::exporting {
namespace {

namespace fs = std::filesystem;
namespace imageio = platform::imageio;
using testing::testdataFile;

// Metadata as an independent reader sees it: Exiv2 for the file, and for PNG's eXIf chunk,
// which this Exiv2 does not read, the block libvips finds.
struct ReadBack {
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    Exiv2::IptcData iptc;
};

ReadBack readBack(const std::string& path) {
    ReadBack out;
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    out.exif = image->exifData();
    out.xmp = image->xmpData();
    out.iptc = image->iptcData();
    // libvips is asked only when Exiv2 found no EXIF, which is the PNG case the comment above
    // names.
    if (out.exif.empty()) {
        const auto file = vips::VImage::new_from_file(path.c_str());
        if (file.get_typeof(VIPS_META_EXIF_NAME)) {
            size_t length = 0;
            const auto* data =
                static_cast<const Exiv2::byte*>(file.get_blob(VIPS_META_EXIF_NAME, &length));
            // When the blob starts with the four letters Exif, its six header bytes are skipped so
            // that ExifParser::decode gets the block after them. The length check keeps something
            // left to decode after the skip.
            if (length > 6 && std::equal(data, data + 4, "Exif")) {
                data += 6;
                length -= 6;
            }
            Exiv2::ExifParser::decode(out.exif, data, uint32_t(length));
        }
    }
    return out;
}

std::string exifText(const ReadBack& metadata, const char* key) {
    const auto found = metadata.exif.findKey(Exiv2::ExifKey(key));
    // A missing key reads as "(absent)". That way a source and an export that both lack a key
    // compare equal, and the GPS check can still see that a value was really there.
    return found == metadata.exif.end() ? std::string("(absent)") : found->toString();
}

std::string leadingBytes(const std::string& path, std::size_t count) {
    std::ifstream file(path, std::ios::binary);
    // The string is filled with NUL bytes first, so a file shorter than count leaves them in
    // place, and the comparison against the signature fails instead of reading stale data.
    std::string bytes(count, '\0');
    file.read(bytes.data(), std::streamsize(count));
    return bytes;
}

class ExportWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        // imageio::initialise runs before every test. The folder path must be non-empty because
        // every export writes into it.
        imageio::initialise();
        ASSERT_FALSE(folder_.path().empty());
    }

    // Decodes the photo upright as the editor does and takes the snapshot an export run takes.
    ExportSnapshot snapshotFor(const std::string& photo, const std::string& chosenExtension) {
        ExportSnapshot snapshot;
        snapshot.selectedImageFile = PhotoFile::initWithFileUrl(imageio::probeFile(photo));
        // The offered list comes from the photo's own extension through exportFormatList. A chosen
        // extension is then found in, or missing from, that same list.
        snapshot.arrformatsSupportedByIM =
            exportFormatList(snapshot.selectedImageFile.fileExtension);
        snapshot.fileTypeToExportImage = chosenExtension;
        // 0.9 is the quality any JPEG export here is written with;
        // JpegQualityIsTheCompressionRatio shows this value drives JPEG size.
        snapshot.compressionRatio = 0.9;
        return snapshot;
    }

    std::string exportPhoto(const std::string& photo, const std::string& extension) {
        const std::string out = (folder_ / ("out." + extension)).string();
        // The photo is decoded upright through the filters decoder. The writer therefore receives
        // display-order pixels and must turn them back for formats that store an orientation
        // entry.
        const auto upright = filters::getImageWithFixedOrientionFromUrl(imageio::probeFile(photo));
        EXPECT_FALSE(upright.empty());
        // EXPECT rather than ASSERT lets the helper still return the path, so a failed save shows
        // up again when the caller reads the file.
        EXPECT_TRUE(saveFilteredImageInDirectoryPath(out, upright, snapshotFor(photo, extension)));
        return out;
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    const testing::ScratchFolder folder_{"export"};
};

TEST_F(ExportWriter, JpegPngAndTiffKeepExifGpsXmpAndIptc) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("metadata/FurnaceCreekInn.jpg");
    const ReadBack source = readBack(photo);
    ASSERT_FALSE(source.xmp.empty());
    ASSERT_FALSE(source.iptc.empty());
    // Each format writes to its own out.<extension>, so one pass never reads another pass's file.
    for (const std::string extension : {"png", "tiff", "jpg"}) {
        SCOPED_TRACE(extension);
        const ReadBack written = readBack(exportPhoto(photo, extension));
        for (const char* key :
             {"Exif.Image.Make", "Exif.Image.Model", "Exif.Photo.DateTimeOriginal",
              "Exif.Photo.ExposureTime", "Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLongitude",
              "Exif.GPSInfo.GPSLatitudeRef"}) {
            // Camera, date, exposure and GPS keys must read the same text as in the source, absent
            // or present.
            EXPECT_EQ(exifText(written, key), exifText(source, key)) << key;
        }
        // Equality alone would pass if both files lacked GPS, so this line checks that the
        // latitude was present and kept.
        EXPECT_NE(exifText(written, "Exif.GPSInfo.GPSLatitude"), "(absent)");
        // Equal counts, together with every source key found with the same text, mean XMP lost
        // nothing and gained nothing.
        EXPECT_EQ(written.xmp.count(), source.xmp.count());
        for (const auto& datum : source.xmp) {
            const auto found = written.xmp.findKey(Exiv2::XmpKey(datum.key()));
            ASSERT_NE(found, written.xmp.end()) << datum.key();
            EXPECT_EQ(found->toString(), datum.toString()) << datum.key();
        }
        // IPTC sizes must match before the loop, so a datum dropped by the writer fails here
        // rather than hiding behind found keys.
        ASSERT_EQ(written.iptc.size(), source.iptc.size());
        for (const auto& datum : source.iptc) {
            const auto found = written.iptc.findKey(Exiv2::IptcKey(datum.key()));
            ASSERT_NE(found, written.iptc.end()) << datum.key();
            EXPECT_EQ(found->toString(), datum.toString()) << datum.key();
        }
    }
}

TEST_F(ExportWriter, BmpAndGifAreWrittenWithoutMetadata) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("metadata/FurnaceCreekInn.jpg");
    for (const std::string extension : {"bmp", "gif"}) {
        SCOPED_TRACE(extension);
        const std::string out = exportPhoto(photo, extension);
        const auto properties = imageio::copyProperties(out);
        ASSERT_TRUE(properties);
        // The width is still read back, so the pixels were written even though no metadata was.
        EXPECT_EQ(properties->pixelWidth, 400);
        EXPECT_FALSE(properties->metadata.hasExif);
        EXPECT_TRUE(properties->metadata.xmp.empty());
        EXPECT_TRUE(properties->metadata.iptc.empty());
    }
}

// The decoded pixels are sRGB: writing the source's Adobe RGB profile over them would shift
// every colour in a colour-managed viewer.
TEST_F(ExportWriter, NeverWritesTheSourcesColourProfile) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("metadata/Reagan.jpg");
    // The source must carry a profile, or the empty profile checked below would prove nothing.
    ASSERT_FALSE(imageio::copyProperties(photo)->metadata.icc.empty());
    const auto source = imageio::decodeUpright(photo);
    for (const std::string extension : {"png", "tiff", "jpg"}) {
        SCOPED_TRACE(extension);
        const std::string out = exportPhoto(photo, extension);
        EXPECT_TRUE(imageio::copyProperties(out)->metadata.icc.empty());
        // A mean difference under 3 levels from the source's own decode shows the colours were not
        // shifted, only recompressed.
        EXPECT_LT(testing::meanAbsoluteDifference(imageio::decodeUpright(out).image, source.image),
                  3.0);
    }
}

// An orientation-6 photo is written with its pixels in the stored order and entry 6, so any
// reader applying the entry shows it upright.
TEST_F(ExportWriter, OrientedPhotosAreStoredUnrotatedWithTheirEntry) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("orientation/Landscape_6.jpg");
    const auto upright = imageio::decodeUpright(photo);
    for (const std::string extension : {"jpg", "png", "tiff"}) {
        SCOPED_TRACE(extension);
        const std::string out = exportPhoto(photo, extension);
        const auto properties = imageio::copyProperties(out);
        ASSERT_TRUE(properties);
        EXPECT_EQ(properties->orientation, 6);
        // 1200 wide by 1800 high is the stored order, the upright sides swapped, as ExifInfo reads
        // for the same file.
        EXPECT_EQ(properties->pixelWidth, 1200);
        EXPECT_EQ(properties->pixelHeight, 1800);
        // Exiv2 must see entry 6 too, not only the library's own probe.
        EXPECT_EQ(exifText(readBack(out), "Exif.Image.Orientation"), "6");
        // Decoding the export upright must match the upright source within 3 levels, so pixels and
        // entry agree.
        EXPECT_LT(testing::meanAbsoluteDifference(imageio::decodeUpright(out).image, upright.image),
                  3.0);
    }
}

// BMP and GIF hold no entry: their pixels are written upright.
TEST_F(ExportWriter, FormatsWithoutAnEntryGetUprightPixels) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("orientation/exif-samples_landscape_8.jpg");
    const auto upright = imageio::decodeUpright(photo);
    for (const std::string extension : {"bmp", "gif"}) {
        SCOPED_TRACE(extension);
        // decodeImage applies no orientation, as the stored-order comparisons elsewhere rely on,
        // so the width read here is already the upright one.
        const auto written = imageio::decodeImage(exportPhoto(photo, extension));
        ASSERT_TRUE(written);
        EXPECT_EQ(written.image.pixelWidth(), 600);
        EXPECT_LT(testing::meanAbsoluteDifference(written.image, upright.image),
                  12);  // GIF has 256 colours
    }
}

TEST_F(ExportWriter, TheFormatComesFromTheChosenOrThePhotosExtensionElseJpeg) {
    TINTWELL_REQUIRE_TESTDATA();
    const std::string photo = testdataFile("png-suite/basn2c08.png");
    const auto image = imageio::decodeUpright(photo).image;
    struct Case {
        const char* chosen;
        const char* name;
        std::string magic;
    };
    // The output name's extension plays no part. c.tif gets the JPEG signature because tif is not
    // in the list offered for a png photo, and the empty choice falls back to the photo's own png.
    const Case cases[] = {
        {"", "a.png", "\x89PNG"},          // the photo's own extension
        {"gif", "b.gif", "GIF8"},          // in the offered list
        {"tif", "c.tif", "\xff\xd8\xff"},  // not offered: written as JPEG
        {"bmp", "d.bmp", "BM"},           {"tiff", "e.tiff", "II*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = (folder_ / c.name).string();
        ASSERT_TRUE(saveFilteredImageInDirectoryPath(out, image, snapshotFor(photo, c.chosen)));
        // leadingBytes reads exactly as many bytes as the expected signature holds.
        EXPECT_EQ(leadingBytes(out, c.magic.size()), c.magic);
    }
    // The png photo's offered list has five entries, so index 5 is one past its end and -1 is
    // before its start; both are refused. Index 0 elsewhere picks the first offered format.
    EXPECT_FALSE(
        saveImageInSelectedFormat(5, (folder_ / "f.png").string(), image, snapshotFor(photo, "")));
    EXPECT_FALSE(
        saveImageInSelectedFormat(-1, (folder_ / "f.png").string(), image, snapshotFor(photo, "")));
}

TEST_F(ExportWriter, JpegQualityIsTheCompressionRatio) {
    // Random noise barely compresses, so the file size follows the quality. Alpha is then set to
    // 255 to keep the image opaque.
    const platform::Image noise([] {
        cv::Mat pixels(256, 256, CV_8UC4);
        cv::randu(pixels, cv::Scalar::all(0), cv::Scalar::all(256));
        pixels.forEach<cv::Vec4b>([](cv::Vec4b& p, const int*) { p[3] = 255; });
        return pixels;
    }());
    ExportSnapshot snapshot;
    // Built from "jpg", the list starts with jpg, so index 0 writes JPEG.
    snapshot.arrformatsSupportedByIM = exportFormatList("jpg");
    const auto written = [&](double quality, const char* name) {
        // Each call overwrites the quality on the shared snapshot before writing, so the two
        // writes must stay one after the other.
        snapshot.compressionRatio = quality;
        const fs::path out = folder_ / name;
        EXPECT_TRUE(saveImageInSelectedFormat(0, out.string(), noise, snapshot));
        return fs::file_size(out);
    };
    // Quality 0.3 must give fewer than half the bytes of quality 1.0.
    EXPECT_LT(written(0.3, "low.jpg") * 2, written(1.0, "high.jpg"));
}

// Writing stops at a file size limit as it would on a full disk: the export fails, the file
// already at the path keeps its bytes and no temporary file is left.
TEST_F(ExportWriter, AFailedWriteLeavesTheExistingFileUntouchedAndNoPartialFile) {
    const fs::path out = folder_ / "photo.png";
    std::ofstream(out) << "the user's earlier export";
    // 512 by 512 random RGBA is 1 MiB of raw pixels, far above what PNG can squeeze under the 64
    // KiB limit.
    cv::Mat pixels(512, 512, CV_8UC4);
    cv::randu(pixels, cv::Scalar::all(0), cv::Scalar::all(256));
    const platform::Image image(pixels);
    ExportSnapshot snapshot;
    snapshot.arrformatsSupportedByIM = exportFormatList("png");

    rlimit original{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of the signal
    // ending the test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = original;
    // Only the soft limit is lowered, so the original limits can be put back.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = saveImageInSelectedFormat(0, out.string(), image, snapshot);
    ::setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    std::ifstream file(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "the user's earlier export");
    // Only photo.png in the listing shows nothing else was left, whatever name a partial write
    // used.
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"photo.png"});
}

TEST_F(ExportWriter, AFailedEncodeLeavesTheExistingFileUntouched) {
    const fs::path out = folder_ / "photo.gif";
    std::ofstream(out) << "kept";
    // GIF sides are 16-bit: 70000 pixels wide cannot be encoded.
    const platform::Image wide(cv::Mat(1, 70000, CV_8UC4, cv::Scalar(10, 20, 30, 255)));
    ExportSnapshot snapshot;
    snapshot.arrformatsSupportedByIM = exportFormatList("gif");
    EXPECT_FALSE(saveImageInSelectedFormat(0, out.string(), wide, snapshot));
    // Four bytes is the length of "kept", so the file was neither truncated nor replaced.
    EXPECT_EQ(fs::file_size(out), 4u);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"photo.gif"});
}

TEST_F(ExportWriter, AMissingFolderFailsWithoutWriting) {
    ExportSnapshot snapshot;
    snapshot.arrformatsSupportedByIM = exportFormatList("png");
    const platform::Image image(cv::Mat(4, 4, CV_8UC4, cv::Scalar::all(255)));
    EXPECT_FALSE(
        saveImageInSelectedFormat(0, (folder_ / "gone" / "a.png").string(), image, snapshot));
    // An empty image is refused too. Neither call may create anything in the folder, not even the
    // "gone" folder.
    EXPECT_FALSE(saveImageInSelectedFormat(0, (folder_ / "a.png").string(), {}, snapshot));
    EXPECT_TRUE(filesInFolder().empty());
}

}  // namespace
}  // namespace tintwell::exporting
