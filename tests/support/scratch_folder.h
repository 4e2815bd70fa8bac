#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tintwell::testing {

// A new folder of its own under the system's temporary folder, removed with everything in it
// when the object goes: tests running side by side (ctest -j, several build trees) never
// meet in a name.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& purpose = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tintwell-" + purpose + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Writes the bytes to a file of that name in the folder; answers its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string target = file(name);
        std::ofstream(target, std::ios::binary) << bytes;
        return target;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace tintwell::testing
