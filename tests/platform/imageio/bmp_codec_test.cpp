#include "platform/imageio/bmp_codec.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/imageio/image_source.h"
#include "support/scratch_folder.h"
#include "support/testdata.h"

namespace tintwell::platform::imageio {
namespace {

namespace fs = std::filesystem;

void put16(std::string& out, unsigned value) {
    out += char(value & 0xff);
    out += char(value >> 8 & 0xff);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// The header fields of a small test BMP.
struct BmpFields {
    std::uint32_t headerSize = 40;  // 40, or 108 / 124 for the V4 / V5 headers with masks
    std::int32_t width = 2;
    std::int32_t height = 2;
    int bitCount = 24;
    std::uint32_t compression = 0;  // 0 rows as they are, 1 RLE8, 2 RLE4, 3 bit fields
    std::int32_t coloursUsed = 0;
    std::uint32_t alphaMask = 0;
};

// File header, info header, palette and pixel bytes, in that order.
std::string bmp(const BmpFields& f, const std::string& palette, const std::string& pixels) {
    std::string info;
    put32(info, f.headerSize);
    put32(info, std::uint32_t(f.width));
    put32(info, std::uint32_t(f.height));
    put16(info, 1);
    put16(info, unsigned(f.bitCount));
    put32(info, f.compression);
    put32(info, std::uint32_t(pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, std::uint32_t(f.coloursUsed));
    put32(info, 0);
    if (f.headerSize >= 56) {  // the colour masks, red, green, blue, alpha
        for (const std::uint32_t mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, f.alphaMask})
            put32(info, mask);
    }
    info.resize(f.headerSize, '\0');
    std::string file = "BM";
    put32(file, std::uint32_t(14 + info.size() + palette.size() + pixels.size()));
    put32(file, 0);
    put32(file, std::uint32_t(14 + info.size() + palette.size()));
    return file + info + palette + pixels;
}

// Two palette entries (blue, green, red, unused): black and white.
const std::string kTwoColours("\0\0\0\0\xff\xff\xff\0", 8);

bool readsWithin(const std::string& file) {
    std::istringstream stream(file);
    return codecReadsWithinFile(stream);
}

// A file the codec would read past its end, or that trips one of the codec's own checks, makes
// it write to standard error; such files are refused before it sees them. The codec then
// decodes the rest, or declines them silently.
TEST(BmpCodec, FilesTheCodecWouldComplainAboutAreRefusedFirst) {
    const testing::ScratchFolder folder;
    std::string negativeHeaderSize = bmp({}, "", std::string(16, '\x40'));
    negativeHeaderSize[17] = '\x80';
    const BmpFields rle8{.bitCount = 8, .compression = 1, .coloursUsed = 2};
    const BmpFields rle4{.bitCount = 4, .compression = 2, .coloursUsed = 2};
    const struct {
        const char* what;
        std::string file;
        bool withinFile;
        bool decodes;
    } cases[] = {
        {"24-bit, rows padded to four bytes", bmp({}, "", std::string(16, '\x40')), true, true},
        {"24-bit rows cut short", bmp({}, "", std::string(12, '\x40')), false, false},
        {"8-bit with a two-colour palette",
         bmp({.bitCount = 8, .coloursUsed = 2}, kTwoColours, std::string(8, '\x01')), true, true},
        {"palette cut short", bmp({.bitCount = 8}, kTwoColours, ""), false, false},
        {"more than 256 colours used",
         bmp({.bitCount = 8, .coloursUsed = 300}, kTwoColours, std::string(8, '\0')), false, false},
        {"header size above 2 GB", negativeHeaderSize, false, false},
        {"unknown compression", bmp({.compression = 7}, "", std::string(16, '\x40')), false, false},
        {"file header only", bmp({}, "", "").substr(0, 16), false, false},
        // A run that fills its row starts the next one; the end-of-row code after it is ignored.
        {"RLE8 runs filling both rows",
         bmp(rle8, kTwoColours, std::string("\x02\x00\x00\x00\x02\x01", 6)), true, true},
        {"RLE8 stream ends before the last row",
         bmp(rle8, kTwoColours, std::string("\x02\x00\x00\x00", 4)), false, false},
        {"RLE8 literal run past the end",
         bmp({.width = 4, .bitCount = 8, .compression = 1, .coloursUsed = 2}, kTwoColours,
             std::string("\x00\x03\x01", 3)),
         false, false},
        {"RLE4 rows ended by end-of-row codes",
         bmp(rle4, kTwoColours, std::string("\x02\x00\x00\x00\x02\x11\x00\x00", 8)), true, true},
        // The codec reads an end-of-bitmap code in 4-bit files as the end of the row only.
        {"RLE4 ends the bitmap before the last row",
         bmp(rle4, kTwoColours, std::string("\x02\x00\x00\x01", 4)), false, false},
        {"2-bit pixels, declined by the codec",
         bmp({.bitCount = 2, .coloursUsed = 2}, kTwoColours, std::string(8, 0)), true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readsWithin(c.file), c.withinFile) << c.what;
        ::testing::internal::CaptureStderr();
        const cv::Mat decoded = decodeBmp(folder.write("a.bmp", c.file));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.what;
        EXPECT_EQ(decoded.size(), c.decodes ? cv::Size(2, 2) : cv::Size()) << c.what;
    }
}

// Only 32-bit pixels whose header declares an alpha mask keep their fourth byte as alpha.
TEST(BmpCodec, FourthByteIsAlphaOnlyWithAnAlphaMask) {
    const testing::ScratchFolder folder;
    const std::string pixels = std::string("\x0a\x14\x1e\x80", 4) + std::string(4, '\x40');
    const struct {
        const char* what;
        std::uint32_t headerSize;
        std::uint32_t compression;
        std::uint32_t alphaMask;
        int alpha;
    } cases[] = {
        {"V5 header, alpha mask", 124, 3, 0xff000000u, 0x80},
        {"V4 header, alpha mask", 108, 3, 0xff000000u, 0x80},
        {"V5 header, no alpha mask", 124, 3, 0, 255},
        {"40-byte header", 40, 0, 0, 255},
    };
    for (const auto& c : cases) {
        const BmpFields fields{.headerSize = c.headerSize,
                               .width = 2,
                               .height = 1,
                               .bitCount = 32,
                               .compression = c.compression,
                               .alphaMask = c.alphaMask};
        const cv::Mat rgba = decodeBmp(folder.write("a.bmp", bmp(fields, "", pixels)));
        ASSERT_EQ(rgba.size(), cv::Size(2, 1)) << c.what;
        EXPECT_EQ(rgba.at<cv::Vec4b>(0, 0), cv::Vec4b(0x1e, 0x14, 0x0a, c.alpha)) << c.what;
    }
}

// Every BMP of the test data decodes or is refused, and the codec never writes to standard
// error. Headers of 56 bytes and more (V4, V5, OS/2 2.x) were read past the header buffer.
TEST(BmpCodec, RealFilesDecodeOrAreRefusedSilently) {
    TINTWELL_REQUIRE_TESTDATA();
    int decoded = 0;
    for (const char* folder : {"formats", "corrupt"}) {
        for (const auto& entry : fs::directory_iterator(testing::testdataFile(folder))) {
            if (entry.path().extension() != ".bmp") continue;
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            ::testing::internal::CaptureStderr();
            const auto result = decodeImage(entry.path().string());
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
            if (name.find("_g_") != std::string::npos || name == "small.bmp") {
                EXPECT_TRUE(result) << result.errorKey;
            }
            decoded += result ? 1 : 0;
        }
    }
    EXPECT_GE(decoded, 11);
}

}  // namespace
}  // namespace tintwell::platform::imageio
