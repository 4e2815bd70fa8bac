#pragma once

#include <string>

namespace tintwell::platform {

// The text in lower case (ASCII letters; extensions and keys are ASCII).
std::string lowercased(std::string text);

// The extension of a path's last component without the dot, as written; empty when there is
// none ("/a.jpg/b", "/a/jpg").
std::string pathExtension(const std::string& path);

}  // namespace tintwell::platform
