/*
 * Checks the look that changeSegmentUiForButton gives a QPushButton by rendering it at 80×26 and
 * reading single pixels. Each parameterised case sets an object name and a selection state, then
 * expects a centre fill of a certain grey and a black left edge and corner. The listed tool names
 * expect 140 when selected, "segmentSepia" expects 200 when selected, and every deselected case
 * expects 60. Two further tests check that the rounded form leaves the corner nearly transparent,
 * and that selecting again after deselecting restores the selected fill.
 */
#include "ui/controls/segment_look.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "ui/widget_pixels.h"

namespace tintwell::ui {
namespace {

// The name labels the generated test, objectName picks which fill applies, and fill is the colour
// expected at the centre pixel.
struct SegmentCase {
    const char* name;
    const char* objectName;
    bool selected;
    QColor fill;
};
// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class SegmentLookTest : public ::testing::TestWithParam<SegmentCase> {};

// Drawn without caption, the middle shows the fill; the edge pixel is the black border.
TEST_P(SegmentLookTest, FillsByToolAndSelection) {
    const SegmentCase& c = GetParam();
    QPushButton button;
    button.setObjectName(c.objectName);
    button.resize(80, 26);
    // The last argument is false, so the corners stay square and pixel (0, 0) lands on the black
    // border.
    changeSegmentUiForButton(&button, c.selected, false);
    const QImage drawn = testing::renderWidget(button);
    EXPECT_EQ(button.isChecked(), c.selected);
    // (40, 13) is the centre of the 80×26 button.
    EXPECT_EQ(drawn.pixelColor(40, 13), c.fill);
    EXPECT_EQ(drawn.pixelColor(0, 13), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(Qt::black));
}

// The lambda names each instance after its case, for example
// Buttons/SegmentLookTest.FillsByToolAndSelection/GreyModeSelected.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SegmentLookTest,
    ::testing::Values(SegmentCase{"StrokeToolSelected", "btnNativePaint", true, {140, 140, 140}},
                      SegmentCase{"PanToolSelected", "btnPanPaint", true, {140, 140, 140}},
                      SegmentCase{"GreyModeSelected", "segmentSepia", true, {200, 200, 200}},
                      SegmentCase{"StrokeToolNotSelected", "btnRecolorPaint", false, {60, 60, 60}},
                      SegmentCase{"GreyModeNotSelected", "segmentSepia", false, {60, 60, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SegmentLook, RoundedSegmentsLeaveTheCornersClear) {
    QPushButton button;
    button.resize(80, 26);
    changeSegmentUiForButton(&button, true, true);
    // An alpha below 64 of 255, rather than exactly 0, leaves room for antialiasing along the
    // rounded edge.
    EXPECT_LT(testing::renderWidget(button).pixelColor(0, 0).alpha(), 64);
}

TEST(SegmentLook, SelectingAgainAfterDeselectingRestoresTheSelectedLook) {
    QPushButton button;
    button.setObjectName("btnGrayscalePaint");
    button.resize(80, 26);
    // The order matters: the deselected call runs first, so the test shows the second call
    // overrides it and does not merely keep the first look.
    changeSegmentUiForButton(&button, false, false);
    changeSegmentUiForButton(&button, true, false);
    EXPECT_TRUE(button.isChecked());
    EXPECT_EQ(testing::renderWidget(button).pixelColor(40, 13), QColor(140, 140, 140));
}

}  // namespace
}  // namespace tintwell::ui
