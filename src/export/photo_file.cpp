#include "export/photo_file.h"

#include <filesystem>

#include "platform/imageio/image_source.h"

namespace tintwell::exporting {

namespace {

unsigned long long fileSizeAt(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

}  // namespace

PhotoFile PhotoFile::initWithFileUrl(const std::string& path) {
    const std::filesystem::path file(path);
    PhotoFile photo;
    photo.filePath = path;
    photo.fileURL = path;
    photo.fileName = file.filename().string();
    const std::string extension = file.extension().string();
    photo.fileExtension = extension.empty() ? extension : extension.substr(1);
    photo.fileContainerFolderName = file.parent_path().filename().string();
    photo.fileSize = std::to_string(fileSizeAt(path));
    for (const auto& size : platform::imageio::representationSizes(path)) {
        if (size.width > 0) photo.width = (long long)size.width;
        if (size.height > 0) photo.height = (long long)size.height;
    }
    photo.metaInfoDict = exifDict(path);
    return photo;
}

std::optional<ImageProperties> PhotoFile::exifDict(const std::string& path) {
    return platform::imageio::copyProperties(path);
}

}  // namespace tintwell::exporting
