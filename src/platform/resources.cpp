/*
 * Finds the resource folder from the environment, else relative to the running executable.
 */
#include "platform/resources.h"

#include <cstdlib>
#include <system_error>

namespace tintwell::platform {

std::filesystem::path resourceDir() {
    if (const char* overridden = std::getenv("TINTWELL_RESOURCE_DIR"); overridden && *overridden) {
        return overridden;
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "share/tintwell";
    // For example /opt/t/bin/tintwell gives /opt/t/share/tintwell.
    return program.parent_path().parent_path() / "share" / "tintwell";
}

}  // namespace tintwell::platform
