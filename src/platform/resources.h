#pragma once

#include <filesystem>

namespace tintwell::platform {

// The folder holding the string tables, layouts, brush tips and images: the environment
// variable TINTWELL_RESOURCE_DIR when set, else share/tintwell beside the program's bin/
// folder (the build tree mirrors the installed layout).
std::filesystem::path resourceDir();

}  // namespace tintwell::platform
