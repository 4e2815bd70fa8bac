#include "platform/imageio/image_probe.h"

#include <exiv2/exiv2.hpp>
#include <vips/vips8>

#include <algorithm>
#include <mutex>

#include "platform/imageio/bmp_codec.h"
#include "platform/path_text.h"

namespace tintwell::platform::imageio {

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        VIPS_INIT("tintwell");
        vips_block_untrusted_set(TRUE);
        vips_cache_set_max(0);
        // Decoder complaints about damaged files are answered with an error key, not printed.
        g_log_set_handler(
            "VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
            [](const char*, GLogLevelFlags, const char*, void*) {}, nullptr);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();  // once, before any thread parses XMP
    });
}

const std::vector<std::string>& readableFileTypes() {
    static const std::vector<std::string> types = {"jpg", "jpeg", "jpe",  "png",  "tif",  "tiff",
                                                   "gif", "webp", "heic", "heif", "avif", "bmp"};
    return types;
}

bool isReadableExtension(std::string_view extension) {
    const std::string lower = lowercased(std::string(extension));
    const auto& types = readableFileTypes();
    return std::find(types.begin(), types.end(), lower) != types.end();
}

std::optional<Size> probeStoredPixelSize(const std::string& path) {
    initialise();
    if (isBmpFile(path)) {
        const auto size = readBmpSize(path);
        if (!size) return std::nullopt;
        return Size{double(size->width), double(size->height)};
    }
    VipsImage* header = vips_image_new_from_file(path.c_str(), nullptr);
    if (!header) {
        vips_error_clear();
        return std::nullopt;
    }
    const Size size{double(vips_image_get_width(header)), double(vips_image_get_height(header))};
    g_object_unref(header);
    return size;
}

}  // namespace tintwell::platform::imageio
