#include "platform/imageio/metadata.h"

#include <zlib.h>
#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string_view>

namespace tintwell::platform::imageio {

namespace {

// IFD0 tags that describe how the source stored its pixels, or that hold blocks carried
// separately (XMP, IPTC, Photoshop resources, the colour profile): never copied.
constexpr std::array<std::uint16_t, 43> kStructureTags = {
    0x00fe, 0x00ff, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x0107, 0x0108, 0x0109, 0x010a,
    0x0111, 0x0115, 0x0116, 0x0117, 0x0118, 0x0119, 0x011c, 0x0122, 0x0123, 0x0124, 0x0125,
    0x013d, 0x0140, 0x0142, 0x0143, 0x0144, 0x0145, 0x014a, 0x0152, 0x0153, 0x0154, 0x0155,
    0x015b, 0x0201, 0x0202, 0x0211, 0x0212, 0x0214, 0x02bc, 0x83bb, 0x8649, 0x8773};

bool isCarried(const Exiv2::Exifdatum& datum) {
    const std::string group = datum.groupName();
    if (group == "Thumbnail" || group.starts_with("SubImage") || group.starts_with("SubThumb") ||
        group == "Image2" || group == "Image3") {
        return false;  // other images of the file, such as the unedited preview
    }
    if (group != "Image") return true;
    return std::find(kStructureTags.begin(), kStructureTags.end(), datum.tag()) ==
           kStructureTags.end();
}

Exiv2::ExifData carriedExif(const Exiv2::ExifData& all) {
    Exiv2::ExifData carried;
    for (const auto& datum : all) {
        if (isCarried(datum)) carried.add(datum);
    }
    return carried;
}

std::vector<std::uint8_t> exifBlock(const Exiv2::ExifData& exif, Exiv2::ByteOrder order) {
    if (exif.empty()) return {};
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order == Exiv2::invalidByteOrder ? Exiv2::littleEndian : order,
                              exif);
    return {blob.begin(), blob.end()};
}

std::vector<std::uint8_t> iptcBlock(const Exiv2::IptcData& iptc) {
    if (iptc.empty()) return {};
    const Exiv2::DataBuf buffer = Exiv2::IptcParser::encode(iptc);
    return {buffer.pData_, buffer.pData_ + buffer.size_};
}

void describeExif(const Exiv2::ExifData& exif, bool tiffContainer, FileMetadata& out) {
    for (const auto& datum : exif) {
        // In a TIFF file the image's own tags live in IFD0: only an Exif or GPS IFD counts there.
        if (!tiffContainer || datum.groupName() != "Image") out.blocks.hasExif = true;
    }
    out.blocks.hasGps = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude")) != exif.end();
    const auto entry = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (entry != exif.end() && entry->count() > 0) out.orientationEntry = entry->toLong();
}

// EXIF as libvips found it, without JPEG's APP1 marker.
Exiv2::ExifData decodeFoundExif(const std::vector<std::uint8_t>& block, Exiv2::ByteOrder& order) {
    Exiv2::ExifData exif;
    std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
    if (bytes.starts_with(std::string_view("Exif\0\0", 6))) bytes.remove_prefix(6);
    if (bytes.empty()) return exif;
    order = Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(bytes.data()),
                                      uint32_t(bytes.size()));
    return exif;
}

}  // namespace

FileMetadata readMetadata(const std::string& path, const FoundBlocks& found) {
    FileMetadata out;
    out.blocks.icc = found.icc;
    Exiv2::ExifData exif;
    Exiv2::ByteOrder order = Exiv2::littleEndian;
    bool tiffContainer = false;
    try {
        auto image = Exiv2::ImageFactory::open(path);
        image->readMetadata();
        exif = image->exifData();
        order = image->byteOrder();
        tiffContainer = image->mimeType() == "image/tiff";
        out.blocks.xmp = image->xmpPacket();
        out.blocks.iptc = iptcBlock(image->iptcData());
    } catch (const std::exception&) {
        // A container Exiv2 does not know or cannot parse (its errors, size overflows, memory):
        // what libvips found is used below.
    }
    try {
        if (exif.empty() && !found.exif.empty()) exif = decodeFoundExif(found.exif, order);
        if (out.blocks.xmp.empty()) out.blocks.xmp = found.xmp;
        const Exiv2::ExifData carried = carriedExif(exif);
        describeExif(carried, tiffContainer, out);
        out.blocks.exif = exifBlock(carried, order);
    } catch (const std::exception&) {
        out.blocks.exif.clear();
    }
    return out;
}

namespace {

// The source's carried EXIF with the orientation entry that describes the pixels written.
Exiv2::ExifData exifToWrite(const std::vector<std::uint8_t>& block, int orientation) {
    Exiv2::ExifData exif;
    if (!block.empty()) Exiv2::ExifParser::decode(exif, block.data(), uint32_t(block.size()));
    const Exiv2::ExifKey key("Exif.Image.Orientation");
    const auto entry = exif.findKey(key);
    if (entry != exif.end()) exif.erase(entry);
    if (orientation >= 1 && orientation <= 8) exif[key.key()] = std::uint16_t(orientation);
    return exif;
}

void mergeExif(Exiv2::ExifData& target, const Exiv2::ExifData& carried) {
    for (const auto& datum : carried) target[datum.key()].setValue(&datum.value());
}

bool isPng(const std::vector<std::uint8_t>& bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() > 33 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// PNG keeps EXIF in its standard eXIf chunk, which browsers and libvips read (Exiv2 0.27
// would write a text chunk that they ignore, orientation included). It goes right after
// IHDR, before the pixels.
void insertExifChunk(std::vector<std::uint8_t>& png, const Exiv2::ExifData& exif) {
    Exiv2::Blob tiff;
    Exiv2::ExifParser::encode(tiff, Exiv2::bigEndian, exif);
    std::vector<std::uint8_t> chunk;
    putBigEndian(chunk, std::uint32_t(tiff.size()));
    for (const std::uint8_t byte : {'e', 'X', 'I', 'f'}) chunk.push_back(byte);
    chunk.insert(chunk.end(), tiff.begin(), tiff.end());
    putBigEndian(chunk, std::uint32_t(crc32(0, chunk.data() + 4, uInt(chunk.size() - 4))));
    constexpr std::size_t kAfterHeader = 8 + 8 + 13 + 4;  // signature, IHDR length/type, data, CRC
    png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
}

// The packet as written: re-serialised with the orientation entry made to match the pixels.
// A packet Exiv2 cannot read or write again is kept as found unless it names an orientation,
// which could then contradict the pixels: such a packet is left out.
void setXmp(Exiv2::Image& image, const std::string& packet, int orientation) {
    std::string written;
    Exiv2::XmpData xmp;
    bool rewritten = false;
    try {
        if (Exiv2::XmpParser::decode(xmp, packet) == 0) {
            const auto entry = xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation"));
            if (entry != xmp.end()) {
                xmp.erase(entry);
                if (orientation >= 1 && orientation <= 8)
                    xmp["Xmp.tiff.Orientation"] = std::to_string(orientation);
            }
            rewritten = Exiv2::XmpParser::encode(written, xmp) == 0;
        }
    } catch (const Exiv2::AnyError&) {
        rewritten = false;
    }
    if (!rewritten)
        written = packet.find("Orientation") == std::string::npos ? packet : std::string();
    if (written.empty()) return;
    image.setXmpPacket(written);
    image.writeXmpFromPacket(true);
}

}  // namespace

bool embedMetadata(std::vector<std::uint8_t>& encoded, const MetadataBlocks& blocks,
                   int orientation) {
    const bool hasOrientation = orientation >= 1 && orientation <= 8;
    if (blocks.exif.empty() && blocks.xmp.empty() && blocks.iptc.empty() && !hasOrientation)
        return true;
    try {
        const Exiv2::ExifData exif = exifToWrite(blocks.exif, orientation);
        const bool png = isPng(encoded);
        auto image = Exiv2::ImageFactory::open(encoded.data(), long(encoded.size()));
        image->readMetadata();
        if (!png) mergeExif(image->exifData(), exif);
        if (!blocks.xmp.empty()) setXmp(*image, blocks.xmp, orientation);
        if (!blocks.iptc.empty()) {
            Exiv2::IptcData iptc;
            if (Exiv2::IptcParser::decode(iptc, blocks.iptc.data(), uint32_t(blocks.iptc.size())) ==
                0) {
                image->setIptcData(iptc);
            }
        }
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        if (io.open() != 0) return false;
        const long size = io.size();
        std::vector<std::uint8_t> written(static_cast<std::size_t>(size));
        if (io.read(written.data(), size) != size) return false;
        io.close();
        if (png && !exif.empty()) insertExifChunk(written, exif);
        encoded.swap(written);
        return true;
    } catch (const std::exception&) {  // Exiv2's errors and size overflows, memory
        return false;
    }
}

}  // namespace tintwell::platform::imageio
