#pragma once

#include <string>
#include <vector>

namespace tintwell::platform {

// What a step reports instead of printing it: the message key of the reason it failed and the
// decoder's own lines, in the order they arose. The front end decides what to show.
struct Diagnostics {
    std::string errorKey;            // empty when the step did not fail
    std::vector<std::string> lines;  // as written, without line ends
};

}  // namespace tintwell::platform
