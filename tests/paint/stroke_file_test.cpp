#include <gtest/gtest.h>

#include "paint/stroke_file.h"

namespace tintwell::paint {
namespace {

TEST(StrokeFile, ReadsStrokesWithDefaultsForTheBrush) {
    const auto result = parseStrokeFile(R"({
        "canvas": {"width": 1000, "height": 750},
        "strokes": [
            {"mode": "native", "points": [[10, 20], [30, 40]]},
            {"mode": "recolor", "diameter": 12, "hardness": 80, "color": [1, 0.5, 0],
             "points": [[5, 5]]},
            {"mode": "grayscale", "color": [9, 9, 9], "points": [[1, 2]]}
        ]})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file.canvas, (platform::Size{1000, 750}));
    ASSERT_EQ(result.file.strokes.size(), 3u);
    const auto& native = result.file.strokes[0];
    EXPECT_EQ(native.mode, 0);
    EXPECT_EQ(native.diameter, 40);
    EXPECT_EQ(native.hardness, 0);
    ASSERT_EQ(native.points.size(), 2u);
    EXPECT_EQ(native.points[1], (platform::Point{30, 40}));
    const auto& recolor = result.file.strokes[1];
    EXPECT_EQ(recolor.mode, 2);
    EXPECT_EQ(recolor.diameter, 12);
    EXPECT_EQ(recolor.hardness, 80);
    EXPECT_EQ(recolor.color, (platform::Color{1, 0.5, 0, 1}));
    // A colour on a grayscale stroke has no meaning and is ignored.
    EXPECT_EQ(result.file.strokes[2].mode, 1);
}

TEST(StrokeFile, AnEmptyStrokeListIsValid) {
    const auto result = parseStrokeFile(R"({"canvas": {"width": 4, "height": 3}, "strokes": []})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.file.strokes.empty());
}

struct BadStrokes {
    const char* text;
    const char* errorPart;
};

class StrokeFileErrors : public ::testing::TestWithParam<BadStrokes> {};

TEST_P(StrokeFileErrors, NameTheProblem) {
    const auto result = parseStrokeFile(GetParam().text);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
}

#define CANVAS R"("canvas": {"width": 100, "height": 50})"
INSTANTIATE_TEST_SUITE_P(
    StrokeFile, StrokeFileErrors,
    ::testing::Values(
        BadStrokes{"[1, 2]", "must be an object"},
        BadStrokes{R"({"strokes": []})", "no \"canvas\""},
        BadStrokes{R"({"canvas": [100, 50], "strokes": []})", "\"canvas\" must be an object"},
        BadStrokes{R"({"canvas": {"width": "100", "height": 50}, "strokes": []})", "numbers"},
        BadStrokes{R"({"canvas": {"width": 0, "height": 50}, "strokes": []})", "at least 1"},
        BadStrokes{"{" CANVAS "}", "no \"strokes\""},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "paint", "points": [[1, 1]]}]})",
                   "unknown mode \"paint\""},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": 0, "points": [[1, 1]]}]})", "\"mode\""},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "native", "points": [[1, 1, 1]]}]})",
                   "point 0 is not two numbers"},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "native", "points": [[1, 1], ["a", 2]]}]})",
                   "stroke 0: point 1"},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "native", "points": []}]})", "\"points\""},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "recolor", "points": [[1, 1]]}]})",
                   "needs \"color\""},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "recolor", "color": [1, 2, 0],)"
                   R"( "points": [[1, 1]]}]})",
                   "from 0 to 1"},
        BadStrokes{"{" CANVAS R"(, "strokes": [{"mode": "native", "diameter": -3,)"
                   R"( "points": [[1, 1]]}]})",
                   "positive"},
        BadStrokes{"{" CANVAS R"(, "strokes": [)", "not valid JSON"}));
#undef CANVAS

}  // namespace
}  // namespace tintwell::paint
