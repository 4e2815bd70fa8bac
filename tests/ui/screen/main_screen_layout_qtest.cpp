// The preview's layout for a photo and a zoom factor, the zoom steps and gestures, and pan.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <optional>

#include "ui/canvas/ak_paint_view.h"
#include "ui/screen/screen_fixture.h"

namespace tintwell::ui {
namespace {

// Checks where the preview places a photo for a given preview size and zoom factor, and how the
// zoom changes through the slider, step buttons, wheel gestures and the view menu, along with pan
// drags and window resizes. openInPreview opens a photo, resizes the preview with setPreviewSize,
// then opens the same file again so the working image is sized for that preview. Tests then zoom
// and compare the screen's image container frame, the content widget's geometry and parent, the
// scroll bar policy and the working image size. Zoom changes go through settle so the layout is
// applied before anything is read.
class ScreenLayout : public testing::ScreenTest {
  protected:
    // A new session for a photo of that size in a preview area of that size.
    void openInPreview(QSize photo, QSize preview) {
        const std::string file = writeJpeg("photo.jpg", photo.width(), photo.height());
        ASSERT_TRUE(openPhoto(file));
        setPreviewSize(preview);
        // Opened again at this size: the working size is fixed by the first layout.
        ASSERT_TRUE(openPhoto(file));
    }

    void setZoomPercent(int percent) {
        // The slider works in percent, so 150 gives a zoom factor of 1.5.
        outlet<QSlider>("sliderZoom")->setValue(percent);
        // settle lets the new layout take effect before the caller reads any geometry.
        settle();
    }

    QWidget* content() { return outlet("scrollZoomContentVw"); }
    QWidget* imageContainer() { return outlet("vwImageContainer"); }
    // Only the horizontal policy is read. Always-on counts as shown, and any other policy counts
    // as hidden.
    bool scrollersOn() {
        return screen->vwPreviewContainer()->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    }

    void wheel(QWidget* target, int angleDelta) {
        // The wheel is aimed at the target's centre, given both in the target's own coordinates
        // and in global ones.
        const QPointF centre = QRectF(target->rect()).center();
        // The event has no pixel delta, only a vertical angle delta, and no modifier or scroll
        // phase.
        QWheelEvent event(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, angleDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent delivers the event immediately, and settle then lets the resulting layout run.
        QApplication::sendEvent(target, &event);
        settle();
    }
};

TEST_F(ScreenLayout, PhotosAreFittedAndZoomedAsLaidOut) {
    // For the large photo in a 1000 by 800 area, the fit scale is min(1000/4000, 800/3000) = 0.25,
    // giving 1000 by 750 centred at y = (800 - 750) / 2 = 25. At zoom 2 the container is 2000 by
    // 1600 centred at (-500, -400), and the content is 2000 by 1500 at y = 50. Small photos get a
    // container 0.4 the size of the area: in 1000 by 400 that is 400 by 160 at (300, 120). The 400
    // by 390 photo fitted into it is 164 by 160 at x = 300 + (400 - 164) / 2 = 418.
    struct Case {
        const char* name;
        QSize photo;
        QSize preview;
        int zoomPercent;  // 100: as opened
        // imageContainer is the expected frame of the scrolling container. content is the photo's
        // rectangle, placed in that container when zoomed in and in vwForZoomin when zoomed out.
        QRect imageContainer;
        QRect content;
        QSize working;
        // zoomedOut is the expected value of the screen's flag for hiding the scroll view while
        // zooming.
        bool zoomedOut;
        std::optional<bool> scrollers;  // nothing: left as the previous layout set them
    };
    // clang-format off
    const Case cases[] = {
        {"large photo at fit", {4000, 3000}, {1000, 800}, 100,
         {0, 0, 1000, 800}, {0, 25, 1000, 750}, {1000, 750}, false, false},
        {"large photo zoomed to 2", {4000, 3000}, {1000, 800}, 200,
         {-500, -400, 2000, 1600}, {0, 50, 2000, 1500}, {1000, 750}, false, true},
        {"small photo at its own size", {400, 300}, {1000, 800}, 100,
         {300, 240, 400, 320}, {300, 250, 400, 300}, {400, 300}, true, std::nullopt},
        {"small photo, the width decides", {400, 390}, {1000, 400}, 100,
         {300, 120, 400, 160}, {418, 120, 164, 160}, {164, 160}, true, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh session with its own photo and preview size.
        openInPreview(c.photo, c.preview);
        if (c.zoomPercent != 100) setZoomPercent(c.zoomPercent);
        EXPECT_EQ(screen->flagForHidingScrollviewWhileZooming(), c.zoomedOut);
        // When zoomed out the content lives in vwForZoomin; otherwise it lives in the image
        // container.
        EXPECT_EQ(content()->parentWidget(),
                  c.zoomedOut ? outlet("vwForZoomin") : imageContainer());
        // Zoomed out, the container's frame carries the single-precision effective zoom.
        const platform::Rect frame = screen->imageContainerFrame();
        EXPECT_NEAR(frame.origin.x, c.imageContainer.x(), 1e-3);
        EXPECT_NEAR(frame.origin.y, c.imageContainer.y(), 1e-3);
        EXPECT_NEAR(frame.size.width, c.imageContainer.width(), 1e-3);
        EXPECT_NEAR(frame.size.height, c.imageContainer.height(), 1e-3);
        // The container widget's own rectangle is compared only when zoomed in.
        if (!c.zoomedOut) {
            EXPECT_EQ(imageContainer()->geometry(), c.imageContainer);
        }
        EXPECT_EQ(content()->geometry(), c.content);
        // All three layers fill the content rectangle starting from its origin.
        for (const char* view : {"imgvwAfterBokesh", "imgvwBeforeBokesh", "paintView"}) {
            EXPECT_EQ(outlet(view)->geometry(), QRect(QPoint(0, 0), c.content.size())) << view;
        }
        EXPECT_FALSE(outlet("imgvwBeforeBokesh")->isVisible());
        EXPECT_EQ(screen->resizedInputImage().pixelWidth(), c.working.width());
        EXPECT_EQ(screen->resizedInputImage().pixelHeight(), c.working.height());
        // Cases that hold no value skip the scroll bar check.
        if (c.scrollers) {
            EXPECT_EQ(scrollersOn(), *c.scrollers);
        }
    }
}

TEST_F(ScreenLayout, ZoomingAcrossOneMovesTheContentOnce) {
    openInPreview({400, 300}, {1000, 800});
    // Counts how many times the content is reparented while the zoom climbs.
    int moves = 0;
    struct ParentChanges : QObject {
        int* count;
        explicit ParentChanges(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Only ParentChange events are counted, and returning false lets every event through.
            if (event->type() == QEvent::ParentChange) ++*count;
            return false;
        }
    } counter(&moves);
    content()->installEventFilter(&counter);
    // The photo's own size is 0.4 of the area: 2.5 is its zoom 1. Below it the scroll bars
    // are left as they were.
    setZoomPercent(150);
    EXPECT_FALSE(scrollersOn());
    // 200 and 240 are still below 2.5, 260 is past it, and 300 and 400 stay above it. The content
    // therefore moves from vwForZoomin to the image container exactly once.
    for (int percent : {200, 240, 260, 300, 400}) setZoomPercent(percent);
    EXPECT_TRUE(scrollersOn());
    content()->removeEventFilter(&counter);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(content()->parentWidget(), imageContainer());
    EXPECT_FALSE(screen->flagForHidingScrollviewWhileZooming());
    // The working image keeps the size it was opened at.
    EXPECT_EQ(screen->resizedInputImage().pixelWidth(), 400);
}

TEST_F(ScreenLayout, ZoomStepsRoundToTenPercentWithinTheLimits) {
    struct Case {
        int startPercent;
        const char* button;
        float expected;
        const char* label;
    };
    // Each step lands on the next tenth in its direction, held between 0.3 and 10. So 0.55 goes to
    // 0.6 inward and to 0.5 outward, 1.1 outward gives 1.0, 0.4 outward gives 0.3, and 9.95 inward
    // stops at 10. At either limit the factor stays put, and fit goes from 2.5 back to 1.0.
    const Case cases[] = {
        {100, "btnZoomin", 1.1f, "Zoom: 110 %"},
        {55, "btnZoomin", 0.6f, "Zoom: 60 %"},
        {995, "btnZoomin", 10.0f, "Zoom: 1000 %"},
        {1000, "btnZoomin", 10.0f, "Zoom: 1000 %"},
        // 1.05 is stored slightly below and counts as 104 %.
        {105, "btnZoomin", 1.11f, "Zoom: 111 %"},
        {55, "btnZoomout", 0.5f, "Zoom: 50 %"},
        {110, "btnZoomout", 1.0f, "Zoom: 100 %"},
        {40, "btnZoomout", 0.3f, "Zoom: 30 %"},
        {30, "btnZoomout", 0.3f, "Zoom: 30 %"},
        {250, "btnFitScreen", 1.0f, "Zoom: 100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startPercent) + " " + c.button);
        outlet<QSlider>("sliderZoom")->setValue(c.startPercent);
        // The slider sets the factor exactly before the button acts.
        ASSERT_FLOAT_EQ(screen->currentZooomFactor(), c.startPercent / 100.0f);
        outlet<QPushButton>(c.button)->click();
        EXPECT_NEAR(screen->currentZooomFactor(), c.expected, 1e-6);
        EXPECT_EQ(outlet<QLabel>("txtZoomLevel")->text(), c.label);
        // The slider follows the new factor, rounded to a whole percent.
        EXPECT_EQ(outlet<QSlider>("sliderZoom")->value(), std::lround(c.expected * 100));
    }
}

TEST_F(ScreenLayout, ScrollGesturesZoomByAHundredthOfTheirDelta) {
    openInPreview({4000, 3000}, {1000, 800});
    struct Case {
        const char* over;
        int angleDelta;  // 120 per wheel notch: a delta of 1
        float expected;
    };
    // The delta is angleDelta / 120, and the factor moves by a hundredth of it, so 444 gives 3.7
    // and a factor of 1.037. The cases run one after another on the same session: -444 takes 1.037
    // back to 1.0, and the last case repeats the gain over the preview's viewport.
    const Case cases[] = {
        {"paintView", 72, 1.0f},     // 0.6 truncates to 0
        {"paintView", 3600, 1.0f},   // 30: a fling
        {"paintView", 444, 1.037f},  // 3.7
        {"paintView", -444, 1.0f},  {"vwPreviewContainer", 444, 1.037f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.over) + " " + std::to_string(c.angleDelta));
        QWidget* target = outlet(c.over);
        // A scroll area's wheel events arrive at its viewport, so the event is sent there.
        if (auto* area = qobject_cast<QScrollArea*>(target)) target = area->viewport();
        wheel(target, c.angleDelta);
        EXPECT_NEAR(screen->currentZooomFactor(), c.expected, 1e-6);
    }
}

TEST_F(ScreenLayout, GesturesStopAtTheZoomLimits) {
    // A small area: the canvas grows with the zoom.
    openInPreview({4000, 3000}, {500, 300});
    // From 0.31, a step of -20 would pass the floor, so the factor stops at 0.3.
    outlet<QSlider>("sliderZoom")->setValue(31);
    wheel(screen->paintView(), -2400);  // -20
    EXPECT_FLOAT_EQ(screen->currentZooomFactor(), 0.3f);
    // From 9.95, a step of +20 stops at the ceiling of 10.
    outlet<QSlider>("sliderZoom")->setValue(995);
    wheel(screen->vwPreviewContainer()->viewport(), 2400);
    EXPECT_FLOAT_EQ(screen->currentZooomFactor(), 10.0f);
}

TEST_F(ScreenLayout, PanMovesThePictureWithThePointerWithinItsBounds) {
    openInPreview({4000, 3000}, {1000, 800});
    outlet<QPushButton>("btnPanPaint")->click();
    AKPaintView* canvas = screen->paintView();
    auto drag = [&](std::initializer_list<QPoint> offsets) {
        // The press is at canvas point (300, 300), converted to global coordinates.
        const QPoint press = canvas->mapToGlobal(QPoint(300, 300));
        testing::sendMouse(canvas, QEvent::MouseButtonPress, press);
        // Each move is an offset from the press point. The release goes back to the press point
        // with no button held.
        for (QPoint offset : offsets) testing::sendMouse(canvas, QEvent::MouseMove, press + offset);
        testing::sendMouse(canvas, QEvent::MouseButtonRelease, press, Qt::NoButton);
    };

    // At fit zoom there is nothing to scroll.
    drag({{30, 20}});
    EXPECT_EQ(imageContainer()->pos(), QPoint(0, 0));

    setZoomPercent(200);
    // At zoom 2 the container starts centred at (-500, -400).
    ASSERT_EQ(imageContainer()->pos(), QPoint(-500, -400));
    // The last offset decides the position: -500 + 40 = -460 and -400 + 25 = -375.
    drag({{30, 20}, {40, 25}});
    EXPECT_EQ(imageContainer()->pos(), QPoint(-460, -375));
    // Past the container's edge (20 points of slack) the axis stays where it was.
    drag({{600, 10}});
    // x would reach -460 + 600 = 140, so it stays at -460, while y moves on to -375 + 10 = -365.
    EXPECT_EQ(imageContainer()->pos(), QPoint(-460, -365));
    EXPECT_TRUE(canvas->arrAllPoints().empty()) << "pan paints nothing";
}

TEST_F(ScreenLayout, ZoomKeysOfTheViewMenuReachTheScreen) {
    openInPreview({4000, 3000}, {1000, 800});
    const auto& menus = app->menus();
    // The view menu's actions carry the standard zoom shortcuts.
    EXPECT_EQ(menus.btnZoomInOnMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(menus.btnZoomOutOnMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
    EXPECT_EQ(menus.btnFitScreenOnMenu->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    // Two steps in from 1.0 give 1.2, one step out gives 1.1, and fit returns to 1.0.
    menus.btnZoomInOnMenu->trigger();
    menus.btnZoomInOnMenu->trigger();
    EXPECT_NEAR(screen->currentZooomFactor(), 1.2f, 1e-6);
    menus.btnZoomOutOnMenu->trigger();
    EXPECT_NEAR(screen->currentZooomFactor(), 1.1f, 1e-6);
    menus.btnFitScreenOnMenu->trigger();
    EXPECT_FLOAT_EQ(screen->currentZooomFactor(), 1.0f);
}

TEST_F(ScreenLayout, LiveResizeHidesTheCanvasUntilItEnds) {
    openInPreview({4000, 3000}, {1000, 800});
    auto& centre = app->notificationCenter();
    // While the window is being resized, the canvas stays hidden.
    centre.postNotificationName(notifications::WindowResized);
    EXPECT_FALSE(screen->paintView()->isVisible());
    centre.postNotificationName(notifications::WindowEndResizing);
    EXPECT_TRUE(screen->paintView()->isVisible());
    EXPECT_TRUE(screen->isUpdatingPreview()) << "the layers are made again";
    // settle lets the rebuilt layers finish before the test ends.
    settle();
}

TEST_F(ScreenLayout, WindowResizeFitsThePhotoAgainAtFitZoom) {
    openInPreview({4000, 3000}, {1000, 800});
    // At fit zoom, an 800 by 800 preview holds 4000 by 3000 at a scale of 0.2. That gives 800 by
    // 600, centred at y = (800 - 600) / 2 = 100.
    setPreviewSize({800, 800});
    EXPECT_EQ(screen->resizedInputImage().pixelWidth(), 800);
    EXPECT_EQ(screen->resizedInputImage().pixelHeight(), 600);
    EXPECT_EQ(content()->geometry(), QRect(0, 100, 800, 600));
    EXPECT_EQ(screen->imgvwAfterBokesh()->image().pixelWidth(), 800)
        << "the layers follow the working image";
}

}  // namespace
}  // namespace tintwell::ui
