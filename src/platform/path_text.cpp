/*
 * Small ASCII-oriented helpers for case folding and extension text.
 */
#include "platform/path_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tintwell::platform {

std::string lowercased(std::string text) {
    // The unsigned char parameter keeps negative bytes out of tolower's undefined range.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string pathExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Drops the leading dot: "a.JPG" gives ".JPG", then "JPG".
    if (!extension.empty()) extension.erase(0, 1);
    return extension;
}

}  // namespace tintwell::platform
