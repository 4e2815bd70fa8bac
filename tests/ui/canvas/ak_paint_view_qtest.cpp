#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "paint/ak_paint_control.h"
#include "ui/canvas/ak_paint_view.h"

namespace tintwell::ui {
namespace {

struct CountingDelegate : paint::AkPaintviewDelegate {
    void brushDrawedRegionUpdate() override { ++updates; }
    int updates = 0;
};

void send(QWidget& widget, QEvent::Type type, QPointF position, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, widget.mapToGlobal(position), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class PaintView : public ::testing::Test {
  protected:
    PaintView() {
        view.resize(200, 100);
        view.show();  // a hidden widget gets its resize event only when shown
        view.setDelegate(&delegate);
        control.setHardness(1);
        control.setColor(platform::Color::blackColor());
        control.setLineWidth(10);
    }

    AKPaintView view;
    paint::AKPaintControl control{&view};
    CountingDelegate delegate;
};

TEST_F(PaintView, TakesItsFrameFromTheWidgetSize) {
    EXPECT_EQ(view.frameSize(), (platform::Size{200, 100}));
    EXPECT_EQ(view.glContext().width(), 200);
    EXPECT_TRUE(view.isFlipped());
}

TEST_F(PaintView, MouseEventsRecordAStrokeAndNotify) {
    send(view, QEvent::MouseButtonPress, {50, 25}, Qt::LeftButton);
    send(view, QEvent::MouseMove, {100, 25}, Qt::LeftButton);
    send(view, QEvent::MouseMove, {150, 75}, Qt::LeftButton);
    send(view, QEvent::MouseButtonRelease, {150, 75}, Qt::NoButton);
    EXPECT_EQ(delegate.updates, 3) << "two drags and the release";
    ASSERT_EQ(view.arrAllPoints().size(), 1u);
    const paint::PaintStepList& stroke = *view.arrAllPoints()[0];
    ASSERT_EQ(stroke.size(), 9u);
    EXPECT_EQ(stroke.front()->start, (platform::Point{0.25, 0.25}));
    EXPECT_EQ(stroke.back()->end, (platform::Point{0.75, 0.75}));
    EXPECT_EQ(view.paintSession().steps()->size(), 3u);
}

TEST_F(PaintView, MovesWithoutAButtonAndOtherButtonsRecordNothing) {
    send(view, QEvent::MouseMove, {100, 25}, Qt::NoButton);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &right);
    EXPECT_TRUE(view.arrAllPoints().empty());
    EXPECT_EQ(delegate.updates, 0);
}

TEST_F(PaintView, RepaintStampsTheNewestStepAndShowsItAtTheViewsOpacity) {
    view.setAlphaValue(0.6);
    send(view, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    const QImage shown = view.grab().toImage();
    // GL row 49 holds view row 50.
    EXPECT_GT(view.glContext().pixel(50, 49).a, 0.9f);
    EXPECT_EQ(view.glContext().pixel(150, 49).a, 0.0f);
    EXPECT_DOUBLE_EQ(view.alphaValue(), 0.6);
    EXPECT_FALSE(shown.isNull());
}

}  // namespace
}  // namespace tintwell::ui
