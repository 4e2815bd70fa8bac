/*
 * Tests small controls and helpers. isZoomScrollDelta must accept whole deltas from -29 to 29
 * except zero, and scrollingDeltaY must prefer the pixel delta over wheel notches.
 * CustomScrollViewCursor must hand wheel events to its delegate only after zoom is enabled.
 * CustomTextField must report released arrow keys to its delegate, and BlackView must fill with
 * translucent black.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/controls/black_view.h"
#include "ui/controls/custom_scroll_view_cursor.h"
#include "ui/controls/custom_text_field.h"
#include "ui/widget_pixels.h"

namespace tintwell::ui {
namespace {

struct DeltaCase {
    double delta;
    bool zooms;
};
void PrintTo(const DeltaCase& c, std::ostream* os) { *os << "delta " << c.delta; }

class ZoomDeltaTest : public ::testing::TestWithParam<DeltaCase> {};

TEST_P(ZoomDeltaTest, WholeDeltasFromMinus29To29ExceptZeroZoom) {
    EXPECT_EQ(isZoomScrollDelta(GetParam().delta), GetParam().zooms) << GetParam().delta;
}

// The cases sit on each side of both bounds: 0.9 and 30 fall outside, while 1 and 29.9 count, and
// negative values behave the same way.
INSTANTIATE_TEST_SUITE_P(Deltas, ZoomDeltaTest,
                         ::testing::Values(DeltaCase{0, false}, DeltaCase{0.9, false},
                                           DeltaCase{-0.9, false}, DeltaCase{1, true},
                                           DeltaCase{-1.5, true}, DeltaCase{29.9, true},
                                           DeltaCase{-29, true}, DeltaCase{30, false},
                                           DeltaCase{-30.2, false}));

// Builds an event at (50, 50) in both local and global coordinates, with no buttons, modifiers or
// scroll phase, and not inverted.
QWheelEvent wheel(QPoint pixels, QPoint angle) {
    return QWheelEvent(QPointF(50, 50), QPointF(50, 50), pixels, angle, Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

TEST(ScrollingDelta, TakesPixelsWhereGivenElseWheelNotches) {
    EXPECT_EQ(scrollingDeltaY(wheel({0, 12}, {0, 120})), 12);
    // Angle deltas are in eighths of a degree, with 120 per notch, so -240 with no pixel delta
    // gives -2.
    EXPECT_EQ(scrollingDeltaY(wheel({}, {0, -240})), -2);
}

class RecordingScrollDelegate : public CustomScrollviewDelegate {
  public:
    // Records only the receiving view, so a test can check both who was called and how many times.
    void scrollWheel(QWheelEvent* event, QWidget* view) override { views.push_back(view); }
    std::vector<QWidget*> views;
};

class ScrollViewTest : public ::testing::Test {
  protected:
    // The 1000×1000 content inside a 200×200 view makes the view scrollable, so any scroll would
    // show in the scroll bar's value.
    void SetUp() override {
        view.resize(200, 200);
        auto* content = new QWidget;
        content->resize(1000, 1000);
        view.setWidget(content);
        view.setDelegate(&delegate);
        view.show();
    }
    void send(QPoint angle) {
        QWheelEvent event = wheel({}, angle);
        QApplication::sendEvent(view.viewport(), &event);
    }

    CustomScrollViewCursor view;
    RecordingScrollDelegate delegate;
};

TEST_F(ScrollViewTest, PassesZoomingDeltasOnOnceZoomIsEnabledAndNeverScrolls) {
    // Sent before zoom is enabled, so no delegate call is expected.
    send({0, -120});
    EXPECT_TRUE(delegate.views.empty());
    view.setEnableZoom(true);
    send({0, -120});
    // At 120 units per notch, 3600 gives 30 and 60 gives 0.5, and both fall outside
    // isZoomScrollDelta's range. Only the second -120 (one notch) reaches the delegate.
    send({0, 30 * 120});
    send({0, 60});
    EXPECT_EQ(delegate.views, std::vector<QWidget*>{&view});
    // Even the events that are not passed on must leave the content unscrolled.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
}

class RecordingFieldDelegate : public CustomTextFieldDelegate {
  public:
    void upArrowKeyOnTextField(CustomTextField*) override { keys.push_back("up"); }
    void downArrowKeyOnTextField(CustomTextField*) override { keys.push_back("down"); }
    std::vector<std::string> keys;
};

TEST(CustomTextField, ReportsReleasedArrowKeysAsUpOrDown) {
    CustomTextField field;
    RecordingFieldDelegate delegate;
    field.setDelegate(&delegate);
    // Right counts as up and Left as down, so the four arrows give up, up, down, down, and Key_A
    // reports nothing.
    for (int key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_A}) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&field, &release);
    }
    EXPECT_EQ(delegate.keys, (std::vector<std::string>{"up", "up", "down", "down"}));
}

TEST(BlackView, DimsWithBlackAtEightyPercent) {
    BlackView view;
    view.resize(10, 10);
    // 204 is 80 percent of 255.
    EXPECT_EQ(testing::renderWidget(view).pixelColor(5, 5), QColor(0, 0, 0, 204));
}

}  // namespace
}  // namespace tintwell::ui
