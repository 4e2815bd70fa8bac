#pragma once

// The one argument of the resource generators: the folder to write into, created if needed.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tintwell::tools {

// The folder named by the only argument, created; nothing (after a message on standard error)
// when the arguments are wrong or the folder cannot be made.
inline std::optional<std::filesystem::path> outputFolderFromArguments(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return std::nullopt;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return std::nullopt;
    }
    return folder;
}

}  // namespace tintwell::tools
