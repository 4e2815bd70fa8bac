#pragma once

namespace tintwell::platform {

// Points, sizes and rectangles in points, as doubles; y grows downward unless a caller says
// otherwise.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tintwell::platform
