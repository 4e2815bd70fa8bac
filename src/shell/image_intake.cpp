#include "shell/image_intake.h"

#include <filesystem>

#include "platform/imageio/image_probe.h"

namespace tintwell::shell {

bool checkForCorruptFileAtPath(const std::string& path) {
    const auto size = platform::imageio::probeStoredPixelSize(path);
    return !size || size->width == 0 || size->height == 0;
}

bool hasReadableExtension(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return !extension.empty() && platform::imageio::isReadableExtension(extension.substr(1));
}

std::optional<IntakeRefusal> refusalForPhotoAtPath(const std::string& path) {
    if (checkForCorruptFileAtPath(path))
        return IntakeRefusal{"ERROR_CANT_OPEN", "ERROR_DAMAGED_FILE"};
    if (!hasReadableExtension(path)) {
        return IntakeRefusal{"ERROR_CANT_OPEN", "ERROR_FORMAT_NOT_SUPPORTED"};
    }
    return std::nullopt;
}

}  // namespace tintwell::shell
