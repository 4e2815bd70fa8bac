#pragma once

#include <optional>
#include <string>

#include "platform/imageio/image_probe.h"

namespace tintwell::filters {

// Why a photo file is refused at the door, as the keys of the alert that says so.
struct IntakeRefusal {
    std::string titleKey;
    std::string messageKey;
    friend bool operator==(const IntakeRefusal&, const IntakeRefusal&) = default;
};

// True when the file's extension, in any case, is one the image layer decodes.
bool hasReadableExtension(const std::string& path);

// The checks every photo passes before it is opened, the image layer's, in order: a damaged
// file is reported as damaged even when its extension is also unknown, and a file promising
// more pixels than memory holds as too large. Nothing when the file is acceptable.
std::optional<IntakeRefusal> refusalForPhotoAtPath(const platform::imageio::ProbedFile& file);

}  // namespace tintwell::filters
