#pragma once

#include <optional>

#include "paint/stroke_file.h"
#include "platform/image.h"

namespace tintwell::compose {

// The message key of a render whose strokes could not be made into masks.
inline constexpr const char* kErrorMasksNotMade = "ERROR_CANT_MAKE_MASKS";

struct SplashMasks {
    platform::Image maskNativeColor;  // empty when the file has no strokes
    platform::Image maskRecolor;
};

// Replays every stroke as the editor records mouse input (press at the first point, a drag
// to each next one, release), with the brush the editing screen sets for its mode, diameter
// and hardness, on a canvas of maskSize (strokeMaskSize): the file's canvas is mapped onto
// it, brush sizes scaled with it. Then renders both masks at that size with the editor's mask
// code. Nothing when there are strokes but a mask cannot be made: no brush tip can be read,
// or memory runs out.
std::optional<SplashMasks> renderStrokeMasks(const paint::StrokeFile& file,
                                             platform::Size maskSize);

}  // namespace tintwell::compose
