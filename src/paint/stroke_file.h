#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"

namespace tintwell::paint {

// One stroke of a STROKES.json file: what a user would have painted with the mouse.
struct StrokeRecord {
    int mode = 0;          // brush stroke mode: 0 native colour, 1 grayscale, 2 recolour
    double diameter = 40;  // the diameter slider's value
    double hardness = 0;   // the hardness slider's value (0..100)
    platform::Color color = platform::Color::blackColor();  // recolour strokes only
    std::vector<platform::Point> points;                    // canvas coordinates, origin top-left
};

struct StrokeFile {
    platform::Size canvas;  // the working size the strokes were drawn on
    std::vector<StrokeRecord> strokes;
};

struct StrokeFileResult {
    StrokeFile file;
    std::string error;  // empty on success; otherwise names the problem
    bool ok() const { return error.empty(); }
};

// {"canvas": {"width": W, "height": H},
//  "strokes": [{"mode": "native"|"grayscale"|"recolor", "diameter": D, "hardness": S,
//               "color": [r, g, b], "points": [[x, y], ...]}, ...]}
// "diameter" and "hardness" default to the sliders' reset values (40 and 0); "color" (0..1)
// is required for recolour strokes and ignored otherwise.
StrokeFileResult parseStrokeFile(std::string_view text);

}  // namespace tintwell::paint
