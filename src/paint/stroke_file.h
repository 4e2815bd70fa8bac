#pragma once

#include <cstddef>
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

// The canvas is only the strokes' coordinate system (the masks' size is bounded apart from
// it); the point count is ten times the 10,000 segments the mask updates are built for, far
// above any real drawing.
inline constexpr double kLargestCanvasSide = 16384;
inline constexpr std::size_t kMostStrokePoints = 100000;

// {"canvas": {"width": W, "height": H},
//  "strokes": [{"mode": "native"|"grayscale"|"recolor", "diameter": D, "hardness": S,
//               "color": [r, g, b], "points": [[x, y], ...]}, ...]}
// Canvas sides from 1 to kLargestCanvasSide; "diameter" and "hardness" within the brush
// sliders' ranges, defaulting to their reset values (40 and 0); "color" (0..1) is required for
// recolour strokes and ignored otherwise; at most kMostStrokePoints points in all.
StrokeFileResult parseStrokeFile(std::string_view text);

}  // namespace tintwell::paint
