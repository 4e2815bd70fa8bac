#pragma once

#include "paint/stroke_file.h"
#include "platform/image.h"

namespace tintwell::compose {

struct SplashMasks {
    platform::Image maskNativeColor;  // empty when the file has no strokes
    platform::Image maskRecolor;
};

// Replays every stroke as the editor records mouse input (press at the first point, a drag
// to each next one, release) with the brush the editing screen sets for its mode, diameter
// and hardness, then renders both masks at the canvas size with the editor's mask code.
SplashMasks renderStrokeMasks(const paint::StrokeFile& file);

}  // namespace tintwell::compose
