#include <gtest/gtest.h>

#include <memory>

#include "ui/controls/img_button.h"
#include "ui/widget_pixels.h"

namespace tintwell::ui {
namespace {

using testing::inkedBounds;
using testing::inkedRowRuns;
using testing::renderWidget;

const QColor kRed{220, 40, 40}, kYellow{230, 200, 30}, kGreen{40, 180, 60}, kCyan{30, 190, 200},
    kBlue{40, 60, 220}, kGrey{128, 128, 128};

class ImageStates : public ::testing::Test {
  protected:
    testing::SolidImageFolder images;
};

struct StateCase {
    const char* name;
    bool on;
    bool enabled;
    bool hovered;
    QColor rightEnd;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class StateImageTest : public ImageStates, public ::testing::WithParamInterface<StateCase> {};

// A fixed-size button (the window buttons) sets end images only: the end image sits at the
// right end of the bounds, and the hover image covers it while hovered in the off state.
TEST_P(StateImageTest, DrawsTheEndImageOfItsStateAtTheRightEnd) {
    const StateCase& c = GetParam();
    const QString prefix = QString("state-%1-").arg(c.name);
    const QSize end(10, 20);
    IMGButton button;
    button.resize(30, 20);
    button.setImgOffState_En(images.add(prefix + "off", end, kRed));
    button.setImgOffStateDis_En(images.add(prefix + "off-dis", end, kYellow));
    button.setImgOnState_En(images.add(prefix + "on", end, kGreen));
    button.setImgOnStateDis_En(images.add(prefix + "on-dis", end, kCyan));
    button.setImgMouseHover(images.add(prefix + "hover", end, kBlue));
    button.setChecked(c.on);
    if (c.hovered) button.mouseEntered();
    button.setEnabled(c.enabled);

    const QImage drawn = renderWidget(button);
    EXPECT_EQ(drawn.pixelColor(19, 10).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(20, 10), c.rightEnd);
    EXPECT_EQ(drawn.pixelColor(29, 19), c.rightEnd);
}

INSTANTIATE_TEST_SUITE_P(
    States, StateImageTest,
    ::testing::Values(StateCase{"OffEnabled", false, true, false, kRed},
                      StateCase{"OffDisabled", false, false, false, kYellow},
                      StateCase{"OnEnabled", true, true, false, kGreen},
                      StateCase{"OnDisabled", true, false, false, kCyan},
                      StateCase{"OffHovered", false, true, true, kBlue},
                      StateCase{"OnHoveredShowsNoOverlay", true, true, true, kGreen},
                      // Disabled after the pointer came in, as during a press.
                      StateCase{"OffHoveredWhileDisabled", false, false, true, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageStates, ThreePartsSpanTheBoundsWithTheMiddleStretched) {
    IMGButton button;
    button.resize(30, 20);
    button.setImgOffState_St(images.add("parts-start", {4, 20}, kGreen));
    button.setImgOffState_Md(images.add("parts-middle", {2, 20}, kGrey));
    button.setImgOffState_En(images.add("parts-end", {4, 20}, kRed));
    const QImage drawn = renderWidget(button);
    for (int x : {0, 3}) EXPECT_EQ(drawn.pixelColor(x, 10), kGreen) << x;
    for (int x : {4, 15, 25}) EXPECT_EQ(drawn.pixelColor(x, 10), kGrey) << x;
    for (int x : {26, 29}) EXPECT_EQ(drawn.pixelColor(x, 10), kRed) << x;
}

TEST_F(ImageStates, ChangedNameShowsAtTheNextDrawing) {
    IMGButton button;
    button.resize(10, 20);
    button.setImgOffState_En(images.add("renamed-before", {10, 20}, kRed));
    renderWidget(button);
    button.setImgOffState_En(images.add("renamed-after", {10, 20}, kGreen));
    EXPECT_EQ(renderWidget(button).pixelColor(5, 10), kGreen);
}

// Captions are drawn white on a transparent button, so their rows show as opaque pixels.
struct CaptionCase {
    const char* name;
    QSize size;
    const char* caption;
    int lines;
};
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class CaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, TakesTheLayoutWithTheLargerText) {
    const CaptionCase& c = GetParam();
    IMGButton button;
    button.resize(c.size);
    button.setText(c.caption);
    const QImage drawn = renderWidget(button);
    EXPECT_EQ(button.isMultiLine(), c.lines == 2);
    EXPECT_EQ(inkedRowRuns(drawn).size(), std::size_t(c.lines));
}

// "Brightness Contrast" needs a font of about 5 points to fit 60 points in one line, while
// each word alone fits at about 10 in two lines: the two-line text covers more. "Zoom In" on
// a wide, low button is limited by the height, which two lines halve.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionTest,
    ::testing::Values(CaptionCase{"TwoWordsTooWideForOneLine", {70, 44}, "Brightness Contrast", 2},
                      CaptionCase{"TwoWordsOnAWideLowButton", {240, 30}, "Zoom In", 1},
                      CaptionCase{"OneWord", {70, 44}, "Brightness", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptionLayout, TwoLineFormPutsTheFirstWordOverTheSecond) {
    IMGButton button;
    button.resize(70, 44);
    button.setText("Brightness Contrast");
    renderWidget(button);
    EXPECT_EQ(button.mTitle(), "Brightness\nContrast");
    EXPECT_GT(button.rectTextM().height(), button.rectTextNoM().height());
}

TEST(CaptionLayout, OtherSeparatorSplitsTheCaption) {
    IMGButton button;
    button.resize(70, 44);
    button.setMultiLineStr("-");
    button.setText("Fit-to-Screen-Now");
    renderWidget(button);
    EXPECT_EQ(button.mTitle(), "Fit-to\nScreen-Now");
}

TEST(CaptionLayout, CaptionIsCentredVerticallyInItsBox) {
    IMGButton button;
    button.resize(120, 40);
    button.setText("Share");
    renderWidget(button);
    const QRectF text = button.rectText();
    // Box: 5 points in from top and bottom.
    EXPECT_NEAR(text.top() - 5, 40 - 5 - text.bottom(), 0.01);
    EXPECT_EQ(text.left(), 5);
    EXPECT_EQ(text.width(), 110);
}

}  // namespace
}  // namespace tintwell::ui
