/*
 * Tests parseStrokeFile, which turns JSON text into a canvas size and a list of strokes, or an
 * error. The result reports ok() and an error string; errors are checked by substring, so messages
 * may carry context such as the stroke and point index. Covered are defaults for brush fields,
 * mode names mapped to numbers, range limits on canvas, diameter, hardness and colour, and a cap
 * on points across all strokes.
 */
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
    // Modes map native to 0, grayscale to 1 and recolor to 2.
    EXPECT_EQ(native.mode, 0);
    // An omitted diameter reads as 40 and an omitted hardness as 0.
    EXPECT_EQ(native.diameter, 40);
    EXPECT_EQ(native.hardness, 0);
    ASSERT_EQ(native.points.size(), 2u);
    EXPECT_EQ(native.points[1], (platform::Point{30, 40}));
    const auto& recolor = result.file.strokes[1];
    EXPECT_EQ(recolor.mode, 2);
    EXPECT_EQ(recolor.diameter, 12);
    EXPECT_EQ(recolor.hardness, 80);
    // A three-component colour gets alpha 1.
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
    // Only a part of the message is required, so it may carry more context.
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
}

// String literals placed side by side join at compile time, so the macro splices into the case
// texts.
#define CANVAS R"("canvas": {"width": 100, "height": 50})"
// One native stroke of one point with the given brush fields.
#define NATIVE(fields) \
    "{" CANVAS R"(, "strokes": [{"mode": "native", )" fields R"(, "points": [[1, 1]]}]})"
// Stroke and point indexes in the messages count from 0; a canvas of 1e9 fails on range, and
// truncated text fails as invalid JSON.
INSTANTIATE_TEST_SUITE_P(
    StrokeFile, StrokeFileErrors,
    ::testing::Values(
        BadStrokes{"[1, 2]", "must be an object"},
        BadStrokes{R"({"strokes": []})", "no \"canvas\""},
        BadStrokes{R"({"canvas": [100, 50], "strokes": []})", "\"canvas\" must be an object"},
        BadStrokes{R"({"canvas": {"width": "100", "height": 50}, "strokes": []})", "numbers"},
        BadStrokes{R"({"canvas": {"width": 0, "height": 50}, "strokes": []})", "from 1 to 16384"},
        BadStrokes{R"({"canvas": {"width": 100, "height": 16385}, "strokes": []})",
                   "\"canvas\" width and height must be from 1 to 16384"},
        BadStrokes{R"({"canvas": {"width": 1e9, "height": 1e9}, "strokes": []})", "16384"},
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
        BadStrokes{NATIVE(R"("diameter": -3)"),
                   "stroke 0: \"diameter\" must be a number from 1 to 100"},
        BadStrokes{NATIVE(R"("diameter": 1e300)"), "\"diameter\" must be a number from 1 to 100"},
        BadStrokes{NATIVE(R"("diameter": 0.5)"), "\"diameter\""},
        BadStrokes{NATIVE(R"("hardness": 100.5)"), "\"hardness\" must be a number from 0 to 100"},
        BadStrokes{NATIVE(R"("hardness": "soft")"), "\"hardness\" must be a number"},
        BadStrokes{"{" CANVAS R"(, "strokes": [)", "not valid JSON"}));
#undef NATIVE
#undef CANVAS

// Two strokes of first and second points.
std::string strokesOfPoints(std::size_t first, std::size_t second) {
    // The first point is always written, so n of 0 still gives one point.
    const auto stroke = [](std::size_t n) {
        std::string text = R"({"mode": "native", "points": [[1, 2])";
        for (std::size_t i = 1; i < n; ++i) text += ", [1, 2]";
        return text + "]}";
    };
    return R"({"canvas": {"width": 100, "height": 50}, "strokes": [)" + stroke(first) + ", " +
           stroke(second) + "]}";
}

TEST(StrokeFile, HoldsAtMostAHundredThousandPointsInAll) {
    // 60000 + 40000 is exactly 100000 and passes; one more point fails with this exact message.
    EXPECT_TRUE(parseStrokeFile(strokesOfPoints(60000, 40000)).ok());
    const auto result = parseStrokeFile(strokesOfPoints(60000, 40001));
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error, "more than 100000 points in all");
}

TEST(StrokeFile, TakesTheLimitsThemselves) {
    // Every limit is inclusive: width 16384, height 1, diameter 1 and 100, hardness 0 and 100 all
    // pass.
    const auto result = parseStrokeFile(R"({"canvas": {"width": 16384, "height": 1},
        "strokes": [{"mode": "native", "diameter": 1, "hardness": 100, "points": [[0, 0]]},
                    {"mode": "native", "diameter": 100, "hardness": 0, "points": [[0, 0]]}]})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.file.canvas, (platform::Size{16384, 1}));
    EXPECT_EQ(result.file.strokes[1].diameter, 100);
}

}  // namespace
}  // namespace tintwell::paint
