#include "platform/imageio/png_chunks.h"

#include <gtest/gtest.h>

#include <zlib.h>
#include <vips/vips8>

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/imageio/image_source.h"
#include "support/scratch_folder.h"

namespace tintwell::platform::imageio {
namespace {

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char(value >> shift & 0xff);
}

// A chunk with the given declared length (the data's own by default) and the right checksum.
std::string chunk(const std::string& type, const std::string& data, std::int64_t length = -1) {
    std::string out;
    putBigEndian(out, std::uint32_t(length < 0 ? data.size() : length));
    const std::string checked = type + data;
    out += checked;
    putBigEndian(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(checked.data()),
                                          uInt(checked.size()))));
    return out;
}

// A 64 x 64 grey picture encoded by libvips, as the chunks after the signature.
std::string pictureChunks() {
    initialise();
    void* buffer = nullptr;
    size_t size = 0;
    vips::VImage::black(64, 64)
        .linear(1, 90)
        .cast(VIPS_FORMAT_UCHAR)
        .write_to_buffer(".png", &buffer, &size);
    const std::string png(static_cast<const char*>(buffer), size);
    g_free(buffer);
    return png.substr(kSignature.size());
}

// The chunks with one byte of the first IDAT's checksum changed.
std::string withDamagedIdatChecksum(std::string chunks) {
    const auto idat = chunks.find("IDAT");
    const std::uint32_t length = std::uint32_t(std::uint8_t(chunks[idat - 4])) << 24 |
                                 std::uint32_t(std::uint8_t(chunks[idat - 3])) << 16 |
                                 std::uint32_t(std::uint8_t(chunks[idat - 2])) << 8 |
                                 std::uint8_t(chunks[idat - 1]);
    chunks[idat + 4 + length] ^= 0x01;
    return chunks;
}

// Found by fuzzing: a 716-byte file whose iTXt chunk declares 1,835,886,059 bytes. Before the
// guard looked at declared lengths, libpng allocated them (1.8 GB) before it refused the file.
std::string fuzzedItxtFile() {
    const std::string chunks = pictureChunks();
    const std::string header = chunks.substr(0, 25);  // IHDR: length, type, 13 bytes, checksum
    std::string file = kSignature + header + chunk("iTXt", "", 1'835'886'059);
    file.resize(716, 'x');
    return file;
}

TEST(PngChunks, DamageAnywhereInTheChunksIsRefused) {
    const std::string chunks = pictureChunks();
    const struct {
        const char* what;
        std::string bytes;
        bool intact;
    } cases[] = {
        {"as written", kSignature + chunks, true},
        {"not a PNG", "GIF89a and more", true},
        {"an ancillary chunk added",
         kSignature + chunks.substr(0, 25) + chunk("tEXt", std::string("Title\0x", 7)) +
             chunks.substr(25),
         true},
        {"IDAT checksum changed", kSignature + withDamagedIdatChecksum(chunks), false},
        {"declared length past the end", fuzzedItxtFile(), false},
        {"checksum of the last chunk missing", kSignature + chunks.substr(0, chunks.size() - 2),
         false},
        {"no IEND", kSignature + chunks.substr(0, chunks.size() - 12), false},
    };
    for (const auto& c : cases) {
        std::istringstream stream(c.bytes);
        EXPECT_EQ(pngChunksIntact(stream), c.intact) << c.what;
    }
}

// The probe runs the guard, and every decoder, the shrinking thumbnail included, answers with
// the probe's refusal before libpng sees the file.
TEST(PngChunks, EveryDecodePathRefusesADamagedFile) {
    const testing::ScratchFolder folder;
    const std::string chunks = pictureChunks();
    for (const auto& bytes : {kSignature + withDamagedIdatChecksum(chunks), fuzzedItxtFile()}) {
        const auto file = probeFile(folder.write("damaged.png", bytes));
        EXPECT_EQ(file.headerKey, kErrorDamagedFile);
        EXPECT_FALSE(file.properties);
        EXPECT_EQ(decodeImage(file).errorKey, kErrorDamagedFile);
        EXPECT_EQ(decodeUpright(file).errorKey, kErrorDamagedFile);
        EXPECT_EQ(thumbnail(file, {8, 8}).errorKey, kErrorDamagedFile);
    }
    const auto intact = probeFile(folder.write("intact.png", kSignature + chunks));
    EXPECT_EQ(intact.headerKey, "");
    const auto small = thumbnail(intact, {8, 8});
    ASSERT_TRUE(small) << small.errorKey;
    EXPECT_EQ(small.image.pixelWidth(), 8);
}

}  // namespace
}  // namespace tintwell::platform::imageio
