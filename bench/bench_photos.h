#pragma once

// Large photos for the benchmarks, made at run time in a scratch folder (never committed): a
// real phone photo scaled to the size asked for and saved as a quality-90 JPEG.

#include <vips/vips8>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/imageio/image_probe.h"

namespace tintwell::bench {

namespace fs = std::filesystem;

// A scratch folder for the generated photos and written files, removed at exit.
inline const fs::path& workFolder() {
    struct Folder {
        fs::path path =
            fs::temp_directory_path() / ("tintwell-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() { fs::remove_all(path); }
    };
    static const Folder folder;
    return folder.path;
}

// The photo of width x height pixels, made once per run.
inline const std::string& largePhoto(int width, int height) {
    static std::map<std::pair<int, int>, std::string> made;
    auto& path = made[{width, height}];
    if (path.empty()) {
        platform::imageio::initialise();
        const std::string source =
            std::string(TINTWELL_TESTDATA_DIR) + "/photos/HMD_Nokia_8.3_5G.jpg";
        path = (workFolder() /
                ("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg"))
                   .string();
        vips::VImage::thumbnail(
            source.c_str(), width,
            vips::VImage::option()->set("height", height)->set("size", VIPS_SIZE_FORCE))
            .jpegsave(path.c_str(), vips::VImage::option()->set("Q", 90));
    }
    return path;
}

}  // namespace tintwell::bench
