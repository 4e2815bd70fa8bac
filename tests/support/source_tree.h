#pragma once

#include <filesystem>

namespace tintwell::testing {

// The string tables as they are in the source tree.
inline std::filesystem::path sourceStringTables() {
    return std::filesystem::path(TINTWELL_SOURCE_DIR) / "resources" / "strings";
}

}  // namespace tintwell::testing
