#include "platform/imageio/image_probe.h"

#include <vips/vips8>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace tintwell::platform::imageio {

void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        VIPS_INIT("tintwell");
        vips_block_untrusted_set(TRUE);
        vips_cache_set_max(0);
    });
}

const std::vector<std::string>& readableFileTypes() {
    static const std::vector<std::string> types = {"jpg", "jpeg", "jpe", "png",  "tif",
                                                   "tiff", "gif", "webp", "heic", "heif",
                                                   "bmp"};
    return types;
}

bool isReadableExtension(std::string_view extension) {
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    const auto& types = readableFileTypes();
    return std::find(types.begin(), types.end(), lower) != types.end();
}

std::optional<Size> probeStoredPixelSize(const std::string& path) {
    initialise();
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
