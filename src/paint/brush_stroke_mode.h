#pragma once

#include <cstdint>

#include "platform/color.h"

namespace tintwell::paint {

class AKPaintControl;

// What a drag does; also the pointType of recorded steps (0 to 2).
enum class BrushStrokeMode : std::int32_t { NativeColor = 0, Grayscale = 1, Recolor = 2, Pan = 3 };

// Modes that record strokes: any other value (pan, or a value no button has) does not.
inline bool isPaintingMode(BrushStrokeMode mode) {
    return mode == BrushStrokeMode::NativeColor || mode == BrushStrokeMode::Grayscale ||
           mode == BrushStrokeMode::Recolor;
}

// The brush each painting mode uses: native colour paints opaque black, grayscale erases
// with opaque black, recolour paints the chosen colour. Pan leaves the brush alone.
void setBrushForStrokeMode(AKPaintControl& control, BrushStrokeMode mode,
                           platform::Color recolorColor);

}  // namespace tintwell::paint
