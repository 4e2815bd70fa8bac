// Fuzzes the photo intake: properties, file facts, the refusal checks and the decoders, on
// any bytes handed to the editor as a file (named .jpg: the decoders go by content).
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <string>

#include "export/bottom_summary.h"
#include "export/photo_file.h"
#include "filters/decoding.h"
#include "platform/imageio/image_source.h"

namespace {

// Files promising more pixels than this are only inspected, not decoded, so that a decode of
// a legal but huge picture does not count as running out of memory.
constexpr long long kMaxDecodedPixels = 16LL * 1024 * 1024;

// The file each input is written to, removed when the fuzzer exits.
struct ScratchFile {
    std::string path = "/dev/shm/tintwell-intake-fuzz-" + std::to_string(::getpid()) + ".jpg";
    ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchPath() {
    static const ScratchFile file;
    return file.path;
}

bool writeScratch(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(scratchPath().c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tintwell;
    if (!writeScratch(data, size)) return 0;
    const std::string& path = scratchPath();

    const auto file = platform::imageio::probeFile(path);
    const auto photo = exporting::PhotoFile::initWithFileUrl(file);
    exporting::setupBottomSummary(file);
    const std::string refusal = filters::refusalKeyForFileAtPath(file);
    filters::checkForCorruptFileAtPath(file);
    const auto shown = filters::getImageOriginalSizeAtFilePathUrl(file);

    if (!photo.metaInfoDict || !refusal.empty()) return 0;
    const long long pixels = photo.metaInfoDict->pixelWidth * photo.metaInfoDict->pixelHeight;
    if (pixels > kMaxDecodedPixels) return 0;
    platform::imageio::decodeImage(file);
    platform::imageio::thumbnail(file, {64, 64});
    if (shown.width > 0) filters::getImageWithFixedOrientionFromUrl(file);
    return 0;
}
